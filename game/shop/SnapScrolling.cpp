#include "game/shop/SnapScrolling.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spinshot {

namespace {

float Smooth(float from, float to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    float weight = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * weight;
}

}  // namespace

void SnapScrolling::SetDragging(bool value)
{
    dragging = value;
    if (value)
        stepTarget = -1;
    if (value)
        if (ScrollView* view = scrollView.Get())
            view->inertia = true;
}

bool SnapScrolling::Step(int delta)
{
    int from = stepTarget >= 0 ? stepTarget : selectedIndex;
    int to = from + delta;
    if (dragging || cards.empty() || to < 0 || to >= static_cast<int>(cards.size()))
        return false;
    stepTarget = to;
    // A coasting content would outrun the glide.
    if (ScrollView* view = scrollView.Get())
        view->StopMovement();
    return true;
}

void SnapScrolling::SetSelectedIndex(int value)
{
    selectedIndex = value;
    selectionChanged.Invoke();
}

void SnapScrolling::Start()
{
    content = Handle<RectTransform>(GetGameObject().GetComponent<RectTransform>());
    cards.clear();
    snapPositions.clear();
    cardScales.clear();
    if (!cardTemplate.IsSet()) {
        Log::Warning("carousel '{}' has no card template: it shows no cards", GetGameObject().name);
        return;
    }
    // Cards step by the template's own width, whatever size they are given.
    float step = 0.0f;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        GameObject& card = GetWorld().Instantiate(cardTemplate, &GetTransform());
        RectTransform* rect = card.GetComponent<RectTransform>();
        if (rect == nullptr) {
            Log::Warning("carousel '{}': card template '{}' has no rect", GetGameObject().name,
                         cardTemplate.Name());
            GetWorld().Destroy(card);
            break;
        }
        if (i == 0)
            step = rect->Size().x + spacing;
        rect->SetSizeDelta(cardSize);
        if (i > 0) {
            const RectTransform* previous = cards.back()->GetComponent<RectTransform>();
            rect->SetAnchoredPosition(
                {previous->AnchoredPosition().x + step, rect->AnchoredPosition().y});
        }
        cards.emplace_back(&card);
        snapPositions.push_back(-rect->AnchoredPosition());
        cardScales.emplace_back(card.GetTransform().LocalScale());
        if (RawImage* picture = card.GetComponentInChildren<RawImage>())
            picture->texture = pictures[i];
    }
}

void SnapScrolling::FixedUpdate()
{
    RectTransform* rect = content.Get();
    ScrollView* view = scrollView.Get();
    // An empty carousel has nothing to select or snap to.
    if (rect == nullptr || view == nullptr || cards.empty())
        return;
    float t = Time::FixedDeltaTime() * 10.0f;
    float x = rect->AnchoredPosition().x;
    if ((x >= snapPositions.front().x || x <= snapPositions.back().x) && !dragging)
        view->inertia = false;

    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        float distance = std::abs(x - snapPositions[i].x);
        if (distance < nearest) {
            SetSelectedIndex(static_cast<int>(i));
            nearest = distance;
        }
        // A distance of 0 divides to infinity, which the clamp turns into the upper bound.
        float target = std::clamp(scaleFactor * spacing / distance, 1.0f, 1.5f) + 0.1f;
        glm::vec2& scale = cardScales[i];
        scale = {Smooth(scale.x, target, t), Smooth(scale.y, target, t)};
        if (GameObject* card = cards[i].Get())
            card->GetTransform().SetLocalScale({scale.x, scale.y, 1.0f});
    }

    // A step's card is the selection from the start of its glide; once it is the nearest card,
    // the usual snap takes over.
    if (stepTarget >= 0) {
        if (stepTarget == selectedIndex)
            stepTarget = -1;
        else
            SetSelectedIndex(stepTarget);
    }

    float speed = std::abs(view->Velocity().x);
    if (speed < kSnapSpeed && !dragging)
        view->inertia = false;
    if (speed > kSnapSpeed || dragging)
        return;
    contentPosition = {Smooth(x, snapPositions[static_cast<std::size_t>(selectedIndex)].x, t),
                       rect->AnchoredPosition().y};
    rect->SetAnchoredPosition(contentPosition);
}

}  // namespace spinshot
