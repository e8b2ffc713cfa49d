#include "game/ui/GiftChest.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace spinshot {

namespace {

// Shares of the opening at which each part moves.
constexpr float kPopEnd = 0.3f;
constexpr float kLidStart = 0.3f;
constexpr float kLidEnd = 0.55f;
constexpr float kBurstStart = 0.4f;
constexpr float kBurstEnd = 0.9f;
constexpr float kAmountStart = 0.5f;
constexpr float kAmountEnd = 1.0f;
constexpr float kBurstFromScale = 0.4f;
constexpr float kBurstToScale = 1.9f;

// 0 before `from`, 1 after `to`, in between a straight line.
float Phase(float t, float from, float to)
{
    return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}

float EaseOut(float x)
{
    return 1.0f - (1.0f - x) * (1.0f - x);
}

// Past 1 and back: a pop.
float EaseOutBack(float x)
{
    constexpr float kOvershoot = 1.7f;
    float y = x - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * y * y * y + kOvershoot * y * y;
}

void SetScale(Transform& transform, float scale)
{
    transform.SetLocalScale({scale, scale, 1.0f});
}

}  // namespace

void GiftChest::Awake()
{
    if (RectTransform* rect = lid.Get())
        lidHome = rect->AnchoredPosition();
    if (RectTransform* rect = amount.Get())
        amountHome = rect->AnchoredPosition();
    sparkHomes.clear();
    for (const Handle<RectTransform>& spark : sparks)
        sparkHomes.push_back(spark ? spark->AnchoredPosition() : glm::vec2(0.0f));
    if (Graphic* ring = burst.Get())
        burstAlpha = ring->color.a;
    if (Graphic* light = glow.Get())
        glowAlpha = light->color.a;
    if (GameObject* shown = badge.Get())
        shown->SetActive(false);
}

void GiftChest::Open(int coins)
{
    opening = true;
    ageSeconds = 0.0f;
    if (Text* text = amountText.Get())
        text->text = "+" + std::to_string(coins);
    if (GameObject* shown = badge.Get())
        shown->SetActive(true);
    Pose(0.0f);
}

void GiftChest::Update()
{
    if (!opening)
        return;
    float duration = std::max(openSeconds, 0.01f);
    if (ageSeconds >= duration)
        return;
    ageSeconds += Time::DeltaTime();
    Pose(std::min(ageSeconds / duration, 1.0f));
}

void GiftChest::Pose(float t)
{
    if (GameObject* shown = badge.Get())
        SetScale(shown->GetTransform(), EaseOutBack(Phase(t, 0.0f, kPopEnd)));

    float lidUp = EaseOut(Phase(t, kLidStart, kLidEnd));
    if (RectTransform* rect = lid.Get())
        rect->SetAnchoredPosition(lidHome - glm::vec2(0.0f, lidLiftUnits * lidUp));

    float burstPhase = Phase(t, kBurstStart, kBurstEnd);
    bool bursting = burstPhase > 0.0f && burstPhase < 1.0f;
    if (Graphic* ring = burst.Get()) {
        ring->SetEnabled(bursting);
        SetScale(ring->GetTransform(),
                 kBurstFromScale + (kBurstToScale - kBurstFromScale) * EaseOut(burstPhase));
        ring->color.a = burstAlpha * (1.0f - burstPhase);
    }
    if (Graphic* light = glow.Get()) {
        light->SetEnabled(lidUp > 0.0f);
        light->color.a = glowAlpha * lidUp;
    }
    for (std::size_t i = 0; i < sparks.size() && i < sparkHomes.size(); ++i) {
        RectTransform* spark = sparks[i].Get();
        if (spark == nullptr)
            continue;
        // Evenly round the upper half, from left to right over the top.
        float angle =
            3.14159265f * (static_cast<float>(i) + 0.5f) / static_cast<float>(sparks.size());
        glm::vec2 out{-std::cos(angle), -std::sin(angle)};
        spark->SetAnchoredPosition(sparkHomes[i] + out * (sparkReachUnits * EaseOut(burstPhase)));
        spark->GetGameObject().SetActive(bursting);
        SetScale(spark->GetTransform(), 1.0f - 0.6f * burstPhase);
    }

    float rise = EaseOut(Phase(t, kAmountStart, kAmountEnd));
    if (RectTransform* rect = amount.Get()) {
        rect->GetGameObject().SetActive(rise > 0.0f);
        rect->SetAnchoredPosition(amountHome - glm::vec2(0.0f, amountRiseUnits * (1.0f - rise)));
        SetScale(rect->GetTransform(), 0.5f + 0.5f * rise);
    }
}

}  // namespace spinshot
