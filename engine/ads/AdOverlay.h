// What a full-screen ad shows right now, as plain data: the renderer draws the "Test ad" card
// from it and the input layer sends presses on its buttons back to the network.
#pragma once

#include "engine/ads/AdFormat.h"
#include "engine/ads/ScreenRect.h"

namespace spinshot {

struct AdOverlay
{
    AdFormat format = AdFormat::Interstitial;
    // Seconds of real time left: for a rewarded video until the reward is earned, for an
    // interstitial until its close button appears. 0 once reached.
    float countdownSeconds = 0.0f;
    bool canClose = false;  // a rewarded video may always be closed, forgoing its reward
    ScreenRect closeButton;
    ScreenRect advertiserButton;  // visits the advertiser, leaving the game
};

}  // namespace spinshot
