// A UI image showing a texture that the renderer owns (a preview camera's render target, a
// card picture). Scene code names the texture; the UI renderer draws it in the rect, tinted.
#pragma once

#include "engine/render/TextureId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace spinshot {

// A texture of kNoTexture draws the colour alone.
class RawImage final : public Graphic
{
public:
    RawImage() : Graphic(GraphicKind::RawImage) {}

    TextureId texture = kNoTexture;
    // The part of the texture shown, in texture fractions, (0,0) its top-left corner.
    Rect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace spinshot
