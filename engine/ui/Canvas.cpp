/*
 * Flattens a canvas's object tree into a list with parents before children and derives layout,
 * group state, clipping and hit tests from it. Refresh rebuilds the list only when the UI
 * hierarchy's version, a parent or a child count has changed, then walks it once from the top
 * down. Raycast refreshes first, so it answers for the current layout. Scale and screen size are
 * cached apart from the list by RefreshLayout, which the getters call themselves and so need no
 * earlier Refresh. Enabled canvases share one list, sorted on request.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIHierarchy.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace spinshot {

namespace {

// Enabled canvases; one World exists at a time, and every canvas leaves at its OnDisable.
std::vector<Canvas*> enabledCanvases;
std::uint64_t lastSerial = 0;

// Takes the first enabled match in component order, so a disabled component does not hide an
// enabled one after it.
template <typename T> T* EnabledComponent(const GameObject& object)
{
    for (const auto& component : object.Components())
        if (auto* typed = component->template As<T>())
            if (typed->Enabled())
                return typed;
    return nullptr;
}

}  // namespace

float Canvas::ScaleFactorFor(glm::vec2 screenSize, glm::vec2 reference, float match)
{
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f;
    float widthLog = std::log2(screenSize.x / reference.x);
    float heightLog = std::log2(screenSize.y / reference.y);
    float blend = std::clamp(match, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * blend);
}

glm::vec2 Canvas::ScreenSizeOf(const World& world)
{
    if (const PointerInput* input = world.Service<PointerInput>())
        return input->ScreenSize();
    return kReferenceResolution;
}

float Canvas::ScaleFactor() const
{
    RefreshLayout();
    return scaleFactor;
}

glm::vec2 Canvas::ScreenSize() const
{
    RefreshLayout();
    return seenScreen;
}

// The screen in canvas units: 2160 pixels at a scale of 2 are 1080 units.
Rect Canvas::CanvasRect() const
{
    RefreshLayout();
    return {{0.0f, 0.0f}, seenScreen / scaleFactor};
}

// A stamp of 0 means nothing was computed yet. While the screen, reference and match stay the same
// the stamp does too, so comparing stamps tells a caller whether the scale may have changed.
std::uint64_t Canvas::RefreshLayout() const
{
    glm::vec2 screen = ScreenSizeOf(GetWorld());
    if (layoutStamp != 0 && screen == seenScreen && referenceResolution == seenReference &&
        matchWidthOrHeight == seenMatch)
        return layoutStamp;
    seenScreen = screen;
    seenReference = referenceResolution;
    seenMatch = matchWidthOrHeight;
    scaleFactor = ScaleFactorFor(screen, referenceResolution, matchWidthOrHeight);
    layoutStamp = UIHierarchy::NextStamp();
    return layoutStamp;
}

void Canvas::Awake()
{
    // Given once per canvas, so disabling and enabling it again does not alter its place among
    // canvases of equal sort order.
    serial = ++lastSerial;
    if (GetGameObject().GetComponent<RectTransform>() == nullptr)
        GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable()
{
    enabledCanvases.push_back(this);
    UIHierarchy::Changed();
}

void Canvas::OnDisable()
{
    std::erase(enabledCanvases, this);
    UIHierarchy::Changed();
}

const std::vector<Canvas*>& Canvas::InDrawOrder()
{
    // Sorted on every call, as sortOrder can be assigned without notice. The result is the live
    // list itself, so enabling or disabling a canvas changes it under a caller still iterating.
    std::sort(enabledCanvases.begin(), enabledCanvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial < b->serial;
    });
    return enabledCanvases;
}

bool Canvas::ListStillValid() const
{
    if (builtVersion != UIHierarchy::Version())
        return false;
    // No UI component came or went, so every listed object is alive; a move of one of them
    // shows as a new parent, an object added below one as a new child count.
    for (const Element& element : elements) {
        const Transform& transform = element.object->GetTransform();
        if (transform.Parent() != element.parentTransform ||
            transform.ChildCount() != element.childCount)
            return false;
    }
    return true;
}

// Adds the object, then its children, depth first. An inactive object, or one without an enabled
// RectTransform, leaves out its whole subtree. A parent of -1 marks the canvas's own object.
void Canvas::Gather(GameObject& object, int parent)
{
    if (!object.ActiveInHierarchy())
        return;
    auto* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr || !rect->Enabled())
        return;
    assert((parent < 0 || object.GetComponent<Canvas>() == nullptr) &&
           "a Canvas does not go below another Canvas; give it a root object of its own");
    Element element;
    element.object = &object;
    element.rect = rect;
    element.graphic = EnabledComponent<Graphic>(object);
    element.group = EnabledComponent<PanelGroup>(object);
    element.mask = EnabledComponent<RectMask>(object);
    element.parent = parent;
    element.parentTransform = object.GetTransform().Parent();
    element.childCount = object.GetTransform().ChildCount();
    // An index rather than a pointer goes to the children, because the vector may move its
    // elements as it grows.
    int index = static_cast<int>(elements.size());
    elements.push_back(element);
    for (Transform* child : object.GetTransform().Children())
        Gather(child->GetGameObject(), index);
}

void Canvas::Rebuild()
{
    elements.clear();
    Gather(GetGameObject(), -1);
    builtVersion = UIHierarchy::Version();
}

void Canvas::Refresh()
{
    if (!ListStillValid())
        Rebuild();
    RefreshLayout();
    // Parents come before their children, so one pass lays out, nests the groups and the
    // masks, each element from its parent's fresh values.
    for (Element& element : elements) {
        const Element* parent =
            element.parent >= 0 ? &elements[static_cast<std::size_t>(element.parent)] : nullptr;
        element.rect->RefreshUnder(parent != nullptr ? parent->rect : nullptr, *this);
        element.screenRect = element.rect->screenRect;
        // A mirrored element has a negative scale; its pixel density is still positive.
        element.pixelsPerUnit = glm::abs(element.rect->map.scale);
        // Groups above the canvas's own object count too.
        element.state =
            parent != nullptr ? parent->state
            : element.object->GetTransform().Parent() != nullptr
                ? PanelGroup::EffectiveOf(element.object->GetTransform().Parent()->GetGameObject())
                : PanelGroupState{};
        if (element.group != nullptr)
            element.state = PanelGroup::Nest(element.state, *element.group);
        element.clipped = parent != nullptr && parent->clipped;
        if (element.clipped)
            element.clip = parent->clip;
        // The mask limits its own element as well as those below it, and nested masks only narrow
        // the area: across one axis, an inherited clip of 0 to 100 and a mask of 50 to 200 leave
        // 50 to 100.
        if (element.mask != nullptr) {
            Rect own = element.screenRect;
            element.clip = element.clipped ? element.clip.Intersect(own) : own;
            element.clipped = true;
        }
    }
}

// Elements later in the list draw over earlier ones, so the last hit is the topmost. A graphic is
// not required, only raycastTarget. Null means nothing was hit.
GameObject* Canvas::Raycast(glm::vec2 screenPoint)
{
    Refresh();
    GameObject* top = nullptr;
    for (const Element& element : elements) {
        if (!element.rect->raycastTarget || !element.state.blocksRaycasts)
            continue;
        // A point outside the masks above misses the element even where its own rect reaches.
        if (element.clipped && !element.clip.Contains(screenPoint))
            continue;
        if (element.screenRect.Contains(screenPoint))
            top = element.object;
    }
    return top;
}

}  // namespace spinshot
