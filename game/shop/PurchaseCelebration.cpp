#include "game/shop/PurchaseCelebration.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SoundNames.h"
#include "game/shop/BlockContent.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace spinshot {

namespace {

// Each spark's direction and reach come from a low-discrepancy sequence in two dimensions (the
// plastic number's), so that the burst looks scattered, evenly, without drawing on the game's
// random numbers.
constexpr float kTurnStep = 0.7548777f;
constexpr float kReachStep = 0.5698403f;
constexpr float kNearestReach = 0.3f;  // of reachUnits
constexpr float kWidening = 1.5f;
constexpr float kFallUnits = 90.0f;
constexpr float kFadeFrom = 0.45f;  // of the burst: sparks fade out over the rest

float EaseOut(float t)
{
    float left = 1.0f - t;
    return 1.0f - left * left * left;
}

}  // namespace

void PurchaseCelebration::Start()
{
    if (BlockContent* block = shop.Get())
        block->Bought.AddListener([self = Handle<PurchaseCelebration>(this)](int) {
            if (PurchaseCelebration* celebration = self.Get())
                celebration->Play();
        });
    Finish();
}

void PurchaseCelebration::Play()
{
    elapsed = 0.0f;
    for (const Handle<RectTransform>& spark : sparks)
        if (RectTransform* rect = spark.Get())
            rect->GetGameObject().SetActive(true);
    Pose(0.0f);
    Audio::PlayEffect(SoundNames::kStageComplete);
}

void PurchaseCelebration::Update()
{
    if (!Playing())
        return;
    elapsed += Time::UnscaledDeltaTime();
    if (elapsed >= seconds) {
        Finish();
        return;
    }
    Pose(elapsed);
}

void PurchaseCelebration::Pose(float time)
{
    if (RectTransform* rect = popped.Get()) {
        float t = popSeconds > 0.0f ? std::clamp(time / popSeconds, 0.0f, 1.0f) : 1.0f;
        float scale = 1.0f + (popScale - 1.0f) * std::sin(glm::pi<float>() * t);
        rect->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
    }
    float t = seconds > 0.0f ? std::clamp(time / seconds, 0.0f, 1.0f) : 1.0f;
    float fade = std::clamp((t - kFadeFrom) / (1.0f - kFadeFrom), 0.0f, 1.0f);
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        RectTransform* rect = sparks[i].Get();
        if (rect == nullptr)
            continue;
        float n = static_cast<float>(i);
        float angle = glm::two_pi<float>() * std::fmod(0.5f + kTurnStep * n, 1.0f);
        float share = std::fmod(0.5f + kReachStep * n, 1.0f);
        float reach = reachUnits * (kNearestReach + (1.0f - kNearestReach) * share);
        // Wider than tall, as the preview is, and falling a little as it fades.
        glm::vec2 way{kWidening * std::cos(angle), std::sin(angle)};
        glm::vec2 fall{0.0f, kFallUnits * t * t};
        rect->SetAnchoredPosition(way * reach * EaseOut(t) + fall);
        float grow = 1.0f - 0.5f * fade;
        rect->GetTransform().SetLocalScale(glm::vec3(grow, grow, 1.0f));
        if (Graphic* graphic = rect->GetGameObject().GetComponent<Graphic>())
            graphic->color.a = 1.0f - fade;
    }
}

void PurchaseCelebration::Finish()
{
    elapsed = -1.0f;
    if (RectTransform* rect = popped.Get())
        rect->GetTransform().SetLocalScale(glm::vec3(1.0f));
    for (const Handle<RectTransform>& spark : sparks)
        if (RectTransform* rect = spark.Get())
            rect->GetGameObject().SetActive(false);
}

}  // namespace spinshot
