/*
 * Compares the canvas's width and height each frame and, only when the shape differs from the last
 * one placed, re-anchors the live messages.
 */
#include "game/ads/AdMessageLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace spinshot {

bool AdMessageLayout::Landscape() const
{
    glm::vec2 screen = Canvas::ScreenSizeOf(GetWorld());
    // A square canvas counts as portrait.
    return screen.x > screen.y;
}

void AdMessageLayout::Update()
{
    int shape = Landscape() ? 1 : 0;
    if (shape == placedFor)
        return;
    // Messages added later wait for the next change of shape.
    placedFor = shape;
    for (const Handle<RectTransform>& message : messages)
        if (RectTransform* rect = message.Get())
            Place(*rect, shape == 1);
}

void AdMessageLayout::Place(RectTransform& message, bool landscape) const
{
    // Pivoted at the middle, so that a message pops in about its own centre.
    glm::vec2 size = message.SizeDelta();
    glm::vec2 anchor = landscape ? glm::vec2(1.0f, 0.0f) : glm::vec2(0.5f, 0.0f);
    message.SetAnchors(anchor, anchor);
    message.SetPivot({0.5f, 0.5f});
    // Half the size turns edge distances into centre ones: at height 100, the default portrait y
    // is 228 + 50 = 278.
    if (landscape)
        message.SetAnchoredPosition(
            {-landscapeRightMargin - 0.5f * size.x, landscapeTop + 0.5f * size.y});
    else
        message.SetAnchoredPosition({0.0f, portraitTop + 0.5f * size.y});
}

}  // namespace spinshot
