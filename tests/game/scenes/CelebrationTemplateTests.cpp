#include "game/scenes/CelebrationTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "tests/common/WorldFixture.h"

#include <cmath>

namespace spinshot {
namespace {

constexpr double kTick = 1.0 / 16.0;

class CelebrationTemplateTest : public WorldFixture
{
protected:
    CelebrationTemplateTest()
    {
        CelebrationTemplate::Register(world);
        Step();
    }
};

TEST_F(CelebrationTemplateTest, ThreeBurstsRiseThenAllSparksAreGoneByItsEnd)
{
    constexpr glm::vec3 kAt{0.0f, 1.0f, 0.0f};
    Log::StartCapture();
    GameObject& copy = world.Instantiate(world.GetTemplate(CelebrationTemplate::kName), kAt,
                                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const ParticleSystem& sparks = *copy.GetComponent<ParticleSystem>();

    Step(1, kTick);
    ASSERT_EQ(sparks.ParticleCount(), CelebrationTemplate::kParticlesPerBurst);
    for (const Particle& spark : sparks.Particles())
        EXPECT_GT(spark.position.y, kAt.y);

    Step(8, kTick);  // 0.5625 s: every burst is out and none has ended
    EXPECT_EQ(sparks.ParticleCount(),
              CelebrationTemplate::kBurstCount * CelebrationTemplate::kParticlesPerBurst);

    // The last burst's sparks end kSeconds after the spawn, on the frame that reaches it.
    int ticks = static_cast<int>(std::ceil(CelebrationTemplate::kSeconds / kTick));
    Step(ticks - 9 - 1, kTick);
    EXPECT_GT(sparks.ParticleCount(), 0);
    Step(1, kTick);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    EXPECT_TRUE(Log::Captured().empty()) << "no spark was dropped";
    Log::StopCapture();
}

}  // namespace
}  // namespace spinshot
