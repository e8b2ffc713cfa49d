#include "engine/ads/AdSettings.h"

#include <string>
#include <utility>

namespace spinshot {

namespace {

constexpr float kMaxRewardAmount = 1'000'000.0f;

// {"en": "...", "ru": "..."}, both present and neither empty (a blank button or title would
// leave the player guessing what a press does); an absent key keeps `out`.
void ReadOverlayText(ContentFile& content, const std::string& key, AdOverlayText& out)
{
    if (!content.Ok() || !content.Has(key))
        return;
    AdOverlayText read;
    for (auto [field, text] : {std::pair{".en", &read.en}, std::pair{".ru", &read.ru}}) {
        if (!content.Has(key + field))
            return content.Fail(key,
                                "a text in both languages: {\"en\": \"...\", \"ru\": \"...\"}");
        content.Read(key + field, *text);
        if (content.Ok() && text->empty())
            return content.Fail(key, "a text that is not empty in both languages");
    }
    if (content.Ok())
        out = std::move(read);
}

}  // namespace

Result<AdSettings> AdSettings::Load(const std::filesystem::path& file)
{
    Result<ContentFile> content = ContentFile::Load(file);
    if (!content.Ok())
        return Result<AdSettings>::Failure(content.Error());
    return Read(content.Value());
}

Result<AdSettings> AdSettings::Read(ContentFile& content)
{
    AdSettings settings;
    content.Read("appId", settings.appId);
    content.Read("units.banner", settings.bannerUnitId);
    content.Read("units.interstitial", settings.interstitialUnitId);
    content.Read("units.rewardedVideo", settings.rewardedVideoUnitId);
    content.Read("loadDelaySeconds", settings.loadDelaySeconds, 0.0f, kMaxLoadDelaySeconds);
    content.Read("fillRate", settings.fillRate, 0.0f, 1.0f);
    content.Read("videoLengthSeconds", settings.videoLengthSeconds, 0.0f, kMaxVideoLengthSeconds);
    content.Read("interstitialCloseDelaySeconds", settings.interstitialCloseDelaySeconds, 0.0f,
                 kMaxCloseDelaySeconds);
    content.Read("reward.type", settings.rewardType);
    content.Read("reward.amount", settings.rewardAmount, 0.0f, kMaxRewardAmount);
    // The overlay's visit button opens it.
    content.ReadWebAddress("advertiserAddress", settings.advertiserAddress);
    AdOverlayTexts& texts = settings.overlayTexts;
    const std::pair<const char*, AdOverlayText*> overlayTexts[] = {
        {"overlay.interstitialTitle", &texts.interstitialTitle},
        {"overlay.videoTitle", &texts.videoTitle},
        {"overlay.close", &texts.close},
        {"overlay.closeWithoutReward", &texts.closeWithoutReward},
        {"overlay.rewardEarned", &texts.rewardEarned},
        {"overlay.visitAdvertiser", &texts.visitAdvertiser},
        {"overlay.banner", &texts.banner},
    };
    for (const auto& [key, text] : overlayTexts)
        ReadOverlayText(content, key, *text);
    content.RejectUnknownKeys();
    if (!content.Ok())
        return Result<AdSettings>::Failure(content.Error());
    return settings;
}

}  // namespace spinshot
