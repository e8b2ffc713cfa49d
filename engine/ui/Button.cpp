/*
 * Turns pointer events and interactable flags into one of four states and shows it through a tint,
 * a sprite or an animation trigger. The enter, exit, down and up handlers set a flag and call
 * Evaluate, which calls Show only if the state differs from the one shown. Update evaluates as
 * well, because the flags can change without an event, and then advances the colour fade. Clicks
 * take a separate path and raise onClick without touching the state.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"

#include <glm/common.hpp>

#include <algorithm>

namespace spinshot {

namespace {

// The override sprite for the state; empty shows the image's own.
const std::string& SpriteFor(const SpriteState& sprites, SelectionState state)
{
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        return sprites.highlightedSprite;
    case SelectionState::Pressed:
        return sprites.pressedSprite;
    case SelectionState::Disabled:
        return sprites.disabledSprite;
    }
    return none;
}

Color ColorFor(const ColorBlock& colors, SelectionState state)
{
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        return colors.highlightedColor * colors.colorMultiplier;
    case SelectionState::Pressed:
        return colors.pressedColor * colors.colorMultiplier;
    case SelectionState::Disabled:
        return colors.disabledColor * colors.colorMultiplier;
    }
    return colors.normalColor * colors.colorMultiplier;
}

const std::string& TriggerFor(const AnimationTriggers& triggers, SelectionState state)
{
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        return triggers.highlightedTrigger;
    case SelectionState::Pressed:
        return triggers.pressedTrigger;
    case SelectionState::Disabled:
        return triggers.disabledTrigger;
    }
    return triggers.normalTrigger;
}

}  // namespace

bool Button::IsInteractable() const
{
    return interactable && PanelGroup::EffectiveOf(GetGameObject()).interactable;
}

// The order of the tests is the precedence. A held pointer that slides off shows Normal and turns
// Pressed again on its return, since pointerDown stays set until OnPointerUp.
SelectionState Button::StateNow() const
{
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointerDown && pointerInside)
        return SelectionState::Pressed;
    if (pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Button::Target()
{
    // The graphic may be added after the button; it is looked for until one is found.
    if (!targetGraphic.WasSet())
        targetGraphic = Handle<Graphic>(GetGameObject().GetComponent<Graphic>());
    return targetGraphic.Get();
}

void Button::OnEnable()
{
    // Shown even if the state equals shownState, so that a newly enabled button starts with the
    // right look, without a fade.
    Show(StateNow(), true, true);
}

void Button::OnDisable()
{
    // A pointer that was over or on the button is forgotten. The look goes back to normal at
    // once, but no trigger is raised: the animation goes down with the object, and listeners
    // may be gone already when a scene is torn down.
    pointerInside = false;
    pointerDown = false;
    Show(SelectionState::Normal, true, false);
}

void Button::Update()
{
    Evaluate();
    // Equal values mean no fade is running; this also keeps a zero fadeSeconds out of the division
    // below.
    if (fadeElapsed >= fadeSeconds)
        return;
    // Capping the time makes the last step land exactly on fadeTo: a 0.1 second fade with 0.04
    // second frames passes 0.4, 0.8 and 1.
    fadeElapsed = std::min(fadeElapsed + Time::UnscaledDeltaTime(), fadeSeconds);
    if (Graphic* graphic = Target())
        graphic->tint = glm::mix(fadeFrom, fadeTo, fadeElapsed / fadeSeconds);
}

void Button::Evaluate()
{
    SelectionState state = StateNow();
    if (state != shownState)
        Show(state, false, true);
}

void Button::Show(SelectionState state, bool instant, bool raiseTrigger)
{
    // Recorded before any trigger is raised, so a listener that asks CurrentState gets the new
    // state.
    shownState = state;
    Graphic* graphic = Target();
    switch (transition) {
    case ButtonTransition::None:
        break;
    case ButtonTransition::ColorTint:
        if (graphic == nullptr)
            break;
        fadeTo = ColorFor(colors, state);
        // Starting from the tint now on screen lets a new state interrupt a running fade without a
        // jump.
        fadeFrom = graphic->tint;
        fadeElapsed = 0.0f;
        fadeSeconds = instant ? 0.0f : std::max(colors.fadeDurationSeconds, 0.0f);
        if (fadeSeconds <= 0.0f)
            graphic->tint = fadeTo;
        break;
    case ButtonTransition::SpriteSwap:
        // The cast gives null for a missing graphic or one that is not an Image, and nothing is
        // swapped.
        if (auto* image = dynamic_cast<Image*>(graphic))
            image->overrideSprite = SpriteFor(spriteState, state);
        break;
    case ButtonTransition::Animation:
        if (raiseTrigger)
            onAnimationTrigger.Invoke(TriggerFor(animationTriggers, state));
        break;
    }
}

void Button::OnPointerEnter(const PointerEvent&)
{
    pointerInside = true;
    Evaluate();
}

void Button::OnPointerExit(const PointerEvent&)
{
    pointerInside = false;
    Evaluate();
}

void Button::OnPointerDown(const PointerEvent&)
{
    pointerDown = true;
    Evaluate();
}

void Button::OnPointerUp(const PointerEvent&)
{
    pointerDown = false;
    Evaluate();
}

void Button::OnPointerClick(const PointerEvent&)
{
    // Asked afresh rather than read from shownState, which may lag behind a changed flag until the
    // next Update.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

}  // namespace spinshot
