// The shop's carousel: one card per picture in a row on a horizontal scroll view's content,
// the card nearest the snap position selected and grown, and, once the content has slowed
// down, the selected card glided into place. Sits on the scroll content, beside BlockContent,
// which listens to selectionChanged and reads SelectedIndex.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"

#include <glm/vec2.hpp>

#include <vector>

namespace spinshot {

class GameObject;
class RectTransform;
class ScrollView;

class SnapScrolling final : public Component
{
public:
    // Below this horizontal speed, in canvas units per second, the content stops coasting
    // and snaps.
    static constexpr float kSnapSpeed = 400.0f;

    std::vector<TextureId> pictures;  // one card each, in this order
    Template cardTemplate;            // carries a RawImage and a RectTransform
    Handle<ScrollView> scrollView;
    glm::vec2 cardSize{0.0f};
    float spacing = 50.0f;
    float scaleFactor = 2.0f;
    Signal<> selectionChanged;  // raised at every write of the selection, changed or not

    int SelectedIndex() const { return selectedIndex; }
    // The scene wires the content's begin-drag to true and end-drag to false.
    void SetDragging(bool value);
    // Glides to the card `delta` places from the selected one (the keys' and pads' arrows);
    // false, and nothing moves, when no card is there. A drag cancels the glide.
    bool Step(int delta);

    const std::vector<Handle<GameObject>>& Cards() const { return cards; }

    void Start() override;
    void FixedUpdate() override;

private:
    void SetSelectedIndex(int value);

    std::vector<Handle<GameObject>> cards;
    std::vector<glm::vec2> snapPositions;
    std::vector<glm::vec2> cardScales;
    Handle<RectTransform> content;
    glm::vec2 contentPosition{0.0f};
    int selectedIndex = 0;
    int stepTarget = -1;  // the card a Step glides to until it is the nearest one
    bool dragging = false;
};

}  // namespace spinshot
