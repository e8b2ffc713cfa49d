// Keeps the ads' messages clear of the play on any screen shape: on a portrait screen they hang
// from the top centre, under the level's number and hit dots; on a landscape one, where the
// tower reaches up into the top of the middle, from the top right, beside it. Sits on the
// canvas that holds the messages; AdPanels adds it. Places them again whenever the screen
// turns between the two shapes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace spinshot {

class RectTransform;

class AdMessageLayout final : public Component
{
public:
    std::vector<Handle<RectTransform>> messages;  // each keeps its own size
    // Canvas units from the top of the canvas to a message's top, and on a landscape screen
    // from its right edge to the message's, which leaves room for a column of round buttons.
    float portraitTop = 228.0f;
    float landscapeTop = 280.0f;
    float landscapeRightMargin = 176.0f;

    // Before the frame's layout is read: on the first frame and after a change of shape.
    void Update() override;

    // Whether the canvas is wider than tall, as this places the messages for.
    bool Landscape() const;

private:
    void Place(RectTransform& message, bool landscape) const;

    int placedFor = -1;  // 0 portrait, 1 landscape, -1 not yet
};

}  // namespace spinshot
