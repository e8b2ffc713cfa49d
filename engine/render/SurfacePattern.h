// A pattern the lit shader lays over a material's colour, in a darker or lighter shade of that
// colour, so that surfaces can be told apart by more than their colour. Materials carry one;
// it travels with each drawn instance, so it costs no draw call of its own.
#pragma once

#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

namespace spinshot {

enum class PatternKind
{
    None = 0,
    Stripes = 1,  // straight bands, as wide as the gaps between them
    Dots = 2,     // round dots on a square lattice, as wide as the gaps between them
};

// Drawn in the mesh's own coordinates, so it turns and moves with its object: across is the
// arc length around the mesh's vertical axis (a ring's faces get evenly spaced marks), up is
// the height.
struct SurfacePattern
{
    PatternKind kind = PatternKind::None;
    float widthUnits = 0.1f;     // of a stripe or a dot, mesh units
    float angleDegrees = 45.0f;  // of the stripes, or of the dots' rows, from the horizontal
    float contrast = 0.4f;       // 0 to 1: how far the marks' shade is from the colour

    // What the lit shader reads per instance: kind, width, angle in radians, contrast; all
    // zero for no pattern.
    glm::vec4 Packed() const
    {
        if (kind == PatternKind::None)
            return glm::vec4(0.0f);
        return {static_cast<float>(kind), widthUnits, glm::radians(angleDegrees), contrast};
    }
};

}  // namespace spinshot
