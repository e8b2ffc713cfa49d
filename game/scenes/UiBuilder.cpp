#include "game/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/settings/InterfaceSettings.h"
#include "game/ui/LocElement.h"
#include "game/ui/Localizations.h"
#include "game/ui/ParentButtonEffect.h"
#include "game/ui/PressSquash.h"

#include <cassert>

namespace spinshot {

GameObject& UiBuilder::Child(GameObject& parent, std::string name)
{
    return GameObject::Create(std::move(name), &parent.GetTransform());
}

RectTransform& UiBuilder::Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                glm::vec2 offsetMin, glm::vec2 offsetMax, bool raycastTarget)
{
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr)
        rect = &object.AddComponent<RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    rect->raycastTarget = raycastTarget;
    return *rect;
}

RectTransform& UiBuilder::Fill(GameObject& object, bool raycastTarget)
{
    return Place(object, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {}, raycastTarget);
}

PanelGroup& UiBuilder::HiddenGroup(GameObject& object)
{
    PanelGroup& group = object.AddComponent<PanelGroup>();
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

GameObject& UiBuilder::DimPanel(GameObject& canvas, std::string name, const Color& dim)
{
    GameObject& panel = Child(canvas, std::move(name));
    Fill(panel, true);
    Shape(panel, ImageShape::Rectangle, dim);
    return panel;
}

Text& UiBuilder::Label(GameObject& object, std::string text, float size, const Color& color)
{
    Text& label = object.AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    return label;
}

Text& UiBuilder::Label(GameObject& object, const LocElement& text, float size, const Color& color)
{
    // The English text until the scene starts, when Localizations picks the language.
    Text& label = Label(object, text.engText, size, color);
    Localizations& localized = object.AddComponent<Localizations>();
    localized.kind = LocalizedKind::Label;
    localized.rusLabel = text.rusText;
    localized.engLabel = text.engText;
    return label;
}

Image& UiBuilder::Shape(GameObject& object, ImageShape shape, const Color& color)
{
    Image& image = object.AddComponent<Image>();
    image.shape = shape;
    image.color = color;
    return image;
}

Button& UiBuilder::MakeButton(GameObject& object, ImageShape shape, const Color& color)
{
    Shape(object, shape, color);
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        rect->raycastTarget = true;
    return object.AddComponent<Button>();
}

ParentButtonEffect& UiBuilder::PressEffect(GameObject& childGraphic,
                                           [[maybe_unused]] Button& button)
{
    // The effect finds its button by the hierarchy when the scene starts.
    [[maybe_unused]] Transform* parent = childGraphic.GetTransform().Parent();
    assert(parent != nullptr &&
           (parent->GetGameObject().GetComponent<Button>() == &button ||
            (parent->GetGameObject().GetComponent<Button>() == nullptr &&
             parent->Parent() != nullptr &&
             parent->Parent()->GetGameObject().GetComponent<Button>() == &button)) &&
           "UiBuilder::PressEffect: put the graphic under the button's object or one level lower");
    return childGraphic.AddComponent<ParentButtonEffect>();
}

}  // namespace spinshot

namespace spinshot {

void UiBuilder::Squash(Button& button, const PressSettings& press)
{
    PressSquash& squash = button.GetGameObject().AddComponent<PressSquash>();
    squash.pressedScale = press.scale;
    squash.springFrequencyHz = press.springFrequencyHz;
    squash.springDamping = press.springDamping;
    button.colors.pressedColor =
        Color(press.pressedShade, press.pressedShade, press.pressedShade, 1.0f);
}

}  // namespace spinshot
