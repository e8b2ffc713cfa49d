// Frames per second the headless game simulates while the bot plays: at level 1 and at
// level 30, with the real scene, collision world, pointer path and bot.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSettings.h"
#include "tools/autoplay/AutoPlayer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace spinshot;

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
        FixedStepClock clock(1.0 / 60.0);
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
        for (auto _ : state)
            world.RunFrame();
        state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    }
    PlayerPrefs::SetStore(nullptr);
}

BENCHMARK(PlayLevel)->Arg(1)->Arg(30)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
