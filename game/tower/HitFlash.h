// The short answer of an object that was hit: a colour laid over its renderer that fades out,
// and a pop of its scale that springs back to where it rested. StageEffects plays it on the
// segment or wall a shot met and on the segments of a cleared tier; it never changes the
// material, so the colour rules of shots see nothing of it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "game/core/Singleton.h"

#include <glm/vec3.hpp>

#include <vector>

namespace spinshot {

class MeshRenderer;

class HitFlash final : public Singleton<HitFlash>
{
public:
    // Flashes that play at once; beyond it the oldest gives way to the newest.
    static constexpr std::size_t kCapacity = 64;

    struct Look
    {
        Color color{1.0f, 1.0f, 1.0f, 0.85f};  // laid over the renderer by its alpha at the start
        float flashSeconds = 0.18f;            // game seconds in which it fades to nothing
        // Across the object at the height of the pop; upright it grows half as much, so the
        // angle a segment covers stays the same.
        float popScale = 1.15f;
        float popSeconds = 0.22f;  // game seconds from the hit back to rest
    };

    // Plays the look on the object's renderer and scale, replacing what still plays on it.
    void Play(GameObject& target, const Look& look);
    // Flashes and pops still playing.
    int PlayingCount() const { return static_cast<int>(entries.size()); }
    bool IsPlaying(const GameObject& target) const;

    void Awake() override;
    void Update() override;

private:
    struct Entry
    {
        Handle<GameObject> target;
        Handle<MeshRenderer> renderer;
        glm::vec3 restScale{1.0f};
        Look look;
        float ageSeconds = 0.0f;
    };

    // Shows the entry at its age; false once it has ended and the object is back at rest.
    static bool Show(Entry& entry);
    static void Rest(Entry& entry);

    std::vector<Entry> entries;
};

}  // namespace spinshot
