// Cost of one frame of the loop with many updating objects, with and without a large crowd
// of inactive objects beside them; the inactive ones should add next to nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"

#include <benchmark/benchmark.h>

namespace {

using namespace spinshot;

class Spinner final : public Component
{
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

void RunFrames(benchmark::State& state, int activeCount, int inactiveCount)
{
    FixedStepClock clock(1.0 / 60.0);
    World world(clock);
    for (int i = 0; i < activeCount; ++i)
        GameObject::Create("active").AddComponent<Spinner>();
    for (int i = 0; i < inactiveCount; ++i) {
        GameObject& object = GameObject::Create("inactive");
        object.AddComponent<Spinner>();
        object.SetActive(false);
    }
    world.RunFrame();
    for (auto _ : state)
        world.RunFrame();
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

void BM_Frame10kActive(benchmark::State& state)
{
    RunFrames(state, 10'000, 0);
}

void BM_Frame10kActive100kInactive(benchmark::State& state)
{
    RunFrames(state, 10'000, 100'000);
}

BENCHMARK(BM_Frame10kActive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kActive100kInactive)->Unit(benchmark::kMicrosecond);

}  // namespace
