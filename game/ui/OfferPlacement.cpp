#include "game/ui/OfferPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/SecondChance.h"
#include "game/tower/CreateTower.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace spinshot {

namespace {

constexpr int kBandPoints = 16;
// The undimmed band reaches this far past what the projection covers, canvas units.
constexpr float kSpotlightPad = 12.0f;

}  // namespace

void OfferPlacement::Start()
{
    offer = Handle<SecondChance>(GetGameObject().GetComponent<SecondChance>());
    controller = Handle<GameController>(GetWorld().FindObjectOfType<GameController>());
    // At once, so that the card is in its place from the offer's first frame on.
    Handle<OfferPlacement> self(this);
    if (offer)
        offer->Opened.AddListener([self] {
            if (self)
                self->Place();
        });
}

void OfferPlacement::LateUpdate()
{
    if (offer && offer->IsOffering() && CanvasSize() != placedFor)
        Place();
}

glm::vec2 OfferPlacement::CanvasSize() const
{
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return rect != nullptr ? rect->Size() : Canvas::kReferenceResolution;
}

std::optional<Rect> OfferPlacement::BandRect() const
{
    const CreateTower* tower = controller ? controller->Tower() : nullptr;
    if (!camera || tower == nullptr)
        return std::nullopt;
    const Transform& axis = tower->GetTransform();
    glm::vec3 centre = axis.Position();
    // A rising or sinking tower moves; its piece stands at the road's height.
    centre.y = (axis.Parent() != nullptr ? axis.Parent()->Position().y : 0.0f) + firingHeight;
    float radius = towerRadius;
    const std::array<const CreateTower*, 3> walls{controller->Wall1(), controller->Wall2(),
                                                 controller->Wall3()};
    for (std::size_t k = 0; k < walls.size(); ++k)
        if (walls[k] != nullptr && walls[k]->GetGameObject().ActiveInHierarchy())
            radius = std::max(radius, wallRadii[k]);
    glm::vec2 size = CanvasSize();
    Rect band{glm::vec2(std::numeric_limits<float>::max()),
              glm::vec2(std::numeric_limits<float>::lowest())};
    bool seen = false;
    for (int k = 0; k < kBandPoints; ++k) {
        float angle = glm::two_pi<float>() * static_cast<float>(k) / kBandPoints;
        for (float height : {-bandHalfHeight, bandHalfHeight}) {
            glm::vec3 point =
                centre + glm::vec3(radius * std::sin(angle), height, radius * std::cos(angle));
            glm::vec3 view = camera->WorldToViewportPoint(point);
            if (view.z <= 0.0f)
                continue;
            glm::vec2 at{view.x * size.x, (1.0f - view.y) * size.y};
            band.min = glm::min(band.min, at);
            band.max = glm::max(band.max, at);
            seen = true;
        }
    }
    if (!seen)
        return std::nullopt;
    return band;
}

void OfferPlacement::Place()
{
    glm::vec2 size = CanvasSize();
    placedFor = size;
    std::optional<Rect> band = BandRect();
    if (!band)
        return;
    Rect screen{glm::vec2(margin), size - glm::vec2(margin, margin + bottomReserve)};

    // The free parts of the screen, best first when they fit the card as well.
    const std::array<Rect, 4> parts{{
        {{screen.min.x, band->max.y + margin}, screen.max},
        {screen.min, {screen.max.x, band->min.y - margin}},
        {{band->max.x + margin, screen.min.y}, screen.max},
        {screen.min, {band->min.x - margin, screen.max.y}},
    }};
    Rect best = parts[0];
    float bestScale = -1.0f;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        glm::vec2 room = glm::max(parts[i].Size(), glm::vec2(0.0f));
        float scale = std::min({1.0f, room.x / cardSize.x, room.y / cardSize.y});
        if (scale > bestScale + 1e-4f) {
            bestScale = scale;
            best = parts[i];
        }
    }
    cardScale = std::max(bestScale, 0.0f);

    if (RectTransform* rect = card.Get()) {
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cardSize);
        rect->SetAnchoredPosition(best.Center());
        rect->GetTransform().SetLocalScale({cardScale, cardScale, 1.0f});
    }

    // Dimmed above and below the band, which stays lit across the whole screen.
    float top = std::clamp(band->min.y - kSpotlightPad, 0.0f, size.y);
    float bottom = std::clamp(band->max.y + kSpotlightPad, top, size.y);
    const std::array<Rect, 2> areas{{{{0.0f, 0.0f}, {size.x, top}}, {{0.0f, bottom}, size}}};
    for (std::size_t i = 0; i < dims.size(); ++i)
        if (RectTransform* dim = dims[i].Get())
            SetRect(*dim, areas[i]);
}

void OfferPlacement::SetRect(RectTransform& rect, const Rect& area) const
{
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(area.min);
    rect.SetSizeDelta(glm::max(area.Size(), glm::vec2(0.0f)));
}

}  // namespace spinshot
