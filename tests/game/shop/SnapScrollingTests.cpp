/*
 * Drives a snapping card carousel and a turning shop item frame by frame and checks where they end
 * up. The carousel tests go through Build, which assembles canvas, scroll view, content and
 * carousel; they then move the content directly, by velocity or by finger and step until it
 * settles. They mostly measure the content's anchored x, where -500 means card 2 is at the snap
 * position. selectionEvents counts callbacks from Build onwards, so tests that count from a later
 * moment clear it first.
 */
#include "game/shop/SnapScrolling.h"

#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "game/shop/RotateItemShop.h"
#include "tests/engine/ui/UIFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spinshot::testing_ui {
namespace {

constexpr float kCardWidth = 200.0f;  // the template's width; cards step by it plus spacing
constexpr float kStep = kCardWidth + 50.0f;

// A full-width viewport; the content's anchored x is 0 when card 0 sits at the snap position
// (the viewport's centre) and -kStep * i for card i.
class SnapScrollingTest : public UIFixture
{
protected:
    // Awake is deferred until the references and pictures are set, because the carousel is added
    // before its fields are filled and could otherwise wake with them empty. The closing Step
    // means a test starts after the first frame, not before it.
    void Build(int cardCount)
    {
        world.RegisterTemplate("Card", [](World& w) -> GameObject& {
            GameObject& card = w.CreateObject("Card");
            RectTransform& rect = card.AddComponent<RectTransform>();
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({kCardWidth, 300.0f});
            card.AddComponent<RawImage>();
            return card;
        });
        world.BeginDeferAwake();
        GameObject& viewport = Box(MakeCanvas(), "Viewport", {0, 600}, {1080, 1200});
        view = &viewport.AddComponent<ScrollView>();
        view->vertical = false;
        // Unrestricted movement lets a test leave the content beyond the end cards, so any return
        // comes from the carousel and not from the scroll view.
        view->movementType = ScrollMovement::Unrestricted;
        GameObject& contentObject = Box(viewport, "Content", {540, 300}, {540, 300});
        content = contentObject.GetComponent<RectTransform>();
        content->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        content->SetAnchoredPosition({0.0f, 0.0f});
        view->content = Handle<RectTransform>(content);
        carousel = &contentObject.AddComponent<SnapScrolling>();
        carousel->scrollView = Handle<ScrollView>(view);
        carousel->cardTemplate = world.GetTemplate("Card");
        carousel->cardSize = {240.0f, 320.0f};
        // Each card gets its own texture id, so a picture placed on the wrong card is noticed.
        for (int i = 0; i < cardCount; ++i)
            carousel->pictures.push_back(static_cast<TextureId>(10 + i));
        carousel->selectionChanged.AddListener([this] { ++selectionEvents; });
        world.EndDeferAwake();
        Step();
    }

