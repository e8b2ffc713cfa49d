// The silhouettes a tank skin can take; the shop settings name one per skin and TankSkins builds
// its model.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace spinshot {

enum class TankShape
{
    Classic,  // the starting tank
    Scout,    // short and narrow, a long thin gun
    Brute,    // long and wide, side skirts, a thick gun with a muzzle brake
    Twin,     // a wide flat turret with two guns
    Crawler,  // wide tall tracks under fenders, a domed turret
    Tower,    // a tall turret with a band and a periscope
    Wedge,    // a low wedge with tail fins and the longest gun
    Rocket,   // a box launcher with rocket pods either side
    Royal,    // a crown of spikes round the turret, a ringed gun
};

inline constexpr std::array<std::string_view, 9> kTankShapeNames{
    "classic", "scout", "brute", "twin", "crawler", "tower", "wedge", "rocket", "royal"};

inline std::optional<TankShape> TankShapeNamed(std::string_view name)
{
    for (std::size_t i = 0; i < kTankShapeNames.size(); ++i)
        if (kTankShapeNames[i] == name)
            return static_cast<TankShape>(i);
    return std::nullopt;
}

}  // namespace spinshot
