#include "game/scenes/SecondChancePanel.h"

#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameScene.h"
#include "game/settings/GameSettings.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace spinshot {
namespace {

// The offer's panel in the game scene built from the shipped settings, on a screen of the
// parameter's size.
class SecondChancePanelTest : public WorldFixture, public testing::WithParamInterface<glm::vec2>
{
protected:
    void SetUp() override
    {
        input.SetScreenSize(GetParam());
        Result<GameSettings> settings =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(settings.Ok()) << settings.Error();
        GameScene::Register(world, settings.Value());
        world.LoadSceneNow(GameScene::kSceneName);
        Step();
        offer = world.FindObjectOfType<SecondChance>();
        ASSERT_NE(offer, nullptr);
    }

    Rect RectOf(const GameObject& object) const
    {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }
    Rect RectOf(const Component& component) const { return RectOf(component.GetGameObject()); }
    // Every element below the object, with the rect it has now.
    static void ForEachBelow(Transform& parent, const std::function<void(GameObject&)>& visit)
    {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            GameObject& child = parent.Child(i).GetGameObject();
            visit(child);
            ForEachBelow(child.GetTransform(), visit);
        }
    }
    static bool Inside(const Rect& inner, const Rect& outer)
    {
        return inner.min.x >= outer.min.x - 0.01f && inner.min.y >= outer.min.y - 0.01f &&
               inner.max.x <= outer.max.x + 0.01f && inner.max.y <= outer.max.y + 0.01f;
    }
    static bool Overlap(const Rect& a, const Rect& b)
    {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    SecondChance* offer = nullptr;
};

TEST_P(SecondChancePanelTest, EverythingOfTheOfferSitsOnTheScreenWithoutOverlaps)
{
    glm::vec2 screen = GetParam();
    Rect whole{{0.0f, 0.0f}, screen};
    EXPECT_EQ(RectOf(*offer), whole) << "the panel covers the whole screen";

    Transform* card = offer->GetTransform().Find("Card");
    ASSERT_NE(card, nullptr);
    Rect cardRect = RectOf(card->GetGameObject());
    EXPECT_TRUE(Inside(cardRect, whole));
    EXPECT_NEAR(cardRect.Center().x, 0.5f * screen.x, 0.5f);
    EXPECT_NEAR(cardRect.Center().y, 0.5f * screen.y, 0.5f);
    // Big enough to read and press on every screen.
    EXPECT_GT(cardRect.Height(), 0.4f * std::min(screen.x, screen.y));
    ForEachBelow(*card, [&](GameObject& element) {
        EXPECT_TRUE(Inside(RectOf(element), cardRect)) << element.name;
    });

    Rect ring = RectOf(*offer->countdownRing);
    Rect button = RectOf(*offer->continueButton);
    Rect restart = RectOf(*offer->restartButton);
    EXPECT_TRUE(Inside(button, ring)) << "the ring runs around the continue button";
    EXPECT_NEAR(button.Center().x, ring.Center().x, 0.01f);
    EXPECT_NEAR(button.Center().y, ring.Center().y, 0.01f);
    EXPECT_FALSE(Overlap(restart, ring));
    for (const char* text : {"TitleText", "OfferText"}) {
        Transform* found = card->Find(text);
        if (found == nullptr)
            found = card->Find("OfferContent")->Find(text);
        ASSERT_NE(found, nullptr) << text;
        EXPECT_FALSE(Overlap(RectOf(found->GetGameObject()), ring)) << text;
        EXPECT_FALSE(Overlap(RectOf(found->GetGameObject()), restart)) << text;
    }
}

TEST_P(SecondChancePanelTest, HiddenItLetsPressesThroughAndShownItTakesThem)
{
    glm::vec2 corner = GetParam() * glm::vec2(0.5f, 0.97f);
    ASSERT_NE(events.RaycastTop(corner), nullptr);
    EXPECT_EQ(events.RaycastTop(corner)->name, "TapSurface");
    EXPECT_EQ(offer->GetGameObject().GetComponent<PanelGroup>()->Alpha(), 0.0f);

    offer->Offer();
    Step(30);
    EXPECT_EQ(events.RaycastTop(corner), &offer->GetGameObject());
    EXPECT_EQ(events.RaycastTop(RectOf(*offer->restartButton).Center()),
              &offer->restartButton->GetGameObject());
    // No ads in this run: the offer waits with its other content.
    EXPECT_FALSE(offer->offerContent->ActiveSelf());
    EXPECT_TRUE(offer->noOfferContent->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, SecondChancePanelTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080), glm::vec2(800, 450)),
                         [](const testing::TestParamInfo<glm::vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace spinshot
