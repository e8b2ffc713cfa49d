// Cost of synthesising every game sound (the 15 s music loop and the six cue effects), which
// every start of the game pays once before its first frame.
#include "game/art/GameSounds.h"

#include <benchmark/benchmark.h>

namespace {

using namespace spinshot;

void BM_SynthesizeGameSounds(benchmark::State& state)
{
    std::size_t samples = 0;
    for (auto _ : state) {
        GameSounds::NamedClips clips = GameSounds::Synthesize();
        samples = 0;
        for (const auto& [name, clip] : clips)
            samples += clip->samples.size();
        benchmark::DoNotOptimize(clips.data());
    }
    state.counters["samples"] = static_cast<double>(samples);
}

BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace
