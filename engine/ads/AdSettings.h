// What a designer tunes of the ads: the ids the ad wrapper gives the SDK, and how the simulated
// network behaves (load delay, fill rate, video length, reward, advertiser address). Start-up
// loads content/ads.json, lets --ad-fill and --ad-delay override it, and hands it to
// SimulatedAdNetwork and the scene builders.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace spinshot {

struct AdSettings
{
    static constexpr const char* kFileName = "ads.json";
    static constexpr float kMaxLoadDelaySeconds = 60.0f;
    static constexpr float kMaxVideoLengthSeconds = 120.0f;
    static constexpr float kMaxCloseDelaySeconds = 30.0f;

    std::string appId = "spinshot-test-app";
    std::string bannerUnitId = "spinshot-test-banner";
    std::string interstitialUnitId = "spinshot-test-interstitial";
    std::string rewardedVideoUnitId = "spinshot-test-rewarded";
    float loadDelaySeconds = 1.0f;    // real time from a request to its outcome
    float fillRate = 1.0f;            // share of requests served with an ad, 0 to 1
    float videoLengthSeconds = 5.0f;  // real time a rewarded video plays to earn the reward
    float interstitialCloseDelaySeconds = 2.0f;  // real time before an interstitial can be closed
    std::string rewardType = "coins";
    float rewardAmount = 50.0f;
    std::string advertiserAddress = "https://example.com/spinshot-test-ad";  // http(s) only

    // A missing file gives the code defaults; a bad value fails naming the file and the key.
    [[nodiscard]] static Result<AdSettings> Load(const std::filesystem::path& file);
    [[nodiscard]] static Result<AdSettings> Read(ContentFile& content);
};

}  // namespace spinshot
