// The road: how many pieces Generate lays, which points and pieces trimming hides, how Extend
// grows the road, and the alternating turns between consecutive pieces.
#include "tests/game/gameflow/GameflowScene.h"

#include <cmath>
#include <set>
#include <vector>

namespace spinshot::testing_gameflow {
namespace {

class LevelGeneratorTest : public GameflowScene
{
protected:
    void SetUp() override
    {
        GameflowScene::SetUp();
        road = &BuildRoad();
        road->Generated.AddListener([this] { ++generatedCount; });
    }

    std::set<int> HiddenPoints() const
    {
        std::set<int> hidden;
        for (std::size_t k = 0; k < road->points.size(); ++k)
            if (!road->points[k]->ActiveInHierarchy())
                hidden.insert(static_cast<int>(k));
        return hidden;
    }
    // Pieces in laying order: the parents of the "Line" points.
    std::set<int> HiddenPieces()
    {
        std::set<int> hidden;
        for (std::size_t k = 1; k < road->points.size(); k += 2)
            if (!PieceOf(static_cast<int>(k)).GetGameObject().ActiveSelf())
                hidden.insert(static_cast<int>(k / 2));
        return hidden;
    }

    int generatedCount = 0;
};

struct GenerateCase
{
    int pieces;
    int pointCount;
    std::set<int> hiddenPoints;
    std::set<int> hiddenPieces;
};

class GenerateTest : public LevelGeneratorTest, public testing::WithParamInterface<GenerateCase>
{};

TEST_P(GenerateTest, LaysPiecesHidesTheLastPointAndTrims)
{
    const GenerateCase& c = GetParam();
    road->Generate(c.pieces);

    EXPECT_EQ(road->points.size(), static_cast<std::size_t>(c.pointCount));
    EXPECT_EQ(HiddenPoints(), c.hiddenPoints);
    EXPECT_EQ(HiddenPieces(), c.hiddenPieces);
    EXPECT_EQ(generatedCount, 1);
    EXPECT_EQ(road->LastPiece(), &PieceOf(c.pointCount - 1).GetGameObject());
    for (int k = 0; k < c.pointCount; k += 2) {
        EXPECT_EQ(Point(k).name, "Playground");
        EXPECT_EQ(Point(k + 1).name, "Line");
        EXPECT_EQ(&PieceOf(k), &PieceOf(k + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GenerateTest,
                         testing::Values(GenerateCase{0, 2, {1}, {}}, GenerateCase{1, 2, {1}, {}},
                                         GenerateCase{2, 4, {3}, {}},
                                         GenerateCase{3, 6, {0, 1, 5}, {0}}));

TEST_F(LevelGeneratorTest, ExtendShowsTheOldEndAddsAPieceAndTrimsWithoutRaisingGenerated)
{
    road->Generate(3);
    road->Extend();

    EXPECT_EQ(road->points.size(), 8u);
    EXPECT_EQ(HiddenPoints(), (std::set<int>{0, 1, 2, 3, 7}));
    EXPECT_EQ(HiddenPieces(), (std::set<int>{0, 1}));
    EXPECT_EQ(road->LastPiece(), &PieceOf(7).GetGameObject());
    EXPECT_EQ(generatedCount, 1);
}

TEST_F(LevelGeneratorTest, PiecesJoinAtNextPointOnTheGroundAndTurnLeftAndRightInTurn)
{
    road->Generate(1);
    constexpr int kPieces = 400;
    for (int i = 1; i < kPieces; ++i)
        road->Extend();

    std::set<int> magnitudes;
    glm::quat previous(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 expectedStart(0.0f);
    int accumulated = 0;
    int previousTurn = 0;
    for (int piece = 0; piece < kPieces; ++piece) {
        Transform& transform = PieceOf(2 * piece);
        glm::vec3 position = transform.Position();
        ASSERT_NEAR(position.x, expectedStart.x, 1e-3f) << "piece " << piece;
        ASSERT_NEAR(position.z, expectedStart.z, 1e-3f) << "piece " << piece;
        ASSERT_EQ(transform.LocalPosition().y, 0.0f) << "piece " << piece;
        glm::vec3 next = transform.Find("NextPoint")->Position();
        expectedStart = {next.x, 0.0f, next.z};

        int turn = static_cast<int>(
            std::lround(math::YawDegrees(transform.Rotation() * glm::inverse(previous))));
        previous = transform.Rotation();
        int sign = piece % 2 == 0 ? 1 : -1;
        ASSERT_GE(turn * sign, 20) << "piece " << piece;
        ASSERT_LE(turn * sign, 69) << "piece " << piece;
        magnitudes.insert(turn * sign);
        accumulated += turn;
        // A right turn and the left turn after it leave the road within 49 degrees of the
        // heading before the pair.
        if (piece % 2 == 1) {
            ASSERT_GE(previousTurn + turn, -49) << "piece " << piece;
            ASSERT_LE(previousTurn + turn, 49) << "piece " << piece;
        }
        previousTurn = turn;
    }
    EXPECT_EQ(road->Heading(), accumulated);
    EXPECT_EQ(road->TurnSign(), 1);
    // Both ends of the range come up, so neither bound is off by one.
    EXPECT_EQ(*magnitudes.begin(), 20);
    EXPECT_EQ(*magnitudes.rbegin(), 69);
}

}  // namespace
}  // namespace spinshot::testing_gameflow
