// The tank's movement: placement on the first stage point facing its tower, standing frames
// that change nothing, and the drive 0 -> 1 -> 2 with the road extended before the next
// target is read and the tank turned to the new stage's tower.
#include "tests/game/gameflow/GameflowScene.h"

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
    EXPECT_GT(FacingTowards(2), kFacing);

    // Point 3 was the road's last point: the road grew by a piece before it was targeted.
    EXPECT_EQ(mover->pointIndex, 3);
    EXPECT_EQ(road->points.size(), 6u);
    EXPECT_TRUE(Point(3).ActiveInHierarchy());
    EXPECT_FALSE(Point(5).ActiveInHierarchy());
    EXPECT_EQ(mover->target, AtTankHeight(Point(3)));
}

}  // namespace
}  // namespace spinshot::testing_gameflow
