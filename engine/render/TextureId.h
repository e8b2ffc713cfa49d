// How the renderer numbers the textures that UI raw images show (a camera's offscreen picture,
// a card picture). Scene code picks the numbers; the renderer binds each to its GL texture.
#pragma once

#include <cstdint>

namespace spinshot {

// A texture as the renderer numbers it; kNoTexture is none.
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

}  // namespace spinshot
