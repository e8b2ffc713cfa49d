// A UI image: a tinted procedural shape (rectangle, rounded rectangle, circle, ring or rounded
// outline) or a
// named sprite, optionally drawn only up to a fill fraction (a countdown ring, a progress
// bar). Scene and game code set it; the UI renderer draws what Covers describes.
#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace spinshot {

enum class ImageShape
{
    Rectangle,
    RoundedRectangle,  // corners of cornerRadius
    Circle,            // the circle centred in the rect, as wide as its shorter side
    Ring,              // that circle's outer band, ringThickness wide
    RoundedOutline     // the rounded rectangle's outer band, ringThickness wide; drawn whole,
                       // the fill does not cut it
};

enum class FillMethod
{
    Radial360,   // a sector from the top, clockwise
    Horizontal,  // a strip from the left
};

class Image final : public Graphic
{
public:
    static constexpr std::string_view kGlyphSpritePrefix = "glyph:";

    Image() : Graphic(GraphicKind::Image) {}

    ImageShape shape = ImageShape::Rectangle;
    float cornerRadius = 16.0f;  // canvas units; at most half the shorter side counts
    float ringThickness = 6.0f;  // canvas units
    float fillAmount = 1.0f;     // 0 to 1 of the shape drawn; values outside count as clamped
    FillMethod fillMethod = FillMethod::Radial360;
    // A picture the renderer knows by this name, drawn in the rect instead of the shape;
    // empty for the shape. A name starting with kGlyphSpritePrefix draws the UTF-8 characters
    // after the prefix as the UI font's symbols, centred in the rect and as tall as it allows,
    // in the colour ("glyph:★" for a star): icons with no picture files. The fill does not
    // cut symbols. A name the renderer does not know draws the shape (logged once).
    std::string sprite;
    // Shown instead of sprite while not empty; a button's sprite swap sets it.
    std::string overrideSprite;

    // The sprite to draw: the override, else the own one (empty: the shape).
    const std::string& ShownSprite() const
    {
        return overrideSprite.empty() ? sprite : overrideSprite;
    }

    // Whether the shape, cut to the fill, paints the point; the point and the size are in
    // canvas units, the point from the rect's top-left corner. The renderer's shader follows
    // the same rule.
    bool Covers(glm::vec2 point, glm::vec2 size) const;
};

}  // namespace spinshot
