// The bot's way to find the scene's parts each frame without searching every object every
// frame: a part found stays found while it lives in the same scene; a part not found is looked
// for again two seconds of frames later, in case the scene builds it late. A search costs a
// look at every object, and tall towers have thousands.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

#include <unordered_map>

namespace spinshot {

class SceneLookup
{
public:
    static constexpr long long kRetryFrames = 120;

    explicit SceneLookup(World& world) : world(&world) {}

    // What World::FindObjectOfType finds, read from the last search when it can be trusted.
    template <typename T> T* Find()
    {
        Entry& entry = entries[Key<T>()];
        long long frame = Time::FrameCount();
        bool fresh = entry.sceneLoad == world->SceneLoadCount();
        if (fresh) {
            if (Component* found = entry.found.Get()) {
                if (found->GetGameObject().ActiveInHierarchy())
                    return static_cast<T*>(found);
            } else if (entry.found.WasSet()) {
                fresh = false;
            }
            if (fresh && frame - entry.searchedFrame < kRetryFrames)
                return nullptr;
        }
        T* found = world->FindObjectOfType<T>();
        entry.found = Handle<Component>(found);
        entry.sceneLoad = world->SceneLoadCount();
        entry.searchedFrame = frame;
        return found;
    }

private:
    struct Entry
    {
        Handle<Component> found;
        int sceneLoad = -1;
        long long searchedFrame = 0;
    };
    // One address per type, without RTTI.
    template <typename T> static const void* Key()
    {
        static const char key = 0;
        return &key;
    }

    World* world;
    std::unordered_map<const void*, Entry> entries;
};

}  // namespace spinshot
