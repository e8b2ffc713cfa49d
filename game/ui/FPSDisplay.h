// Draws the frame time and the frame rate, one above the other, in the top-left corner of the
// screen (or right of an element the scene names, such as the game screen's menu toggle), as
// an immediate label of a size 2 % of the screen's height, white with a dark outline so that
// it reads on every sky. The scene builder adds it only when the run asks for it (--fps);
// nothing calls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <array>
#include <string_view>

namespace spinshot {

// How the overlay's text is set.
struct OverlayTextStyle
{
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float fontSize = 0.0f;  // screen pixels
    Color textColor{1.0f};
};

class RectTransform;

class FPSDisplay final : public Component
{
public:
    static constexpr float kSmoothing = 0.1f;  // share of each new frame in the average

    // When set, the label stands right of this element, level with its top, instead of in
    // the corner.
    Handle<RectTransform> besideRect;

    // Places the overlay along the top of the screen, as tall as its text.
    void Start() override;
    // Folds this frame's real duration into the average, so the game's time scale does not
    // show.
    void Update() override;
    // Draws the label; after Update, so that it shows this frame's average.
    void LateUpdate() override;

    // The label's text for an average frame time in seconds: "--" frames per second until a
    // frame has taken any time at all.
    static std::string_view Format(float frameSeconds, std::array<char, 64>& buffer);

    float SmoothedFrameTime() const { return smoothedFrameTime; }
    const Rect& OverlayRect() const { return overlayRect; }
    const OverlayTextStyle& OverlayStyle() const { return overlayStyle; }

private:
    // Seconds; it starts at 0, so the first frames show too few milliseconds and too many
    // frames per second until it settles.
    float smoothedFrameTime = 0.0f;
    OverlayTextStyle overlayStyle;
    Rect overlayRect;
    bool placed = false;  // there was a screen to place it on
};

}  // namespace spinshot
