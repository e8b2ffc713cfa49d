// A UI label: UTF-8 text drawn in its rect in a colour at a size, aligned and optionally
// wrapped. Scene and game code set it; the UI renderer lays out and draws the glyphs.
#pragma once

#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace spinshot {

enum class HorizontalAlignment
{
    Left,
    Center,
    Right
};

enum class VerticalAlignment
{
    Top,
    Middle,
    Bottom
};

class Text final : public Graphic
{
public:
    Text() : Graphic(GraphicKind::Text) {}

    std::string text;
    float fontSize = 32.0f;  // canvas units from one line to the next
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    // Lines break between words to fit the rect's width; off, a line runs past the rect.
    bool wordWrap = true;
    FontFace font = FontFace::Text;  // the display face for titles and big numbers
};

}  // namespace spinshot
