/*
 * Pins the loudness curve of an Envelope at chosen moments, given how long the note is held, and
 * the time at which the sound ends. Each level case runs as its own named test, and two constant
 * shapes cover a full curve and one whose attack, decay and release have no length.
 */
#include "engine/audio/Envelope.h"

#include <gtest/gtest.h>

namespace spinshot {
namespace {

struct LevelCase
{
    const char* name;
    Envelope envelope;
    float holdSeconds;
    float secondsIn;
    float level;
};

void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.name;
}

class EnvelopeLevelTest : public testing::TestWithParam<LevelCase>
{};

TEST_P(EnvelopeLevelTest, LevelAt)
{
    const LevelCase& c = GetParam();
    EXPECT_NEAR(c.envelope.LevelAt(c.secondsIn, c.holdSeconds), c.level, 1e-5f);
}

// The release falls evenly from the level at the hold's end, unlike the decay: after a 1 s hold,
// half of the 0.2 s release takes 0.5 down to 0.25 at 1.1 s.
constexpr Envelope kPluck{0.01f, 0.1f, 0.5f, 0.2f};
constexpr Envelope kOrgan{0.0f, 0.0f, 0.8f, 0.0f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, EnvelopeLevelTest,
    testing::Values(LevelCase{"BeforeTheStart", kPluck, 1.0f, -0.1f, 0.0f},
                    LevelCase{"AtTheStart", kPluck, 1.0f, 0.0f, 0.0f},
                    LevelCase{"HalfwayUpTheAttack", kPluck, 1.0f, 0.005f, 0.5f},
                    LevelCase{"TopOfTheAttack", kPluck, 1.0f, 0.01f, 1.0f},
                    // The decay falls fast first: halfway, a quarter of the fall is left.
                    LevelCase{"HalfwayDownTheDecay", kPluck, 1.0f, 0.06f, 0.625f},
                    LevelCase{"Sustained", kPluck, 1.0f, 0.5f, 0.5f},
                    LevelCase{"HalfwayThroughTheRelease", kPluck, 1.0f, 1.1f, 0.25f},
                    LevelCase{"EndOfTheRelease", kPluck, 1.0f, 1.2f, 0.0f},
                    LevelCase{"AfterTheEnd", kPluck, 1.0f, 5.0f, 0.0f},
                    // Released before the attack is done: from the level reached.
                    LevelCase{"ReleasedDuringTheAttack", kPluck, 0.005f, 0.105f, 0.25f},
                    LevelCase{"NoAttackStartsAtSustain", kOrgan, 1.0f, 0.0001f, 0.8f},
                    LevelCase{"NoReleaseStopsAtOnce", kOrgan, 1.0f, 1.0f, 0.0f}),
    [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST(EnvelopeTest, EndsAfterTheHoldAndTheRelease)
{
    // Attack and decay run inside the hold, so only the release is added: 0.3 + 0.2 = 0.5.
    EXPECT_FLOAT_EQ(kPluck.EndSeconds(0.3f), 0.5f);
    EXPECT_FLOAT_EQ(kOrgan.EndSeconds(0.3f), 0.3f);
}

}  // namespace
}  // namespace spinshot
