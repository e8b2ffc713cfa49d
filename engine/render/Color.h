// An RGBA colour with channels from 0 to 1, as materials, images and themes store it.
#pragma once

#include <glm/vec4.hpp>

namespace spinshot {

using Color = glm::vec4;

// The sum of the squared channel differences; colours whose distance is below 1e-10 are
// the same colour to game rules.
inline float ColorDistanceSquared(const Color& a, const Color& b)
{
    Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

}  // namespace spinshot
