// Base fixture of tests that need a running world: a manual clock, the World on it and an
// in-memory preference store behind PlayerPrefs. Tests build objects, then Step frames; each
// test starts with an empty HookRecorder log.
#pragma once

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "tests/common/HookRecorder.h"

#include <gtest/gtest.h>

namespace spinshot {

class WorldFixture : public testing::Test
{
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    WorldFixture() { HookRecorder::calls.clear(); }

    // Runs `frames` frames, each dtSeconds of real time long.
    void Step(int frames = 1, double dtSeconds = kFrameSeconds)
    {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dtSeconds);
            world.RunFrame();
        }
    }

    MemoryPreferenceStore store;

private:
    // Declared between the store and the world: the store is set before the world exists and
    // cleared only after the world's teardown, whose OnDestroy hooks may still save.
    struct StoreBinding
    {
        explicit StoreBinding(PreferenceStore& store) { PlayerPrefs::SetStore(&store); }
        ~StoreBinding() { PlayerPrefs::SetStore(nullptr); }
        StoreBinding(const StoreBinding&) = delete;
        StoreBinding& operator=(const StoreBinding&) = delete;
    };
    StoreBinding storeBinding{store};

protected:
    ManualClock clock;
    World world{clock};
};

}  // namespace spinshot
