// Makes a child graphic (an icon or a caption) of a button follow the button's press: under a
// colour-tint button it is tinted with the button's pressed colour while the finger is down and
// with its highlighted colour after (its own colour stays), under a sprite-swap button it moves
// by pressOffset, and it can dim itself while the button is not interactable. Scene builders put it
// on the child graphic (UiBuilder::PressEffect); it wires itself to the button when the scene
// starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec2.hpp>

namespace spinshot {

class Button;
class Graphic;
class Image;
class PointerEventRelay;
class RectTransform;
class Text;

class ParentButtonEffect final : public Component
{
public:
    // Which of the object's graphics is tinted and dimmed.
    enum class GraphicKind
    {
        Image = 0,
        Text = 1
    };

    glm::vec2 pressOffset{0.0f};  // canvas units added to the own anchored position while
                                  // pressed, for sprite-swap buttons
    bool syncAlphaWithInteractable = false;  // the graphic's opacity follows interactability
    float disabledAlpha = 0.5f;              // opacity while the button is not interactable

    // Finds the button on the parent (else the grandparent) and the own graphic, lets presses
    // through the graphic to the button, and adds press, release and exit entries to the
    // button's pointer-event relay (adding the relay if it has none).
    void Start() override;
    // With syncAlphaWithInteractable, keeps the graphic's opacity at 1 or disabledAlpha.
    void Update() override;

    // The button found at start-up, or null before it or without one.
    Button* FoundButton() const { return button.Get(); }
    GraphicKind Kind() const { return graphicKind; }
    bool Pressed() const { return pressed; }

private:
    // A relay callback: whatever the event says, it runs the effect's action while the effect
    // exists.
    struct TriggerCallback
    {
        Handle<ParentButtonEffect> effect;
        void (ParentButtonEffect::*action)();

        void operator()(const PointerEvent&) const;
    };

    void AddTriggerEntry(PointerEventRelay& relay, PointerEventKind kind,
                         void (ParentButtonEffect::*action)());
    void HandlePress();
    void HandleRelease();
    void HandleExit();
    void SetGraphicColor(const Color& color);
    // The graphic graphicKind names, or null when it is absent.
    Graphic* ChosenGraphic();

    Handle<Button> button;
    Handle<RectTransform> ownRect;
    Handle<Image> image;
    Handle<Text> label;
    GraphicKind graphicKind = GraphicKind::Image;
    bool pressed = false;
};

}  // namespace spinshot
