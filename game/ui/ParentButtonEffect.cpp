#include "game/ui/ParentButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace spinshot {

namespace {

Button* ButtonOn(Transform* transform)
{
    return transform != nullptr ? transform->GetGameObject().GetComponent<Button>() : nullptr;
}

}  // namespace

void ParentButtonEffect::TriggerCallback::operator()(const PointerEvent&) const
{
    if (ParentButtonEffect* target = effect.Get())
        (target->*action)();
}

void ParentButtonEffect::Start()
{
    Transform* parent = GetTransform().Parent();
    Button* found = ButtonOn(parent);
    if (found == nullptr && parent != nullptr)
        found = ButtonOn(parent->Parent());
    button = Handle<Button>(found);

    GameObject& own = GetGameObject();
    ownRect = Handle<RectTransform>(own.GetComponent<RectTransform>());
    image = Handle<Image>(own.GetComponent<Image>());
    label = Handle<Text>(own.GetComponent<Text>());
    // The graphic must not take the presses meant for the button under it.
    if (image || label) {
        if (RectTransform* rect = ownRect.Get())
            rect->raycastTarget = false;
        graphicKind = image ? GraphicKind::Image : GraphicKind::Text;
    }

    if (found == nullptr)
        return;
    GameObject& buttonObject = found->GetGameObject();
    PointerEventRelay* relay = buttonObject.GetComponent<PointerEventRelay>();
    if (relay == nullptr)
        relay = &buttonObject.AddComponent<PointerEventRelay>();
    AddTriggerEntry(*relay, PointerEventKind::Down, &ParentButtonEffect::HandlePress);
    AddTriggerEntry(*relay, PointerEventKind::Up, &ParentButtonEffect::HandleRelease);
    AddTriggerEntry(*relay, PointerEventKind::Exit, &ParentButtonEffect::HandleExit);
}

void ParentButtonEffect::AddTriggerEntry(PointerEventRelay& relay, PointerEventKind kind,
                                         void (ParentButtonEffect::*action)())
{
    relay.AddEntry(kind).AddListener(TriggerCallback{Handle<ParentButtonEffect>(this), action});
}

void ParentButtonEffect::HandlePress()
{
    Button* target = button.Get();
    if (pressed || target == nullptr || !target->IsInteractable())
        return;
    if (target->transition == ButtonTransition::ColorTint) {
        SetGraphicColor(target->colors.pressedColor);
    } else if (target->transition == ButtonTransition::SpriteSwap) {
        if (RectTransform* rect = ownRect.Get())
            rect->SetAnchoredPosition(rect->AnchoredPosition() + pressOffset);
    }
    pressed = true;
}

// Interactability is not asked: a button that became non-interactable during the press
// still gets its child back.
void ParentButtonEffect::HandleRelease()
{
    if (!pressed)
        return;
    if (Button* target = button.Get()) {
        if (target->transition == ButtonTransition::ColorTint) {
            SetGraphicColor(target->colors.highlightedColor);
        } else if (target->transition == ButtonTransition::SpriteSwap) {
            if (RectTransform* rect = ownRect.Get())
                rect->SetAnchoredPosition(rect->AnchoredPosition() - pressOffset);
        }
    }
    pressed = false;
}

// Sliding off the button ends the effect at once; the later release finds nothing to undo.
void ParentButtonEffect::HandleExit()
{
    HandleRelease();
}

Graphic* ParentButtonEffect::ChosenGraphic()
{
    switch (graphicKind) {
    case GraphicKind::Image:
        return image.Get();
    case GraphicKind::Text:
        return label.Get();
    }
    return nullptr;
}

// The press lays the colour over the graphic as its tint, as the button's own transition does
// on the button's graphic: the icon's own colour stays, so a dark icon never turns into the
// near-white highlight.
void ParentButtonEffect::SetGraphicColor(const Color& color)
{
    if (Graphic* graphic = ChosenGraphic())
        graphic->tint = color;
}

void ParentButtonEffect::Update()
{
    if (!syncAlphaWithInteractable)
        return;
    Graphic* graphic = ChosenGraphic();
    const Button* target = button.Get();
    if (graphic == nullptr || target == nullptr)
        return;
    // Written only when it differs: the steady state costs a comparison.
    float wanted = target->IsInteractable() ? 1.0f : disabledAlpha;
    if (graphic->color.a != wanted)
        graphic->color.a = wanted;
}

}  // namespace spinshot
