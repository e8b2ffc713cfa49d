// The three kinds of ad the network serves; also the kind of a full-screen ad overlay.
#pragma once

namespace spinshot {

enum class AdFormat
{
    Banner,
    Interstitial,
    RewardedVideo
};

}  // namespace spinshot
