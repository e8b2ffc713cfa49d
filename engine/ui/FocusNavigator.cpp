#include "engine/ui/FocusNavigator.h"

#include "engine/ads/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyPressSurface.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace spinshot {

namespace {

// Enough for every button of a screen; a busier one takes one allocation when first met.
constexpr std::size_t kTypicalCandidates = 48;
// A release here clicks nothing: no element reaches so far off the screen.
constexpr glm::vec2 kNowhere{-1.0e6f, -1.0e6f};
// Ahead means at least this many pixels further in the direction, so that neighbours in one
// row do not count as above or below each other.
constexpr float kAheadPixels = 1.0f;
// Ahead also means within about 63 degrees of the direction: a button far to the side of a
// column is not below its last button.
constexpr float kMaxAsidePerAhead = 2.0f;

glm::vec2 Unit(MoveDirection direction)
{
    switch (direction) {
    case MoveDirection::Up:
        return {0.0f, -1.0f};
    case MoveDirection::Down:
        return {0.0f, 1.0f};
    case MoveDirection::Left:
        return {-1.0f, 0.0f};
    case MoveDirection::Right:
        return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

bool IsWithin(const GameObject* object, const GameObject& root)
{
    for (const GameObject* at = object; at != nullptr;) {
        if (at == &root)
            return true;
        const Transform* parent = at->GetTransform().Parent();
        at = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return false;
}

template <typename T> T* Enabled(GameObject& object)
{
    T* component = object.GetComponent<T>();
    return component != nullptr && component->Enabled() ? component : nullptr;
}

MoveHandler* MoveHandlerOf(GameObject& object)
{
    for (const auto& component : object.Components())
        if (auto* handler = dynamic_cast<MoveHandler*>(component.get());
            handler != nullptr && component->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

}  // namespace

FocusNavigator::FocusNavigator(World& world, EventSystem& events, PointerInput& pointers,
                               FocusRingStyle style)
    : world(&world), events(&events), pointers(&pointers), style(style)
{
    world.SetService<FocusNavigator>(this);
    // Added after the event system's hook, so the frame's pointer events are dispatched first.
    world.AddFrameHook(FramePhase::DispatchInput, [this] {
        if (this->world->Service<FocusNavigator>() == this)
            OnFrame();
    });
    candidates.reserve(kTypicalCandidates);
    reachable.reserve(kTypicalCandidates);
    BuildRing();
}

FocusNavigator::~FocusNavigator()
{
    if (GameObject* root = ringRoot.Get())
        world->Destroy(*root);
    if (world->Service<FocusNavigator>() == this)
        world->SetService<FocusNavigator>(nullptr);
}

bool FocusNavigator::RingShown() const
{
    const GameObject* ring = ringObject.Get();
    return ring != nullptr && ring->ActiveSelf();
}

std::optional<Rect> FocusNavigator::RingRect() const
{
    if (!RingShown() || !ringRect)
        return std::nullopt;
    return ringRect->ScreenRect();
}

void FocusNavigator::BuildRing()
{
    GameObject& root = world->CreateObject("Focus ring");
    world->DontDestroyOnLoad(root);
    root.AddComponent<RectTransform>().raycastTarget = false;
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    ringRoot = Handle<GameObject>(root);

    GameObject& ring = GameObject::Create("Ring", &root.GetTransform());
    RectTransform& rect = ring.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.raycastTarget = false;
    Image& image = ring.AddComponent<Image>();
    image.color = style.color;
    image.ringThickness = style.thickness;
    ring.SetActive(false);
    ringObject = Handle<GameObject>(ring);
    ringRect = Handle<RectTransform>(rect);
    ringImage = Handle<Image>(image);
}

void FocusNavigator::OnFrame()
{
    // A finger or the mouse takes over: the ring goes until the keys come back.
    if (!pointers->FrameEvents().empty())
        keysInUse = false;
    ReadKeys();
    ReadPad();
    // A hidden ring costs nothing: the focus is put right at the next key.
    if (keysInUse)
        Resolve();
    PlaceRing();
}

void FocusNavigator::ReadKeys()
{
    const KeyboardInput* keys = world->Service<KeyboardInput>();
    if (keys == nullptr)
        return;
    for (const KeyEvent& event : keys->FrameEvents()) {
        bool down = event.action == KeyAction::Down;
        switch (event.key) {
        case Key::Enter:
            down ? PressDown(kEnter) : PressUp(kEnter);
            break;
        case Key::ArrowUp:
            if (!down) {
                PressUp(kArrowUp);
                break;
            }
            Resolve();
            if (!focused && surfacePoint)
                PressDown(kArrowUp);
            else
                Move(MoveDirection::Up);
            break;
        case Key::ArrowDown:
            if (down)
                Move(MoveDirection::Down);
            break;
        case Key::ArrowLeft:
            if (down)
                Move(MoveDirection::Left);
            break;
        case Key::ArrowRight:
            if (down)
                Move(MoveDirection::Right);
            break;
        case Key::Backspace:
            if (down)
                Back();
            break;
        case Key::Space:
        case Key::Escape:
            break;
        }
    }
}

void FocusNavigator::ReadPad()
{
    const GamepadInput* pad = world->Service<GamepadInput>();
    if (pad == nullptr)
        return;
    // A button held on two controllers is one press: the queue's own view decides.
    if (pad->GetButtonDown(PadButton::A))
        PressDown(kPadA);
    if (pad->GetButtonUp(PadButton::A))
        PressUp(kPadA);
    if (pad->GetButtonDown(PadButton::B))
        Back();
    if (pad->GetButtonDown(PadButton::DpadUp))
        Move(MoveDirection::Up);
    if (pad->GetButtonDown(PadButton::DpadDown))
        Move(MoveDirection::Down);
    if (pad->GetButtonDown(PadButton::DpadLeft))
        Move(MoveDirection::Left);
    if (pad->GetButtonDown(PadButton::DpadRight))
        Move(MoveDirection::Right);
}

void FocusNavigator::GatherReachable()
{
    candidates.clear();
    reachable.clear();
    surfacePoint.reset();
    adClose.reset();
    const MobileAds* ads = world->Service<MobileAds>();
    if (ads != nullptr && ads->CoversScreen()) {
        const AdOverlayScreen* overlay = world->Service<AdOverlayScreen>();
        if (overlay != nullptr && overlay->Shown() && overlay->Shown()->canClose) {
            const ScreenRect& close = overlay->Shown()->closeButton;
            adClose = Rect{close.min, close.min + close.size};
        }
        return;
    }
    // Pointers first, raycasts after: a raycast refreshes the canvases' lists.
    KeyPressSurface* surface = nullptr;
    RectTransform* surfaceRect = nullptr;
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        if (&canvas->GetGameObject() == ringRoot.Get())
            continue;
        canvas->Refresh();
        for (const Canvas::Element& element : canvas->Elements()) {
            GameObject& object = *element.object;
            if (KeyPressSurface* press = Enabled<KeyPressSurface>(object)) {
                surface = press;
                surfaceRect = element.rect;
            }
            Button* button = Enabled<Button>(object);
            bool isButton = button != nullptr && button->IsInteractable();
            if (!isButton && MoveHandlerOf(object) == nullptr)
                continue;
            FocusHint* hint = Enabled<FocusHint>(object);
            if (!element.state.interactable || (hint != nullptr && hint->skip))
                continue;
            candidates.push_back({&object, element.rect, hint, isButton, element.screenRect});
        }
    }
    for (const Candidate& candidate : candidates)
        if (IsReachable(candidate))
            reachable.push_back(candidate);
    if (surface != nullptr) {
        Rect area = surfaceRect->ScreenRect();
        glm::vec2 point = area.min + area.Size() * surface->pressPoint;
        if (IsWithin(events->RaycastTop(point), surface->GetGameObject()))
            surfacePoint = point;
    }
}

bool FocusNavigator::IsReachable(const Candidate& candidate) const
{
    GameObject* top = events->RaycastTop(candidate.screen.Center());
    if (candidate.button)
        return EventSystem::FindHandler(top, PointerEventKind::Click) == candidate.object;
    return IsWithin(top, *candidate.object);
}

const FocusNavigator::Candidate* FocusNavigator::Find(const GameObject* object) const
{
    if (object == nullptr)
        return nullptr;
    for (const Candidate& candidate : reachable)
        if (candidate.object == object)
            return &candidate;
    return nullptr;
}

void FocusNavigator::Resolve()
{
    GatherReachable();
    if (const Candidate* still = Find(focused.Get())) {
        lastFocusCentre = still->screen.Center();
        return;
    }
    bool hadFocus = static_cast<bool>(focused);
    if (surfacePoint) {
        // The play is open: the keys fire again.
        if (hadFocus)
            SetFocus(nullptr);
        return;
    }
    SetFocus(ChooseDefault(lastFocusCentre));
}

const FocusNavigator::Candidate* FocusNavigator::ChooseDefault(std::optional<glm::vec2> near) const
{
    for (const Candidate& candidate : reachable)
        if (candidate.hint != nullptr && candidate.hint->first)
            return &candidate;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& candidate : reachable) {
        glm::vec2 centre = candidate.screen.Center();
        // Without a place to be near, the top one, then the leftmost of a row.
        float score = near ? glm::length(centre - *near) : centre.y * 1.0e4f + centre.x;
        if (score < bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    return best;
}

const FocusNavigator::Candidate* FocusNavigator::Ahead(glm::vec2 from, MoveDirection direction,
                                                       const GameObject* skip) const
{
    glm::vec2 unit = Unit(direction);
    const Candidate* best = nullptr;
    float bestScore = 0.0f;
    for (const Candidate& candidate : reachable) {
        if (candidate.object == skip)
            continue;
        glm::vec2 offset = candidate.screen.Center() - from;
        float ahead = glm::dot(offset, unit);
        float aside = std::abs(unit.x * offset.y - unit.y * offset.x);
        if (ahead < kAheadPixels || aside > kMaxAsidePerAhead * ahead)
            continue;
        float score = ahead / glm::dot(offset, offset);
        if (score > bestScore) {
            bestScore = score;
            best = &candidate;
        }
    }
    return best;
}

void FocusNavigator::SetFocus(const Candidate* candidate)
{
    focused = Handle<GameObject>(candidate != nullptr ? candidate->object : nullptr);
    if (candidate != nullptr)
        lastFocusCentre = candidate->screen.Center();
}

void FocusNavigator::Move(MoveDirection direction)
{
    bool ringWasShown = keysInUse && focused;
    keysInUse = true;
    Resolve();
    if (!ringWasShown && focused)
        return;
    if (pressingButton)
        CancelPress();
    const Candidate* current = Find(focused.Get());
    if (current != nullptr)
        if (MoveHandler* handler = MoveHandlerOf(*current->object);
            handler != nullptr && handler->OnMove(direction))
            return;
    glm::vec2 from = current != nullptr ? current->screen.Center()
                     : surfacePoint     ? *surfacePoint
                                        : 0.5f * pointers->ScreenSize();
    if (const Candidate* next = Ahead(from, direction, focused.Get()))
        SetFocus(next);
    else if (current == nullptr)
        SetFocus(ChooseDefault(from));
    else if (surfacePoint)
        SetFocus(nullptr);
}

bool FocusNavigator::PressAdClose()
{
    const MobileAds* ads = world->Service<MobileAds>();
    if (ads == nullptr || !ads->CoversScreen())
        return false;
    if (AdOverlayScreen* overlay = world->Service<AdOverlayScreen>(); overlay != nullptr && adClose)
        overlay->PressClose();
    return true;
}

void FocusNavigator::PressDown(Source source)
{
    keysInUse = true;
    Resolve();
    if (PressAdClose())
        return;
    if (pressing) {
        pressSources |= source;
        return;
    }
    const Candidate* target = Find(focused.Get());
    if (target == nullptr && !surfacePoint)
        return;
    pressSources = source;
    pressing = true;
    pressingButton = target != nullptr;
    pressPoint = target != nullptr ? target->screen.Center() : *surfacePoint;
    events->Route({PointerAction::Press, kPointerId, pressPoint});
}

void FocusNavigator::PressUp(Source source)
{
    if (!pressing || (pressSources & source) == 0)
        return;
    pressSources &= ~static_cast<unsigned>(source);
    if (pressSources != 0)
        return;
    pressing = false;
    pressingButton = false;
    events->Route({PointerAction::Release, kPointerId, pressPoint});
}

void FocusNavigator::CancelPress()
{
    if (!pressing)
        return;
    pressing = false;
    pressingButton = false;
    pressSources = 0;
    events->Route({PointerAction::Release, kPointerId, kNowhere});
}

void FocusNavigator::Click(glm::vec2 point)
{
    events->Route({PointerAction::Press, kPointerId, point});
    events->Route({PointerAction::Release, kPointerId, point});
}

void FocusNavigator::Back()
{
    keysInUse = true;
    Resolve();
    if (PressAdClose())
        return;
    for (const Candidate& candidate : reachable)
        if (candidate.button && candidate.hint != nullptr && candidate.hint->back) {
            CancelPress();
            Click(candidate.screen.Center());
            return;
        }
    // Off the screen's buttons, back to the play.
    if (focused && surfacePoint)
        SetFocus(nullptr);
}

void FocusNavigator::PlaceRing()
{
    GameObject* ring = ringObject.Get();
    if (ring == nullptr || !ringRect || !ringImage)
        return;
    const Candidate* target = keysInUse ? Find(focused.Get()) : nullptr;
    if (keysInUse && adClose) {
        PlaceRingAround(*adClose, nullptr, glm::vec2(1.0f));
    } else if (target != nullptr) {
        PlaceRingAround(target->screen, target->object->GetComponent<Image>(),
                        target->rect->PixelsPerUnit());
    } else {
        if (ring->ActiveSelf())
            ring->SetActive(false);
        return;
    }
    if (!ring->ActiveSelf())
        ring->SetActive(true);
}

void FocusNavigator::PlaceRingAround(const Rect& screen, const Image* look, glm::vec2 perUnit)
{
    RectTransform& rect = *ringRect;
    Image& image = *ringImage;
    const Canvas* canvas = ringRoot->GetComponent<Canvas>();
    float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    Rect area{screen.min / scale, screen.max / scale};
    if (look != nullptr && look->shape == ImageShape::Circle) {
        // Around the circle the button shows: centred, as wide as its shorter side.
        glm::vec2 centre = area.Center();
        float radius = 0.5f * std::min(area.Width(), area.Height()) + style.margin;
        area = {centre - radius, centre + radius};
        image.shape = ImageShape::Ring;
    } else {
        area.min -= style.margin;
        area.max += style.margin;
        image.shape = ImageShape::RoundedOutline;
        float corner = 0.0f;
        if (look != nullptr && look->shape == ImageShape::RoundedRectangle) {
            corner = look->cornerRadius * 0.5f * (perUnit.x + perUnit.y) / scale;
            corner = std::min(corner, 0.5f * std::min(screen.Width(), screen.Height()) / scale);
        }
        image.cornerRadius = corner + style.margin;
    }
    if (rect.AnchoredPosition() != area.min)
        rect.SetAnchoredPosition(area.min);
    if (rect.SizeDelta() != area.Size())
        rect.SetSizeDelta(area.Size());
}

}  // namespace spinshot
