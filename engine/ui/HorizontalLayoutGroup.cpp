#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace spinshot {

namespace {

RectTransform* ActiveRect(const Transform& child)
{
    GameObject& object = child.GetGameObject();
    return object.ActiveSelf() ? object.GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void HorizontalLayoutGroup::LateUpdate()
{
    const Transform& row = GetTransform();
    std::uint64_t mask = 0;
    int count = 0;
    for (int i = 0; i < row.ChildCount(); ++i)
        if (ActiveRect(row.Child(i)) != nullptr) {
            ++count;
            if (i < 64)
                mask |= std::uint64_t{1} << i;
        }
    if (!dirty && mask == activeMask && count == activeCount)
        return;
    activeMask = mask;
    activeCount = count;
    dirty = false;
    Arrange();
}

void HorizontalLayoutGroup::Arrange()
{
    const Transform& row = GetTransform();
    float total = 0.0f;
    int count = 0;
    for (int i = 0; i < row.ChildCount(); ++i)
        if (RectTransform* rect = ActiveRect(row.Child(i))) {
            total += rect->Size().x;
            ++count;
        }
    if (count == 0)
        return;
    total += spacing * static_cast<float>(count - 1);
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    float width = own != nullptr ? own->Size().x : 0.0f;
    float x = 0.5f * (width - total);
    for (int i = 0; i < row.ChildCount(); ++i) {
        RectTransform* rect = ActiveRect(row.Child(i));
        if (rect == nullptr)
            continue;
        float childWidth = rect->Size().x;
        float childHeight = rect->Size().y;
        // Fixed size at the row's left middle, moved along by the ones before.
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetSizeDelta({childWidth, childHeight});
        rect->SetAnchoredPosition({x, 0.0f});
        x += childWidth + spacing;
    }
}

}  // namespace spinshot
