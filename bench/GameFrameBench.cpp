// How fast the headless game plays while the bot plays it, from level 1 to level 500, with the
// real scene, collision world, pointer path and bot: game seconds per wall second, and the heap
// allocations of a steady frame (one that loads no scene) once the level has started and the
// bot has looked around.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "tools/autoplay/AutoPlayer.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace spinshot;

constexpr double kFrameSeconds = 1.0 / 60.0;
// The drive to the first stage and the tower's rise, which build and place the stage.
constexpr int kWarmUpFrames = 600;

void PlayLevel(benchmark::State& state)
{
    auto level = static_cast<int>(state.range(0));
    Result<GameSettings> settings =
        GameSettings::Load(std::string(SPINSHOT_CONTENT_DIR) + "/" + GameSettings::kFileName);
    if (!settings.Ok()) {
        state.SkipWithError(settings.Error().c_str());
        return;
    }
    MemoryPreferenceStore store;
    store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
    PlayerPrefs::SetStore(&store);
    Random::Seed(7);
    {
        FixedStepClock clock(kFrameSeconds);
        World world(clock);
        PhysicsSystem physics(world);
        PointerInput pointers(world);
        EventSystem events(world, pointers);
        AutoPlayerSettings botSettings;
        botSettings.projectileSpeed = settings.Value().shot.speedUnitsPerSecond;
        botSettings.tapPoint = pointers.ScreenSize() * glm::vec2(0.5f, 0.6f);
        AutoPlayer bot(world, pointers, botSettings);
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        for (int frame = 0; frame < kWarmUpFrames; ++frame)
            world.RunFrame();
        // A frame that loads the next level's scene builds it, which allocates; the others
        // are the steady frames.
        std::uint64_t steadyAllocations = 0;
        int steadyFrames = 0;
        int allocatingFrames = 0;
        std::chrono::steady_clock::duration steadyTime{};
        for (auto _ : state) {
            int loads = world.SceneLoadCount();
            std::uint64_t before = AllocationCounter::Allocations();
            auto started = std::chrono::steady_clock::now();
            world.RunFrame();
            if (world.SceneLoadCount() != loads)
                continue;
            steadyTime += std::chrono::steady_clock::now() - started;
            std::uint64_t made = AllocationCounter::Allocations() - before;
            steadyAllocations += made;
            allocatingFrames += made != 0 ? 1 : 0;
            ++steadyFrames;
        }
        auto frames = static_cast<double>(state.iterations());
        state.counters["game s per s"] =
            benchmark::Counter(frames * kFrameSeconds, benchmark::Counter::kIsRate);
        state.counters["allocs/frame"] =
            steadyFrames > 0 ? static_cast<double>(steadyAllocations) / steadyFrames : 0.0;
        state.counters["allocating frames"] = allocatingFrames;
        state.counters["steady us/frame"] =
            steadyFrames > 0
                ? std::chrono::duration<double, std::micro>(steadyTime).count() / steadyFrames
                : 0.0;
    }
    PlayerPrefs::SetStore(nullptr);
}

BENCHMARK(PlayLevel)->Arg(1)->Arg(30)->Arg(100)->Arg(500)->Iterations(3000)->Unit(
    benchmark::kMicrosecond);

}  // namespace
