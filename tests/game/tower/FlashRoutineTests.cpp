/*
 * Checks the timing of a routine that swaps a renderer between two materials, and that it picks up
 * material changes while running. The fixture builds one object holding the renderer and a host
 * component; StartBlinking creates the routine from the host's fields and starts it on that host,
 * after which Step moves time on.
 */
#include "game/tower/FlashRoutine.h"

#include "tests/game/tower/TowerScene.h"

namespace spinshot::test {
namespace {

// Keeps the routine and both materials as a segment or a wall does.
class BlinkHost final : public Component
{
public:
    // The routine follows later changes to these two fields, so they have to outlive it; keeping
    // them beside it on the same component ensures that.
    MaterialRef flash;
    MaterialRef normal;
    Routine routine;
};

class FlashRoutineTest : public TowerScene
{
protected:
    FlashRoutineTest()
    {
        GameObject& object = world.CreateObject("Blinker");
        renderer = &object.AddComponent<MeshRenderer>();
        host = &object.AddComponent<BlinkHost>();
        host->flash = failMaterial;
        host->normal = paintMaterial;
    }
    void StartBlinking()
    {
        host->routine = FlashRoutine(host->flash, host->normal, Handle<MeshRenderer>(renderer));
        host->StartRoutine(host->routine);
    }

    MaterialRef failMaterial = MakeMaterial("fail", Color(1.0f, 0.0f, 0.0f, 1.0f));
    MaterialRef paintMaterial = MakeMaterial("paint", Color(0.0f, 0.0f, 1.0f, 1.0f));
    MeshRenderer* renderer = nullptr;
    BlinkHost* host = nullptr;
};

TEST_F(FlashRoutineTest, ShowsFailAtOnceThenAlternatesEveryFifthOfASecond)
{
    StartBlinking();
    EXPECT_EQ(renderer->material, failMaterial) << "in the same frame";
    // Frame k ends at k/60 s: 12 frames are 0.2 s.
    const struct
    {
        // Frames count from the start of blinking. The pairs 11 and 12, 23 and 24, and 35 and 36
        // sit on either side of a switch, so one that is a frame early or late fails.
        int frame;
        bool fail;
    } timeline[] = {{1, true},  {11, true}, {12, false}, {23, false},
                    {24, true}, {35, true}, {36, false}, {48, true}};
    int at = 0;
    for (const auto& point : timeline) {
        // Steps only the difference from the previous point, such as 10 frames from 1 to 11.
        Step(point.frame - at);
        at = point.frame;
        EXPECT_EQ(renderer->material, point.fail ? failMaterial : paintMaterial)
            << "frame " << point.frame;
    }
}

TEST_F(FlashRoutineTest, ReadsTheOwnersMaterialsAtEveryStep)
{
    StartBlinking();
    MaterialRef repainted = MakeMaterial("repainted", Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Replaced before the first switch at frame 12, so that switch must already show the new
    // material.
    host->normal = repainted;
    Step(12);
    EXPECT_EQ(renderer->material, repainted);
    MaterialRef otherFail = MakeMaterial("otherFail", Color(1.0f, 1.0f, 0.0f, 1.0f));
    // Set while the normal material is showing, so it appears only at the next switch, at frame
    // 24.
    host->flash = otherFail;
    Step(12);
    EXPECT_EQ(renderer->material, otherFail);
}

}  // namespace
}  // namespace spinshot::test
