/*
 * Checks that one colour theme is chosen when the scene starts and copied into five shared
 * materials. AddColors creates the component with its themes and the fixture's materials, a Step
 * lets it start, and ExpectTheme compares each material with the chosen kit. The random generator
 * is shared state, so a test that predicts the choice must seed it again just before the component
 * draws.
 */
#include "game/tower/ChangeColor.h"

#include "engine/core/Log.h"
#include "tests/game/tower/TowerScene.h"

namespace spinshot::test {
namespace {

// The shade in red tells themes apart and the green value tells the slots apart, so both a wrong
// theme and two swapped materials fail the comparison.
ChangeColor::ColorKit Theme(float shade)
{
    ChangeColor::ColorKit kit;
    kit.sigment = Color(shade, 0.1f, 0.0f, 1.0f);
    kit.smallSigment = Color(shade, 0.2f, 0.0f, 1.0f);
    kit.wall = Color(shade, 0.3f, 0.0f, 1.0f);
    kit.ground = Color(shade, 0.4f, 0.0f, 1.0f);
    kit.backgroundUp = Color(shade, 0.5f, 0.0f, 1.0f);
    kit.backgroundDown = Color(shade, 0.6f, 0.0f, 0.5f);
    return kit;
}

class ChangeColorTest : public TowerScene
{
protected:
    ChangeColor& AddColors(std::vector<ChangeColor::ColorKit> themes)
    {
        // Holds back Awake until the themes and materials are assigned, as the component is added
        // before it has any of them.
        world.BeginDeferAwake();
        ChangeColor& colors = world.CreateObject("Colors").AddComponent<ChangeColor>();
        colors.themes = std::move(themes);
        colors.segmentMaterial = segment;
        colors.smallSegmentMaterial = smallSegment;
        colors.wallMaterial = wall;
        colors.groundMaterial = ground;
        colors.backgroundMaterial = background;
        world.EndDeferAwake();
        return colors;
    }
    void ExpectTheme(const ChangeColor::ColorKit& kit) const
    {
        EXPECT_EQ(segment->GetColor(), kit.sigment);
        EXPECT_EQ(smallSegment->GetColor(), kit.smallSigment);
        EXPECT_EQ(wall->GetColor(), kit.wall);
        EXPECT_EQ(ground->GetColor(), kit.ground);
        EXPECT_EQ(background->GetColor("_Color"), kit.backgroundUp);
        EXPECT_EQ(background->GetColor("_Color2"), kit.backgroundDown);
    }

    // Must stay declared above the materials: members are initialised in declaration order, and
    // each material reads this colour.
    Color untouched{0.7f, 0.7f, 0.7f, 1.0f};
    MaterialRef segment = MakeMaterial("segment", untouched);
    MaterialRef smallSegment = MakeMaterial("smallSegment", untouched);
    MaterialRef wall = MakeMaterial("wall", untouched);
    MaterialRef ground = MakeMaterial("ground", untouched);
    MaterialRef background = MakeMaterial("background", untouched, "Gradient");
};

TEST_F(ChangeColorTest, SingleThemeIsAppliedToAllMaterialsAtSceneStart)
{
    Random::Seed(3);
    ChangeColor& colors = AddColors({Theme(0.25f)});
    EXPECT_EQ(segment->GetColor(), untouched) << "nothing changes before the scene starts";
    Step(1);
    EXPECT_EQ(colors.ChosenTheme(), 0);
    ExpectTheme(Theme(0.25f));
}

TEST_F(ChangeColorTest, PicksTheDrawnThemeOfSeveral)
{
    std::vector<ChangeColor::ColorKit> themes = {Theme(0.1f), Theme(0.4f), Theme(0.8f)};
    Random::Seed(9);
    // Makes the same draw the component is expected to make, giving 0, 1 or 2. Seeding again with
    // 9 rewinds the sequence, so an additional draw before the choice would break the prediction.
    int expected = Random::Range(0, 3);
    Random::Seed(9);
    ChangeColor& colors = AddColors(themes);
    Step(1);
    ASSERT_EQ(colors.ChosenTheme(), expected);
    ExpectTheme(themes[static_cast<std::size_t>(expected)]);
}

TEST_F(ChangeColorTest, EmptyThemeListLogsAndLeavesTheMaterials)
{
    // Gives the second gradient colour a known value, so that the later comparison can show it was
    // left alone.
    background->SetColor("_Color2", untouched);
    Log::StartCapture();
    ChangeColor& colors = AddColors({});
    // Three frames instead of one, so that a message repeated every frame would raise the count
    // above 1.
    Step(3);
    EXPECT_EQ(colors.ChosenTheme(), -1);
    EXPECT_EQ(segment->GetColor(), untouched);
    EXPECT_EQ(background->GetColor("_Color2"), untouched);
    std::size_t messages = 0;
    for (const LogEntry& entry : Log::Captured())
        if (entry.text.find("theme list is empty") != std::string::npos)
            ++messages;
    EXPECT_EQ(messages, 1u);
    Log::StopCapture();
}

}  // namespace
}  // namespace spinshot::test
