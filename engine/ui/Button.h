// A pressable UI element: a click event, an interactable flag, and a transition that shows its
// state (normal, highlighted, pressed, disabled) on its target graphic. Scene code builds it
// and wires the scene's listeners; game code adds its own listeners when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerHandlers.h"

#include <string>

namespace spinshot {

class Graphic;

enum class ButtonTransition
{
    None,
    ColorTint,
    SpriteSwap,
    Animation
};

enum class SelectionState
{
    Normal,
    Highlighted,  // the pointer is over it
    Pressed,      // a pointer went down on it and is still over it
    Disabled      // not interactable, by its own flag or a panel group above
};

// Tints per state for ColorTint; the target graphic's tint becomes colour x multiplier.
struct ColorBlock
{
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDurationSeconds = 0.1f;  // real time, so a paused game still shows presses
};

// Sprites per state for SpriteSwap, shown as the target image's override sprite; an empty
// name shows the image's own sprite.
struct SpriteState
{
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string disabledSprite;
};

// Trigger names per state for Animation.
struct AnimationTriggers
{
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string disabledTrigger = "Disabled";
};

class Button final : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler
{
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    // The graphic the transition acts on; when unset, the graphic on the button's own object.
    // SpriteSwap needs it to be an Image.
    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;

    // Raised by a click while the button is interactable. Scene wiring uses AddSceneListener;
    // RemoveAllListeners then removes only what code added.
    Signal<> onClick;
    // Under the Animation transition, raised with the trigger name of each state the button
    // enters. The UI does not know animation state machines (the two are separate layers), so
    // whoever builds the button wires this to its Animator's SetTrigger.
    Signal<const std::string&> onAnimationTrigger;

    // Its own flag and every panel group above it allow interaction.
    bool IsInteractable() const;
    // The state the transition shows now.
    SelectionState CurrentState() const { return shownState; }

    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of the interactable flags and runs the colour fade.
    void Update() override;

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    Graphic* Target();
    SelectionState StateNow() const;
    // Shows `state`, fading the tint unless `instant`.
    void Show(SelectionState state, bool instant, bool raiseTrigger);
    void Evaluate();

    bool pointerInside = false;
    bool pointerDown = false;
    SelectionState shownState = SelectionState::Normal;
    Color fadeFrom{1.0f};
    Color fadeTo{1.0f};
    float fadeSeconds = 0.0f;
    float fadeElapsed = 0.0f;
};

}  // namespace spinshot
