/*
 * Decides whether a point is painted by an image, in two independent tests that must both pass.
 * Covers first drops points outside the rect, then asks whether the shape contains the point and
 * whether the fill has reached it. The helpers keep no state, so the answer depends only on the
 * image's fields, the point and the size.
 */
#include "engine/ui/Image.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spinshot {

namespace {

// Signed distance from the edge of the rounded rectangle, negative inside, in the shader's way.
float RoundedDistance(const Image& image, glm::vec2 point, glm::vec2 size)
{
    glm::vec2 centre = 0.5f * size;
    float corner = std::clamp(image.cornerRadius, 0.0f, std::min(centre.x, centre.y));
    // Folds the four quadrants into one and measures from the corner circle's centre. For a 100 by
    // 40 rect with corner 16, the point (100, 20) gives q = (16, -4) and distance 0, on the edge;
    // the centre gives -4 - 16 = -20.
    glm::vec2 q = glm::abs(point - centre) - (centre - corner);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

bool ShapeCovers(const Image& image, glm::vec2 point, glm::vec2 size)
{
    glm::vec2 centre = 0.5f * size;
    float radius = 0.5f * std::min(size.x, size.y);
    switch (image.shape) {
    case ImageShape::Rectangle:
        return true;
    case ImageShape::RoundedRectangle:
        return RoundedDistance(image, point, size) <= 0.0f;
    case ImageShape::RoundedOutline:
        return RoundedDistance(image, point, size) >= -std::max(image.ringThickness, 0.0f) &&
               RoundedDistance(image, point, size) <= 0.0f;
    case ImageShape::Circle:
        return glm::length(point - centre) <= radius;
    case ImageShape::Ring: {
        float distance = glm::length(point - centre);
        return distance <= radius && distance >= radius - std::max(image.ringThickness, 0.0f);
    }
    }
    return false;
}

bool FillCovers(const Image& image, glm::vec2 point, glm::vec2 size)
{
    if (image.shape == ImageShape::RoundedOutline)
        return true;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // A full fill must return here: the strict comparisons below would drop the right edge, where
    // point.x equals size.x.
    if (fill >= 1.0f)
        return true;
    switch (image.fillMethod) {
    case FillMethod::Horizontal:
        return point.x < fill * size.x;
    case FillMethod::Radial360: {
        glm::vec2 d = point - 0.5f * size;
        // Clockwise on the screen from straight up, y growing down.
        float turn = std::atan2(d.x, -d.y) / (2.0f * std::numbers::pi_v<float>);
        // atan2 gives the left half negative turns: straight left is -0.25 and becomes 0.75, so a
        // fill of 0.5 leaves it out.
        if (turn < 0.0f)
            turn += 1.0f;
        return turn < fill;
    }
    }
    return false;
}

}  // namespace

bool Image::Covers(glm::vec2 point, glm::vec2 size) const
{
    if (point.x < 0.0f || point.y < 0.0f || point.x > size.x || point.y > size.y)
        return false;
    return ShapeCovers(*this, point, size) && FillCovers(*this, point, size);
}

}  // namespace spinshot
