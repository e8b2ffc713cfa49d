// The "Celebration" recipe: confetti-like sparks shot upward in three bursts, for the
// level-complete panel. GameScene registers it; whoever spawns a copy destroys it after
// kSeconds.
#pragma once

namespace spinshot {

class World;

class CelebrationTemplate
{
public:
    static constexpr const char* kName = "Celebration";
    static constexpr int kBurstCount = 3;
    static constexpr int kParticlesPerBurst = 40;
    static constexpr float kBurstIntervalSeconds = 0.25f;
    static constexpr float kParticleSeconds = 1.6f;
    // From the spawn to the last spark's end.
    static constexpr float kSeconds =
        static_cast<float>(kBurstCount - 1) * kBurstIntervalSeconds + kParticleSeconds;

    // Registers the recipe under kName, replacing an earlier one.
    static void Register(World& world);
};

}  // namespace spinshot