    float X() const { return content->AnchoredPosition().x; }
    void PutContentAt(float x) { content->SetAnchoredPosition({x, 0.0f}); }
    // The index is not checked, so i must be below the number of cards built.
    float CardScale(int i) const
    {
        return carousel->Cards()[static_cast<std::size_t>(i)]->GetTransform().LocalScale().x;
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    SnapScrolling* carousel = nullptr;
    int selectionEvents = 0;
};

TEST_F(SnapScrollingTest, CardsStepByTheTemplatesWidthAndShowTheirPictures)
{
    Build(3);
    ASSERT_EQ(carousel->Cards().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const GameObject& card = *carousel->Cards()[static_cast<std::size_t>(i)];
        const RectTransform& rect = *card.GetComponent<RectTransform>();
        // Card 2 is expected at 500: the step comes from the template's width of 200 plus 50,
        // while the 240 of cardSize shows up in the card's size and not in its spacing.
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, kStep * static_cast<float>(i));
        EXPECT_EQ(rect.SizeDelta(), glm::vec2(240.0f, 320.0f));
        EXPECT_EQ(card.GetComponent<RawImage>()->texture, static_cast<TextureId>(10 + i));
    }
}

TEST_F(SnapScrollingTest, OneCardIsSelectedGrowsAndIsSnappedTo)
{
    Build(1);
    // Starts 120 units off the snap position, so the final 0 has to come from snapping.
    PutContentAt(-120.0f);
    Step(120);
    EXPECT_EQ(carousel->SelectedIndex(), 0);
    EXPECT_NEAR(X(), 0.0f, 0.01f);
    EXPECT_NEAR(CardScale(0), 1.6f, 0.001f);
}

// Exactly between cards 1 and 2 the lower one wins; the far card shrinks to 1.1.
TEST_F(SnapScrollingTest, HalfwayBetweenTwoCardsTheLowerIndexIsSelected)
{
    Build(3);
    carousel->SetDragging(true);  // holds the content where it is put
    // At -375 the content is 125 units from card 1 at -250 and equally far from card 2 at -500.
    // Card 0 is 375 units away, far enough to reach the small scale.
    PutContentAt(-1.5f * kStep);
    Step(120);
    EXPECT_EQ(carousel->SelectedIndex(), 1);
    EXPECT_NEAR(X(), -1.5f * kStep, 0.01f);
    EXPECT_NEAR(CardScale(0), 1.1f, 0.001f);
    carousel->SetDragging(false);
    Step(120);
    EXPECT_NEAR(X(), -kStep, 0.01f);
}

// Every physics step writes the selection at least once, changed or not.
TEST_F(SnapScrollingTest, SelectionIsRaisedEveryPhysicsStep)
{
    Build(2);
    // Drops the events raised while Build ran its first frame.
    selectionEvents = 0;
    Step(1, 0.1);  // five fixed steps of 0.02 s
    EXPECT_GE(selectionEvents, 5);
}

TEST_F(SnapScrollingTest, AFastFlickCoastsUntilSlowThenSnapsToTheNearestCard)
{
    Build(6);
    carousel->SetDragging(true);
    // Inertia is on during a drag so that the flick can coast after release; by the end of the
    // test it must be off, with the snap in control.
    EXPECT_TRUE(view->inertia);
    carousel->SetDragging(false);
    // Released just past the first card: at or beyond an end the flick would stop at once.
    PutContentAt(-10.0f);
    view->SetVelocity({-1500.0f, 0.0f});
    Step();
    EXPECT_LT(X(), 0.0f) << "the flick moves the content on its own";
    float coasting = X();
    // Further travel in later frames shows that the velocity persists instead of giving a single
    // push.
    Step(3);
    EXPECT_LT(X(), coasting);
    Step(240);
    // Where the flick runs out depends on how it slows down, so no card is named in advance.
    // Whichever was selected must be the one the content rests on: card 3, for example, requires
    // -750.
    int selected = carousel->SelectedIndex();
    EXPECT_GT(selected, 0);
    EXPECT_NEAR(X(), -kStep * static_cast<float>(selected), 0.01f);
    EXPECT_FALSE(view->inertia);
}

TEST_F(SnapScrollingTest, PastTheLastCardTheFlickStopsAndTheEndCardSnapsIn)
{
    Build(3);
    // This is -1000, two steps beyond card 2 at -500, and the negative velocity pushes it further
    // out still.
    PutContentAt(-4.0f * kStep);
    view->SetVelocity({-900.0f, 0.0f});
    Step(240);
    EXPECT_FALSE(view->inertia);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    EXPECT_NEAR(X(), -2.0f * kStep, 0.01f);
}

// The shop opened at a given skin: that card stands at the snap position at once and stays.
TEST_F(SnapScrollingTest, AJumpPutsTheCardAtTheSnapPositionAtOnce)
{
    Build(4);
    // Leftover velocity for the jump to cancel; if it survived, the frames stepped below would
    // start by pushing the content off card 2.
    view->SetVelocity({-3000.0f, 0.0f});
    selectionEvents = 0;
    carousel->JumpTo(2);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    // No frame has run since the counter was cleared, so this one event comes from the jump
    // itself.
    EXPECT_EQ(selectionEvents, 1);
    EXPECT_FLOAT_EQ(X(), -2.0f * kStep);
    Step(60);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    EXPECT_NEAR(X(), -2.0f * kStep, 0.01f) << "the flick it cut short does not carry it on";

    // A card the carousel lacks changes nothing.
    for (int missing : {-1, 4})
        carousel->JumpTo(missing);
    EXPECT_EQ(carousel->SelectedIndex(), 2);
    EXPECT_NEAR(X(), -2.0f * kStep, 0.01f);
}

TEST_F(SnapScrollingTest, AnEmptyCarouselDoesNothing)
{
    Build(0);
    // An off-centre position makes any unwanted snap visible, since content already at 0 would
    // look the same either way.
    PutContentAt(-80.0f);
    Step(60);
    EXPECT_TRUE(carousel->Cards().empty());
    EXPECT_EQ(selectionEvents, 0);
    EXPECT_FLOAT_EQ(X(), -80.0f);
}

TEST_F(SnapScrollingTest, ADragOfTheContentStopsSnappingUntilReleased)
{
    Build(3);
    // Lets the press land on the content, from which the scroll view's drag events then reach the
    // carousel.
    content->raycastTarget = true;
    view->onBeginDrag.AddListener([this] { carousel->SetDragging(true); });
    view->onEndDrag.AddListener([this] { carousel->SetDragging(false); });
    input.Press(kFinger, {540, 900});
    Step();
    // Ten moves of 30 units take the finger from 540 to 240. The check below asks for 200 units of
    // travel, not the full 300, so it leaves slack.
    for (int i = 1; i <= 10; ++i) {
        input.Move(kFinger, {540.0f - 30.0f * static_cast<float>(i), 900.0f});
        Step();
    }
    float held = X();
    EXPECT_LT(held, -200.0f) << "the content follows the finger";
    EXPECT_EQ(carousel->SelectedIndex(), 1);
    // Held still: no snap, though card 1 is 20 units away. The velocity dies down meanwhile.
    Step(30);
    EXPECT_FLOAT_EQ(X(), held);
    // Released where the last move ended, so the release adds no travel of its own.
    input.Release(kFinger, {240, 900});
    Step(240);
    EXPECT_NEAR(X(), -kStep, 0.01f);
}

struct TurnCase
{
    float speed;
    float degreesPerSecond;
};

class RotateItemShopTest : public WorldFixture, public testing::WithParamInterface<TurnCase>
{};

TEST_P(RotateItemShopTest, TurnsAboutItsUpAxisAtTenTimesItsSpeed)
{
    RotateItemShop& item = world.CreateObject("Item").AddComponent<RotateItemShop>();
    item.speed = GetParam().speed;
    // Thirty frames make half a second, so 20 degrees a second gives 10 degrees. The largest case
    // reaches 45, well short of the half turn where atan2 changes sign. Taking the absolute value
    // leaves the direction of the turn unchecked.
    Step(30, 1.0 / 60.0);
    glm::vec3 forward = item.GetTransform().Forward();
    float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(std::abs(degrees), GetParam().degreesPerSecond * 0.5f, 0.05f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, RotateItemShopTest,
                         testing::Values(TurnCase{2.0f, 20.0f}, TurnCase{0.0f, 0.0f},
                                         TurnCase{9.0f, 90.0f}));

}  // namespace
}  // namespace spinshot::testing_ui
