/*
 * Computes an element's rectangle on demand and caches it. Setters only mark the rect; a read
 * finds the parent rect, canvas or screen, brings that up to date first, and recomputes if the
 * mark, the parent's stamp or the local scale calls for it. Each recompute takes a new stamp,
 * which is how the elements below notice the change on their own next read. A canvas's pass can
 * skip the climb by passing in a parent that is already fresh.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIHierarchy.h"

#include <cmath>
#include <utility>

namespace spinshot {

namespace {

// A layout outside every canvas follows the screen; its stamp changes with the screen size.
struct ScreenFrame
{
    // Negative, so the first real screen size differs and gets a stamp.
    glm::vec2 size{-1.0f};
    std::uint64_t stamp = 0;
};

float Inverse(float scale)
{
    // An axis scaled to nothing has no inverse; 0 keeps infinities out of ScreenToLocal, which
    // then gives 0 on that axis.
    return std::abs(scale) > 1e-12f ? 1.0f / scale : 0.0f;
}

}  // namespace

void RectTransform::SetAnchorMin(glm::vec2 value)
{
    anchorMin = value;
    Mark();
}

void RectTransform::SetAnchorMax(glm::vec2 value)
{
    anchorMax = value;
    Mark();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    anchorMin = min;
    anchorMax = max;
    Mark();
}

void RectTransform::SetPivot(glm::vec2 value)
{
    pivot = value;
    Mark();
}

void RectTransform::SetSizeDelta(glm::vec2 value)
{
    sizeDelta = value;
    Mark();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value)
{
    anchoredPosition = value;
    Mark();
}

void RectTransform::SetOffsetMin(glm::vec2 value)
{
    // With pivot 0.5, sizeDelta 100 and position 0, the offsets are -50 and 50. Setting the
    // minimum to -30 shifts by 20: sizeDelta becomes 80 and the position 10, so the maximum stays
    // at 10 + 40 = 50.
    glm::vec2 shift = value - OffsetMin();
    sizeDelta -= shift;
    anchoredPosition += shift * (1.0f - pivot);
    Mark();
}

void RectTransform::SetOffsetMax(glm::vec2 value)
{
    // The mirror case: from -50 and 50, a maximum of 70 gives sizeDelta 120 and position 10, and
    // the minimum stays at 10 - 60 = -50.
    glm::vec2 shift = value - OffsetMax();
    sizeDelta += shift;
    anchoredPosition += shift * pivot;
    Mark();
}

glm::vec2 RectTransform::LocalPosition() const
{
    Refresh();
    return pivotPoint - Parent().pivotPoint;
}

void RectTransform::SetLocalPosition(glm::vec2 value)
{
    // The anchored position moves the pivot point one for one, so adding the difference lands
    // exactly on the value.
    SetAnchoredPosition(anchoredPosition + (value - LocalPosition()));
}

Rect RectTransform::LocalRect() const
{
    Refresh();
    return localRect;
}

Rect RectTransform::ScreenRect() const
{
    Refresh();
    return screenRect;
}

glm::vec2 RectTransform::PixelsPerUnit() const
{
    Refresh();
    // A negative local scale mirrors the element, but the density stays positive.
    return glm::abs(map.scale);
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) const
{
    Refresh();
    glm::vec2 d = screenPoint - map.offset;
    return {d.x * Inverse(map.scale.x), d.y * Inverse(map.scale.y)};
}

Canvas* RectTransform::GetCanvas() const
{
    Refresh();
    // Only a rect laid out directly in a canvas holds its handle; the others ask up the chain of
    // parent rects.
    if (canvas)
        return canvas.Get();
    return parentRect ? parentRect->GetCanvas() : nullptr;
}

void RectTransform::OnEnable()
{
    UIHierarchy::Changed();
}

void RectTransform::OnDisable()
{
    UIHierarchy::Changed();
}

void RectTransform::Resolve() const
{
    // Which rect, or else which canvas, this one lays out in. Cheap to repeat, but done only
    // when the UI's components or this object's parent changed.
    parentRect = Handle<RectTransform>();
    canvas = Handle<Canvas>();
    const Transform* parent = GetTransform().Parent();
    resolvedParent = parent;
    resolvedVersion = UIHierarchy::Version();
    resolvedToDirectParent = true;
    // Checked before the climb, so a rect on a canvas's own object ignores the rects above it.
    if (Canvas* own = GetGameObject().GetComponent<Canvas>()) {
        canvas = Handle<Canvas>(own);
        return;
    }
    for (const Transform* above = parent; above != nullptr; above = above->Parent()) {
        const GameObject& object = above->GetGameObject();
        // An object with both a rect and a canvas counts as a rect here; its rect in turn lays out
        // in that canvas.
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            parentRect = Handle<RectTransform>(rect);
            return;
        }
        if (Canvas* found = object.GetComponent<Canvas>()) {
            canvas = Handle<Canvas>(found);
            return;
        }
        // Found higher up, the answer also depends on the objects in between, which may move.
        resolvedToDirectParent = false;
    }
    // With a parent but nothing found above, the search must run again on each refresh, since an
    // ancestor may be moved under a canvas without this object's direct parent changing.
    resolvedToDirectParent = parent == nullptr;
}

RectTransform::ParentFrame RectTransform::FrameOf(const RectTransform& fresh)
{
    return {fresh.localRect, fresh.pivotPoint, fresh.map, fresh.stamp};
}

RectTransform::ParentFrame RectTransform::FrameOf(const Canvas& fresh)
{
    ParentFrame frame;
    frame.stamp = fresh.layoutStamp;
    // Pixels to canvas units: a 1920 by 1080 screen at scale 2 gives a 960 by 540 rect.
    frame.rect = {{0.0f, 0.0f}, fresh.seenScreen / fresh.scaleFactor};
    frame.pivotPoint = frame.rect.Center();
    frame.map.scale = glm::vec2(fresh.scaleFactor);
    return frame;
}

RectTransform::ParentFrame RectTransform::Parent() const
{
    if (RectTransform* rect = parentRect.Get()) {
        rect->Refresh();
        return FrameOf(*rect);
    }
    if (Canvas* found = canvas.Get()) {
        found->RefreshLayout();
        return FrameOf(*found);
    }
    // Shared by every rect that has no canvas, so they all see one stamp until the size changes.
    static ScreenFrame screen;
    glm::vec2 size = Canvas::ScreenSizeOf(GetWorld());
    if (size != screen.size) {
        screen.size = size;
        screen.stamp = UIHierarchy::NextStamp();
    }
    ParentFrame frame;
    frame.stamp = screen.stamp;
    frame.rect = {{0.0f, 0.0f}, size};
    frame.pivotPoint = frame.rect.Center();
    return frame;
}

void RectTransform::ResolveIfStale() const
{
    if (resolvedVersion != UIHierarchy::Version() || resolvedParent != GetTransform().Parent() ||
        !resolvedToDirectParent)
        Resolve();
}

std::uint64_t RectTransform::Refresh() const
{
    ResolveIfStale();
    return Recompute(Parent());
}

std::uint64_t RectTransform::RefreshUnder(const RectTransform* freshParent,
                                          const Canvas& freshCanvas) const
{
    ResolveIfStale();
    RectTransform* resolved = parentRect.Get();
    // The caller's parent is trusted only if it is the one this rect resolved to; otherwise the
    // full climb is taken.
    if (resolved != freshParent || (resolved == nullptr && canvas.Get() != &freshCanvas))
        return Refresh();
    return Recompute(resolved != nullptr ? FrameOf(*resolved) : FrameOf(freshCanvas));
}

std::uint64_t RectTransform::Recompute(const ParentFrame& parent) const
{
    glm::vec2 scale{GetTransform().LocalScale()};
    // Returning the old stamp tells the elements below that nothing moved here.
    if (!changed && parent.stamp == parentStamp && scale == seenScale)
        return stamp;

    // On one axis, a parent from 0 to 800 with anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5 and
    // position 10 gives anchors at 200 and 600, size 420, pivot point 410 and a rect from 200 to
    // 620.
    glm::vec2 anchorLow = parent.rect.min + anchorMin * parent.rect.Size();
    glm::vec2 anchorHigh = parent.rect.min + anchorMax * parent.rect.Size();
    glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    localRect.min = pivotPoint - size * pivot;
    localRect.max = localRect.min + size;

    // The local scale works about the pivot: own frame -> parent frame -> screen.
    map.scale = parent.map.scale * scale;
    // Keeps the pivot point fixed on the screen: with an unscaled parent at offset 0, pivot 100
    // and scale 2, the offset is -100, so 100 maps to 100 and 150 to 200.
    map.offset = parent.map.offset + parent.map.scale * pivotPoint * (1.0f - scale);
    glm::vec2 a = map.offset + map.scale * localRect.min;
    glm::vec2 b = map.offset + map.scale * localRect.max;
    // A negative scale swaps the corners, so they are sorted again to keep min below max.
    screenRect = {glm::min(a, b), glm::max(a, b)};

    changed = false;
    parentStamp = parent.stamp;
    seenScale = scale;
    stamp = UIHierarchy::NextStamp();
    ++layoutCount;
    return stamp;
}

}  // namespace spinshot
