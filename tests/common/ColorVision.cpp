/*
 * Turns colours into perceptual distances through a chain of stateless conversions. Difference
 * first passes both colours through Simulate, which decodes them to linear light, applies one
 * matrix and encodes them again. Lab then decodes that result afresh and carries it through XYZ to
 * lightness and two colour axes, and Ciede2000 reduces two such triples to one number. Alpha is
 * carried along but takes no part in the distance.
 */
#include "tests/common/ColorVision.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spinshot::test {

namespace {

// Rows as printed in the paper (output channel by input channel); glm takes columns, so each
// is written transposed.
glm::dmat3 Rows(const glm::dvec3& r, const glm::dvec3& g, const glm::dvec3& b)
{
    return glm::transpose(glm::dmat3(r, g, b));
}

// The coefficients of each row in these three matrices add up to 1 within rounding, so a grey
// stays the same grey under each simulation.
const glm::dmat3 kProtanopia = Rows({0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                    {-0.003882, -0.048116, 1.051998});
const glm::dmat3 kDeuteranopia =
    Rows({0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881});
const glm::dmat3 kTritanopia =
    Rows({1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
         {0.004733, 0.691367, 0.303900});

double ToLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ToDisplay(double c)
{
    // The matrices can leave the displayable range: linear pure blue under kProtanopia gives red
    // -0.204868, which becomes 0, and pure green gives red 1.052583, which becomes 1.
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

glm::dvec3 Linear(const Color& color)
{
    return {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Hue angle in degrees, 0 to 360; 0 for a grey.
double Hue(double b, double a)
{
    if (a == 0.0 && b == 0.0)
        return 0.0;
    double h = Degrees(std::atan2(b, a));
    // atan2 answers from -180 to 180, so a = 0, b = -1 gives -90 and becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

Color ColorVision::Simulate(const Color& color, Vision vision)
{
    const glm::dmat3* matrix = nullptr;
    switch (vision) {
    case Vision::Normal:
        return color;
    case Vision::Protanopia:
        matrix = &kProtanopia;
        break;
    case Vision::Deuteranopia:
        matrix = &kDeuteranopia;
        break;
    case Vision::Tritanopia:
        matrix = &kTritanopia;
        break;
    }
    glm::dvec3 seen = *matrix * Linear(color);
    return {static_cast<float>(ToDisplay(seen.r)), static_cast<float>(ToDisplay(seen.g)),
            static_cast<float>(ToDisplay(seen.b)), color.a};
}

glm::dvec3 ColorVision::Lab(const Color& color)
{
    glm::dvec3 rgb = Linear(color);
    // sRGB to XYZ, and the D65 white.
    glm::dvec3 xyz = Rows({0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750},
                          {0.0193339, 0.1191920, 0.9503041}) *
                     rgb;
    glm::dvec3 white{0.95047, 1.0, 1.08883};
    auto f = [](double t) {
        constexpr double kEpsilon = 216.0 / 24389.0;
        constexpr double kKappa = 24389.0 / 27.0;
        // The branches meet at kEpsilon, where both give 6/29. Black takes the straight one and
        // gets 16/116, which makes its lightness 0.
        return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
    };
    double fx = f(xyz.x / white.x);
    double fy = f(xyz.y / white.y);
    double fz = f(xyz.z / white.z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColorVision::Ciede2000(const glm::dvec3& lab1, const glm::dvec3& lab2)
{
    const double pow25to7 = std::pow(25.0, 7.0);
    double c1 = std::hypot(lab1.y, lab1.z);
    double c2 = std::hypot(lab2.y, lab2.z);
    double meanC7 = std::pow(0.5 * (c1 + c2), 7.0);
    // Near grey g approaches 0.5 and stretches a by half; at high chroma it falls towards 0 and
    // leaves a nearly unchanged.
    double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + pow25to7)));
    double a1 = (1.0 + g) * lab1.y;
    double a2 = (1.0 + g) * lab2.y;
    double c1p = std::hypot(a1, lab1.z);
    double c2p = std::hypot(a2, lab2.z);
    double h1p = Hue(lab1.z, a1);
    double h2p = Hue(lab2.z, a2);

    double dL = lab2.x - lab1.x;
    double dC = c2p - c1p;
    double dh = 0.0;
    // The hue difference takes the short way round the circle: 350 to 10 is -340, corrected to 20.
    // A grey has no hue, so the difference stays 0.
    if (c1p * c2p != 0.0) {
        dh = h2p - h1p;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(0.5 * dh));

    double meanL = 0.5 * (lab1.x + lab2.x);
    double meanCp = 0.5 * (c1p + c2p);
    double meanH = h1p + h2p;
    // With a grey the sum already is the other colour's hue, so it is not halved. Hues 300 and 20
    // lie across zero and average to 340, not 160.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0)
            meanH *= 0.5;
        else
            meanH = h1p + h2p < 360.0 ? 0.5 * (meanH + 360.0) : 0.5 * (meanH - 360.0);
    }
    double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) +
               0.24 * std::cos(Radians(2.0 * meanH)) + 0.32 * std::cos(Radians(3.0 * meanH + 6.0)) -
               0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    double meanCp7 = std::pow(meanCp, 7.0);
    double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + pow25to7));
    double l50 = (meanL - 50.0) * (meanL - 50.0);
    double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    double sc = 1.0 + 0.045 * meanCp;
    double sh = 1.0 + 0.015 * meanCp * t;
    // Couples chroma and hue differences, strongest around hue 275 and fading on both sides.
    double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    double l = dL / sl;
    double c = dC / sc;
    double h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColorVision::Difference(const Color& a, const Color& b, Vision vision)
{
    return Ciede2000(Lab(Simulate(a, vision)), Lab(Simulate(b, vision)));
}

}  // namespace spinshot::test
