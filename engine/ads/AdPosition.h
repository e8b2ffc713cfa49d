// Where a banner sits on the screen; chosen when its BannerView is created.
#pragma once

namespace spinshot {

enum class AdPosition
{
    Top,
    Bottom
};

}  // namespace spinshot
