#include "game/scenes/CelebrationTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/EffectSettings.h"
#include "game/tower/ChangeColor.h"
#include "game/ui/Confetti.h"
#include "tests/common/WorldFixture.h"

#include <algorithm>
#include <cmath>

namespace spinshot {
namespace {

constexpr double kTick = 1.0 / 60.0;
constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

class CelebrationTemplateTest : public WorldFixture
{
protected:
    CelebrationTemplateTest()
    {
        input.SetScreenSize(kScreen);
        ChangeColor& theme = world.CreateObject("ChangeColor").AddComponent<ChangeColor>();
        theme.segmentMaterial = MakeMaterial("Sigment", kSigment);
        theme.smallSegmentMaterial = MakeMaterial("SmallSigment", kSmallSigment);
        settings.colors = {Color(1.0f), Color(1.0f, 0.8f, 0.3f, 1.0f)};
        settings.pieceCount = 40;
        settings.seconds = 2.5f;
        CelebrationTemplate::Register(world, settings);
        world.CreateObject("GameScreen").AddComponent<Canvas>();
        Step();
    }

    static constexpr Color kSigment{0.94f, 0.28f, 0.44f, 1.0f};
    static constexpr Color kSmallSigment{1.0f, 0.82f, 0.4f, 1.0f};
    PointerInput input{world};
    CelebrationSettings settings;
};

TEST_F(CelebrationTemplateTest, ConfettiInTheThemesColoursIsDrawnOverTheGameAndTakesNoPresses)
{
    GameObject& copy = world.Instantiate(world.GetTemplate(CelebrationTemplate::kName));
    Step();

    const std::vector<Canvas*>& order = Canvas::InDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(&order.back()->GetGameObject(), &copy) << "drawn after the game's canvas";
    const Transform& pieces = copy.GetTransform();
    ASSERT_EQ(pieces.ChildCount(), settings.pieceCount);
    int sigment = 0;
    int smallSigment = 0;
    int settingsColours = 0;
    for (int i = 0; i < pieces.ChildCount(); ++i) {
        const GameObject& piece = pieces.Child(i).GetGameObject();
        EXPECT_FALSE(piece.GetComponent<RectTransform>()->raycastTarget) << piece.name;
        Color color = piece.GetComponent<Image>()->color;
        sigment += color == kSigment;
        smallSigment += color == kSmallSigment;
        settingsColours += color == settings.colors[0] || color == settings.colors[1];
    }
    EXPECT_EQ(sigment, settings.pieceCount / 4);
    EXPECT_EQ(smallSigment, settings.pieceCount / 4);
    EXPECT_EQ(settingsColours, settings.pieceCount / 2);
    EXPECT_FALSE(copy.GetComponent<RectTransform>()->raycastTarget);
}

TEST_F(CelebrationTemplateTest, PiecesFlyUpFromTheLowerCornersFallAndAreGoneByTheEnd)
{
    GameObject& copy = world.Instantiate(world.GetTemplate(CelebrationTemplate::kName));
    const Confetti& confetti = *copy.GetComponent<Confetti>();
    Step();
    ASSERT_EQ(confetti.PieceCount(), settings.pieceCount);
    for (int i = 0; i < confetti.PieceCount(); ++i)
        EXPECT_GT(confetti.PiecePosition(i).y, 0.9f * kScreen.y) << "from the bottom";

    // Every piece rises into the upper half and stays on the screen across; then they fall.
    std::vector<float> highest(static_cast<std::size_t>(confetti.PieceCount()), kScreen.y);
    for (int frame = 0; frame < static_cast<int>(1.2 / kTick); ++frame) {
        Step(1, kTick);
        for (int i = 0; i < confetti.PieceCount(); ++i) {
            glm::vec2 at = confetti.PiecePosition(i);
            highest[static_cast<std::size_t>(i)] =
                std::min(highest[static_cast<std::size_t>(i)], at.y);
            ASSERT_GT(at.x, 0.0f) << i;
            ASSERT_LT(at.x, kScreen.x) << i;
        }
    }
    for (int i = 0; i < confetti.PieceCount(); ++i) {
        EXPECT_LT(highest[static_cast<std::size_t>(i)], 0.5f * kScreen.y) << i;
        EXPECT_GT(highest[static_cast<std::size_t>(i)], 0.0f) << i << " stays below the top";
        EXPECT_GT(confetti.PiecePosition(i).y, highest[static_cast<std::size_t>(i)]) << "falls";
        EXPECT_FLOAT_EQ(confetti.PieceAlpha(i), 1.0f);
    }

    Step(static_cast<int>(std::ceil((settings.seconds - 1.2) / kTick)) + 1, kTick);
    for (int i = 0; i < confetti.PieceCount(); ++i)
        EXPECT_FLOAT_EQ(confetti.PieceAlpha(i), 0.0f) << i;
}

}  // namespace
}  // namespace spinshot
