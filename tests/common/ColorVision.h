// How far apart two colours look, to normal eyes and to eyes with one kind of colour
// blindness: the theme contrast tests ask it of every pair of colours a player must tell
// apart. Colours are the themes' own values, read as sRGB under a D65 white.
#pragma once

#include "engine/render/Color.h"

#include <glm/vec3.hpp>

namespace spinshot::test {

enum class Vision
{
    Normal,
    Protanopia,    // no long-wavelength (red) cones
    Deuteranopia,  // no medium-wavelength (green) cones
    Tritanopia,    // no short-wavelength (blue) cones
};

class ColorVision
{
public:
    // The colour as the vision sees it, in sRGB: the dichromacies by the simulation matrices
    // of Machado, Oliveira and Fernandes (2009) at severity 1, applied to linear RGB.
    static Color Simulate(const Color& color, Vision vision);
    // CIE L*a*b* of an sRGB colour, D65 white.
    static glm::dvec3 Lab(const Color& color);
    // The CIEDE2000 colour difference (kL = kC = kH = 1), as Sharma, Wu and Dalal (2005) spell
    // it out.
    static double Ciede2000(const glm::dvec3& lab1, const glm::dvec3& lab2);
    // CIEDE2000 between the two colours as the vision sees them.
    static double Difference(const Color& a, const Color& b, Vision vision);
};

}  // namespace spinshot::test
