#include "game/tower/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace spinshot {

namespace {

// The pop reaches its top this share of the way through, then eases back.
constexpr float kPopPeakShare = 0.25f;
constexpr float kUprightShare = 0.5f;

// 0 at rest, 1 at the top of the pop.
float PopAt(float share)
{
    if (share < kPopPeakShare)
        return share / kPopPeakShare;
    float back = (share - kPopPeakShare) / (1.0f - kPopPeakShare);
    return (1.0f - back) * (1.0f - back);
}

}  // namespace

void HitFlash::Awake()
{
    entries.reserve(kCapacity);
}

bool HitFlash::IsPlaying(const GameObject& target) const
{
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.target.Get() == &target; });
}

void HitFlash::Play(GameObject& target, const Look& look)
{
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&](const Entry& entry) { return entry.target.Get() == &target; });
    if (same != entries.end()) {
        // The scale it rests at is the one it had before the first pop.
        same->look = look;
        same->ageSeconds = 0.0f;
        Show(*same);
        return;
    }
    if (entries.size() >= kCapacity) {
        Rest(entries.front());
        entries.erase(entries.begin());
    }
    Entry& entry = entries.emplace_back();
    entry.target = Handle<GameObject>(target);
    entry.renderer = Handle<MeshRenderer>(target.GetComponent<MeshRenderer>());
    entry.restScale = target.GetTransform().LocalScale();
    entry.look = look;
    Show(entry);
}

void HitFlash::Update()
{
    float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < entries.size();) {
        Entry& entry = entries[i];
        entry.ageSeconds += dt;
        if (Show(entry)) {
            ++i;
            continue;
        }
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool HitFlash::Show(Entry& entry)
{
    GameObject* target = entry.target.Get();
    if (target == nullptr)
        return false;
    const Look& look = entry.look;
    bool flashing = entry.ageSeconds < look.flashSeconds;
    bool popping = entry.ageSeconds < look.popSeconds;
    if (!flashing && !popping) {
        Rest(entry);
        return false;
    }
    if (MeshRenderer* renderer = entry.renderer.Get()) {
        renderer->flashColor = look.color;
        float left = flashing ? 1.0f - entry.ageSeconds / look.flashSeconds : 0.0f;
        renderer->flashColor.a = look.color.a * left * left;
    }
    float pop = popping ? (look.popScale - 1.0f) * PopAt(entry.ageSeconds / look.popSeconds) : 0.0f;
    target->GetTransform().SetLocalScale(
        entry.restScale * glm::vec3(1.0f + pop, 1.0f + kUprightShare * pop, 1.0f + pop));
    return true;
}

void HitFlash::Rest(Entry& entry)
{
    if (MeshRenderer* renderer = entry.renderer.Get())
        renderer->flashColor = Color(0.0f);
    if (GameObject* target = entry.target.Get())
        target->GetTransform().SetLocalScale(entry.restScale);
}

}  // namespace spinshot
