// What a designer tunes of the ads: the ids the ad wrapper gives the SDK, how the simulated
// network behaves (load delay, fill rate, video length, reward, advertiser address) and the
// texts of its overlays and banner strips. Start-up
// loads content/ads.json, lets --ad-fill and --ad-delay override it, and hands it to
// SimulatedAdNetwork and the scene builders.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace spinshot {

// One of the words on a shown test ad, in the game's two languages: the network's content, as
// a real network serves its ads in the device's language.
struct AdOverlayText
{
    std::string ru;
    std::string en;
};

// The words on a shown test ad and on a banner strip (AdOverlayScreen draws them, in Russian
// for a Russian device and in English for every other); none may be empty.
struct AdOverlayTexts
{
    AdOverlayText interstitialTitle{"Тестовая реклама", "Test ad"};
    AdOverlayText videoTitle{"Тестовое видео", "Test video"};
    AdOverlayText close{"Закрыть", "Close"};
    // On a rewarded video's close button until the video has played to its end.
    AdOverlayText closeWithoutReward{"Закрыть без награды", "Close (no reward)"};
    AdOverlayText rewardEarned{"Награда заработана",
                               "Reward earned"};  // once the countdown is at 0
    AdOverlayText visitAdvertiser{"На сайт рекламодателя", "Visit advertiser"};
    AdOverlayText banner{"Тестовый баннер", "Test banner"};
};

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
    AdOverlayTexts overlayTexts;

    // A missing file gives the code defaults; a bad value or a key read by nothing fails naming
    // the file and the key.
    [[nodiscard]] static Result<AdSettings> Load(const std::filesystem::path& file);
    [[nodiscard]] static Result<AdSettings> Read(ContentFile& content);
};

}  // namespace spinshot
