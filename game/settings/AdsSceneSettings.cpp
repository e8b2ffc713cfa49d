#include "game/settings/AdsSceneSettings.h"

#include "game/settings/TextTable.h"

namespace spinshot {

namespace {

// Under a second an interstitial would follow each one closed; a day is "never" in a session.
constexpr float kMinIntervalSeconds = 1.0f;
constexpr float kMaxIntervalSeconds = 86400.0f;
constexpr int kMaxScenesPerInterstitial = 1000;
constexpr float kMinAnimationSeconds = 0.05f;
constexpr float kMaxAnimationSeconds = 5.0f;
constexpr float kMaxRewardPanelSeconds = 30.0f;

}  // namespace

void AdsSceneSettings::Read(ContentFile& content, AdsSceneSettings& out)
{
    content.Read("ads.showBanner", out.showBanner);
    content.Read("ads.interstitialIntervalSeconds", out.interstitialIntervalSeconds,
                 kMinIntervalSeconds, kMaxIntervalSeconds);
    content.Read("ads.scenesPerInterstitial", out.scenesPerInterstitial, 0,
                 kMaxScenesPerInterstitial);
    content.Read("ads.showVideoPanel", out.showVideoPanel);
    content.Read("ads.showRewardPanel", out.showRewardPanel);
    TextTable::ReadText(content, "ads.videoText", out.videoText);
    TextTable::ReadText(content, "ads.noVideoText", out.noVideoText);
    TextTable::ReadText(content, "ads.closeText", out.closeText);
    TextTable::ReadText(content, "ads.rewardText", out.rewardText);
    content.Read("ads.panelShowSeconds", out.panelShowSeconds, kMinAnimationSeconds,
                 kMaxAnimationSeconds);
    content.Read("ads.panelHideSeconds", out.panelHideSeconds, kMinAnimationSeconds,
                 kMaxAnimationSeconds);
    content.Read("ads.rewardPanelSeconds", out.rewardPanelSeconds, kMinAnimationSeconds,
                 kMaxRewardPanelSeconds);
    content.ReadColor("ads.cardColor", out.cardColor);
    content.ReadColor("ads.textColor", out.textColor);
    content.ReadColor("ads.closeColor", out.closeColor);
    content.ReadColor("ads.rewardColor", out.rewardColor);
}

}  // namespace spinshot
