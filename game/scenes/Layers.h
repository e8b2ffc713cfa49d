// The collision layers of the game's shapes, kept in one place. Scene builders put their
// shapes on these layers; ShotTemplates turns off the pairs that must never touch.
#pragma once

#include <cstdint>

namespace spinshot {

inline constexpr std::uint32_t kDefaultLayer = 0;     // towers, segments, walls, scenery
inline constexpr std::uint32_t kProjectileLayer = 1;  // shots: they pass through each other
inline constexpr std::uint32_t kPlayerLayer = 2;      // the tank and its models: shots leave
                                                      // the muzzle through them
inline constexpr std::uint32_t kPickupLayer = 3;      // coins on the road: only the tank meets them

}  // namespace spinshot
