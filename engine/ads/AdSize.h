// The size of a banner in density-independent units (a 360-unit wide phone screen), as mobile
// ads SDKs give it. The banner's owner picks one when it creates a BannerView.
#pragma once

namespace spinshot {

struct AdSize
{
    static constexpr int kFullWidth = -1;  // as wide as the screen

    int width = 320;
    int height = 50;

    // The screen-wide banner of mobile SDKs.
    static constexpr AdSize SmartBanner() { return {kFullWidth, 50}; }
};

}  // namespace spinshot
