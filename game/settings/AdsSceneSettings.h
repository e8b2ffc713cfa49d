// What a designer tunes of the ads in the game scene: the banner switch, the interstitial
// pacing, and the texts, colours and timing of the video and reward panels. GameSettings reads
// it from the "ads" section of content/game.json; the ad ids come from content/ads.json.
#pragma once

#include "engine/ads/AdSettings.h"
#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

struct AdsSceneSettings
{
    // Not read from game.json: start-up copies content/ads.json here, and the ad wrapper takes
    // its application and unit ids.
    AdSettings network;
    bool showBanner = true;
    float interstitialIntervalSeconds = 120.0f;  // real time between two paced interstitials
    int scenesPerInterstitial = 3;               // scene loads per interstitial; 0 never
    bool showVideoPanel = true;   // shown when a video closes before its end or none shows
    bool showRewardPanel = true;  // shown whenever a reward is granted
    // The video panel's words after a video closed before its end, and when none could show.
    LocElement videoText{"", "Досмотри видео до конца, чтобы получить награду",
                         "Watch the video to the end to get your reward"};
    LocElement noVideoText{"", "Видео пока нет. Попробуй чуть позже",
                           "No video right now. Try again in a moment"};
    LocElement closeText{"", "Закрыть", "Close"};
    LocElement rewardText{"", "Награда получена!", "Reward received!"};
    float panelShowSeconds = 0.3f;    // game time of a panel's pop-in and fade-in
    float panelHideSeconds = 0.25f;   // game time of its fade-out
    float rewardPanelSeconds = 1.5f;  // the reward panel hides itself after this long shown
    Color cardColor{0.15f, 0.16f, 0.27f, 0.96f};
    Color textColor{1.0f};
    Color closeColor{0.94f, 0.28f, 0.44f, 1.0f};
    Color rewardColor{1.0f, 0.82f, 0.4f, 1.0f};  // the reward panel's text

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, AdsSceneSettings& out);
};

}  // namespace spinshot
