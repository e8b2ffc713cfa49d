// The tank's movement: placement on the first stage point facing its tower, standing frames
// that change nothing, the drive 0 -> 1 -> 2 with the road extended before the next target is
// read, and the smooth turn to the new stage's tower after it stops.
#include "tests/game/gameflow/GameflowScene.h"

#include <algorithm>
#include <cmath>

namespace spinshot::testing_gameflow {
namespace {

constexpr float kFacing = 0.9999f;  // cosine of well under one degree

class MovePlayerTest : public GameflowScene
{};

class MovePlayerStartTest : public MovePlayerTest, public testing::WithParamInterface<int>
{};

TEST_P(MovePlayerStartTest, PlacesTheTankOnPointZeroFacingItsTowerAndTargetsPointOne)
{
    const int startPieces = GetParam();
    BuildGame(5, startPieces);
    Step();

    EXPECT_EQ(mover->GetTransform().Position(), AtTankHeight(Point(0)));
    EXPECT_GT(FacingTowards(0), kFacing);
    EXPECT_EQ(mover->moveState, MoveState::Standing);
    EXPECT_EQ(mover->pointIndex, 1);
    EXPECT_EQ(mover->target, AtTankHeight(Point(1)));
    EXPECT_EQ(controller->Tower(), &TowerOfPiece(0));
    // One piece leaves point 1 as the road's last point, so the road grows at once.
    EXPECT_EQ(road->points.size(), 4u);
    EXPECT_TRUE(Point(1).ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(StartPieces, MovePlayerStartTest, testing::Values(1, 2));

TEST_F(MovePlayerTest, StandingFramesChangeNothing)
{
    BuildGame(5);
    Step();
    const glm::vec3 position = mover->GetTransform().Position();
    const glm::quat rotation = mover->GetTransform().Rotation();
    ASSERT_NE(mover->target, position);

    Step(120);
    EXPECT_EQ(mover->GetTransform().Position(), position);
    EXPECT_EQ(mover->GetTransform().Rotation(), rotation);
    EXPECT_EQ(mover->pointIndex, 1);
    EXPECT_FALSE(mover->tankAnimation->GetBool("isRun"));
}

TEST_F(MovePlayerTest, DrivesThroughTheLinePointAndStopsAtTheNextStageFacingItsTower)
{
    BuildGame(5);
    Step();
    ClearStage();
    ASSERT_EQ(mover->moveState, MoveState::Driving);
    EXPECT_TRUE(mover->tankAnimation->GetBool("isRun"));

    bool passedLinePoint = false;
    for (int frame = 0; frame < 2000 && mover->moveState == MoveState::Driving; ++frame) {
        Step();
        if (mover->pointIndex == 2 && !passedLinePoint) {
            passedLinePoint = true;
            EXPECT_EQ(mover->GetTransform().Position(), AtTankHeight(Point(1)));
            EXPECT_EQ(mover->moveState, MoveState::Driving) << "a Line point is driven through";
            EXPECT_EQ(controller->Tower(), &TowerOfPiece(0));
        }
    }
    ASSERT_TRUE(passedLinePoint);
    ASSERT_EQ(mover->moveState, MoveState::Standing);
    EXPECT_EQ(mover->GetTransform().Position(), AtTankHeight(Point(2)));
    EXPECT_FALSE(mover->tankAnimation->GetBool("isRun"));
    EXPECT_EQ(controller->Tower(), &TowerOfPiece(2));
    EXPECT_TRUE(mover->IsTurning()) << "the tank drove in facing away from the tower";
    Step(60);
    EXPECT_FALSE(mover->IsTurning());
    EXPECT_GT(FacingTowards(2), kFacing);

    // Point 3 was the road's last point: the road grew by a piece before it was targeted.
    EXPECT_EQ(mover->pointIndex, 3);
    EXPECT_EQ(road->points.size(), 6u);
    EXPECT_TRUE(Point(3).ActiveInHierarchy());
    EXPECT_FALSE(Point(5).ActiveInHierarchy());
    EXPECT_EQ(mover->target, AtTankHeight(Point(3)));
}

// The turn to the tower after a stop takes several frames, each turning the tank by no more
// than the eased turn's peak rate, about its own axis, and ends facing the tower in the time
// the turn rate gives it; the tank stands meanwhile.
TEST_F(MovePlayerTest, TurnsSmoothlyToFaceTheTowerAfterStopping)
{
    BuildGame(5);
    Step();
    mover->turnDegreesPerSecond = 90.0f;
    ClearStage();
    ASSERT_TRUE(DriveUntilStanding());
    ASSERT_TRUE(mover->IsTurning());
    const glm::vec3 stop = mover->GetTransform().Position();
    const float startCosine = FacingTowards(2);
    const float turnDegrees = glm::degrees(std::acos(std::clamp(startCosine, -1.0f, 1.0f)));
    ASSERT_GT(turnDegrees, 10.0f) << "the test layout makes the tank turn on arrival";

    // Smoothstep's steepest rate is 1.5 times its average.
    const float mostPerFrame =
        1.5f * mover->turnDegreesPerSecond * static_cast<float>(kFrameSeconds);
    int turningFrames = 0;
    float lastCosine = startCosine;
    glm::quat before = mover->GetTransform().Rotation();
    while (mover->IsTurning() && turningFrames < 600) {
        Step();
        ++turningFrames;
        glm::quat now = mover->GetTransform().Rotation();
        float step =
            glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(before, now)))));
        EXPECT_LE(step, mostPerFrame + 0.05f) << "frame " << turningFrames;
        EXPECT_NEAR(glm::length(now * math::kUp - math::kUp), 0.0f, 1e-4f)
            << "the tank turns about the vertical only";
        EXPECT_GE(FacingTowards(2), lastCosine - 1e-5f) << "the turn never swings back";
        EXPECT_EQ(mover->GetTransform().Position(), stop);
        EXPECT_EQ(mover->moveState, MoveState::Standing);
        lastCosine = FacingTowards(2);
        before = now;
    }
    EXPECT_FALSE(mover->IsTurning());
    EXPECT_GT(FacingTowards(2), kFacing);
    const int expectedFrames =
        static_cast<int>(turnDegrees / mover->turnDegreesPerSecond / kFrameSeconds);
    EXPECT_GE(turningFrames, expectedFrames - 2) << "the turn is not a snap";
    EXPECT_LE(turningFrames, expectedFrames + 2);
}

}  // namespace
}  // namespace spinshot::testing_gameflow
