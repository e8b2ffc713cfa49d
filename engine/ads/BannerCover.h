// How much of the screen the loaded banners take, as MobileAds reports it: the game keeps what
// the player must see (the tank, the tower) clear of these edges.
#pragma once

namespace spinshot {

struct BannerCover
{
    float bottom = 0.0f;  // share of the screen's height covered from its bottom edge, 0 to 1
    float top = 0.0f;     // the same from its top edge
};

}  // namespace spinshot
