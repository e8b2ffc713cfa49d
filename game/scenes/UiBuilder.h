// Small helpers the scene builders use to put UI together: a child object, its rect by anchors
// and offsets, a label, a shape, a button. Each returns what it made so the builder can wire it.
#pragma once

#include "engine/render/Color.h"
#include "engine/ui/Image.h"

#include <glm/vec2.hpp>

#include <string>

namespace spinshot {

class Button;
class GameObject;
class ParentButtonEffect;
class RectTransform;
class Text;
struct LocElement;
struct PressSettings;

class PanelGroup;

class UiBuilder
{
public:
    // A new object under the parent, with no rect yet.
    static GameObject& Child(GameObject& parent, std::string name);
    // Corners relative to the anchors of the parent's rect, in canvas units.
    static RectTransform& Place(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                                glm::vec2 offsetMin = {}, glm::vec2 offsetMax = {},
                                bool raycastTarget = false);
    // Stretched over the whole parent.
    static RectTransform& Fill(GameObject& object, bool raycastTarget = false);
    static Text& Label(GameObject& object, std::string text, float size, const Color& color);
    // A label that shows the entry's Russian or English text, by the device's language.
    static Text& Label(GameObject& object, const LocElement& text, float size, const Color& color);
    static Image& Shape(GameObject& object, ImageShape shape, const Color& color);
    // Hidden until a fade brings it in: see-through, taking no presses and letting them through.
    static PanelGroup& HiddenGroup(GameObject& object);
    // A full-screen panel in the dimming colour that, shown, takes every press, so nothing
    // fires below it; the caller gives it its group.
    static GameObject& DimPanel(GameObject& canvas, std::string name, const Color& dim);
    // A raycast-target image with a button that tints it; the caller places the object.
    static Button& MakeButton(GameObject& object, ImageShape shape, const Color& color);
    // Makes the child graphic (an icon or a caption under the button's object, or one level
    // further down) follow the button's press; set its offset and dimming on the result.
    static ParentButtonEffect& PressEffect(GameObject& childGraphic, Button& button);
    // Makes the button squash and spring back under a press, and darken by the settings'
    // shade; call it after anything that animates the button's scale is added.
    static void Squash(Button& button, const PressSettings& press);
};

}  // namespace spinshot
