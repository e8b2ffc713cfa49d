// The common part of what a canvas draws (Image, RawImage, Text): a colour, and the tint that
// a button's colour transition lays over it. The draw list reads both.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/UIHierarchy.h"

namespace spinshot {

enum class GraphicKind
{
    Image,
    RawImage,
    Text
};

class Graphic : public Component
{
public:
    Color color{1.0f};
    // Multiplied into the colour when drawn; a button's colour transition sets it (on its own
    // graphic, or through a press effect on a child's), and nothing else should.
    Color tint{1.0f};

    GraphicKind Kind() const { return kind; }
    // The colour to draw with under panel groups of the given opacity.
    Color DrawColor(float groupAlpha) const
    {
        Color drawn = color * tint;
        drawn.a *= groupAlpha;
        return drawn;
    }

    void OnEnable() override { UIHierarchy::Changed(); }
    void OnDisable() override { UIHierarchy::Changed(); }

protected:
    explicit Graphic(GraphicKind kind) : kind(kind) {}

private:
    GraphicKind kind;
};

}  // namespace spinshot
