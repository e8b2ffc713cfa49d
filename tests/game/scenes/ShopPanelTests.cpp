// The shop in the real game scene, played through the pointer queue as a finger plays it: the tank
// the scene starts with, a skin bought and selected (shots then leave from its muzzle), the
// choice kept across a reload, the stage and its cameras, and where the shop's parts sit on
// three screens.
#include "game/scenes/ShopPanel.h"

#include "engine/animation/Animator.h"
#include "engine/audio/SilentAudioSystem.h"
#include "engine/core/MathUtil.h"
#include "engine/device/RecordingDevice.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/TankSkins.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/shop/BlockContent.h"
#include "game/shop/PurchaseCelebration.h"
#include "game/shop/SelectTank.h"
#include "game/shop/ShopCardMarks.h"
#include "game/shop/ShopStage.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

using P = ShopPanel;

constexpr int kFramesToSettle = 120;
constexpr int kFrameBudget = 60 * 30;

class ShopPanelTest : public WorldFixture
{
protected:
    ShopPanelTest() { world.SetService<AudioSystem>(&audio); }
    ~ShopPanelTest() override { world.SetService<AudioSystem>(nullptr); }

    void Load(int money, glm::vec2 screen = {1080, 1920})
    {
        input.SetScreenSize(screen);
        store.SetInt(Key("Money"), money);
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        // The button's "Buy" and "Select" come from the texts, as at start-up.
        Result<TextTable> texts = TextTable::Load(test::ShippedContent(TextTable::kFileName));
        ASSERT_TRUE(texts.Ok()) << texts.Error();
        settings.texts = texts.Value();
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
        Step();
    }
    static std::string Key(const char* name)
    {
        return std::string(GameScene::kSaveKeyPrefix) + name;
    }

    GameObject* Find(std::initializer_list<const char*> path) const
    {
        Canvas* canvas = world.FindObjectOfType<Canvas>();
        Transform* at = canvas != nullptr ? &canvas->GetTransform() : nullptr;
        for (const char* name : path) {
            at = at != nullptr ? at->Find(name) : nullptr;
            EXPECT_NE(at, nullptr) << name;
        }
        return at != nullptr ? &at->GetGameObject() : nullptr;
    }
    GameObject& OnCard(const char* name) const
    {
        return *Find({GameButtons::kShopPanelName, "Card", name});
    }
    // The preview's parts, on the stage's backdrop.
    GameObject& OnStage(const char* name) const
    {
        return *Find({GameButtons::kShopPanelName, "Card", "Stage", name});
    }
    static Rect ScreenRectOf(const GameObject& object)
    {
        return object.GetComponent<RectTransform>()->ScreenRect();
    }
    static glm::vec2 CentreOf(const GameObject& object) { return ScreenRectOf(object).Center(); }
    SnapScrolling& Carousel() const
    {
        return *OnCard(P::kCarouselName)
                    .GetTransform()
                    .Find(P::kCardsName)
                    ->GetGameObject()
                    .GetComponent<SnapScrolling>();
    }
    const PanelGroup& Shop() const
    {
        return *Find({GameButtons::kShopPanelName})->GetComponent<PanelGroup>();
    }
    std::string PriceShown() const
    {
        return OnStage(P::kPriceTagName).GetComponentInChildren<Text>()->text;
    }
    bool PriceTagShown() const { return OnStage(P::kPriceTagName).ActiveSelf(); }
    const std::string& ButtonLabel() const
    {
        return OnCard(P::kActionButtonName).GetComponentInChildren<Text>()->text;
    }

    bool MarkShown(int card, const char* name) const
    {
        Transform* mark =
            Carousel().Cards()[static_cast<std::size_t>(card)]->GetTransform().Find(name);
        EXPECT_NE(mark, nullptr);
        return mark != nullptr && mark->GetGameObject().ActiveSelf();
    }
    bool OwnedMarkShown(int card) const { return MarkShown(card, ShopCardMarks::kMarkName); }
    bool WornMarkShown(int card) const { return MarkShown(card, ShopCardMarks::kEquippedMarkName); }
    const Color& FrameColor(int card) const
    {
        return Carousel().Cards()[static_cast<std::size_t>(card)]->GetComponent<Image>()->color;
    }
    const Button& ActionButton() const
    {
        return *OnCard(P::kActionButtonName).GetComponent<Button>();
    }

    void Tap(glm::vec2 point)
    {
        input.Press(0, point);
        Step();
        input.Release(0, point);
        Step();
    }
    void OpenShop()
    {
        Tap(CentreOf(*Find({"StartScreen", GameButtons::kShopButtonName})));
        Step(30);
        ASSERT_EQ(Shop().Alpha(), 1.0f);
    }
    // A finger drags the carousel sideways from its middle, holds still, lets go, and the
    // carousel snaps.
    void DragCarousel(float pixels)
    {
        glm::vec2 from = CentreOf(OnCard(P::kCarouselName));
        input.Press(0, from);
        Step();
        int moves = std::max(1, static_cast<int>(std::abs(pixels) / 20.0f));
        for (int k = 1; k <= moves; ++k) {
            input.Move(0, from + glm::vec2(pixels * static_cast<float>(k) / moves, 0.0f));
            Step();
        }
        Step(12);
        input.Release(0, from + glm::vec2(pixels, 0.0f));
        Step(kFramesToSettle);
    }
    void CentreCard(int index)
    {
        const GameObject& card = *Carousel().Cards()[static_cast<std::size_t>(index)];
        DragCarousel(CentreOf(OnCard(P::kCarouselName)).x - CentreOf(card).x);
        ASSERT_EQ(Carousel().SelectedIndex(), index);
    }
    void PressAction() { Tap(CentreOf(OnCard(P::kActionButtonName))); }
    void BuyAndSelect(int skin)
    {
        OpenShop();
        CentreCard(skin);
        PressAction();
        PressAction();
        Step(30);
    }
    static GameObject& ShownModel() { return *SelectTank::Instance().currentModel; }
    void WaitUntilShotsAreAllowed()
    {
        for (int i = 0; i < kFrameBudget; ++i) {
            if (MovePlayer::Instance().moveState == MoveState::Standing &&
                GameController::Instance().MovingTowerCount() == 0)
                return;
            Step();
        }
        FAIL() << "the tower never stood still";
    }

    SilentAudioSystem audio;
    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    RecordingDevice device{world};
    GameSettings settings;
};

TEST_F(ShopPanelTest, TheTankStartsWithTheFirstSkinWiredToShooterAndMover)
{
    Load(0);
    GameObject& model = ShownModel();
    EXPECT_EQ(model.name, TankSkins::TemplateName(0));
    EXPECT_EQ(model.GetTransform().Parent(), &MovePlayer::Instance().GetTransform());
    TankTurret* turret = model.GetComponent<TankTurret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(ShootingPlayer::Instance().turret.Get(), turret);
    EXPECT_EQ(MovePlayer::Instance().tankAnimation.Get(), model.GetComponent<Animator>());
    // The model stands on the road, the muzzle at the active tier's height.
    EXPECT_NEAR(model.GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_NEAR(turret->muzzle->GetTransform().Position().y, SceneLayout::kMuzzleHeight, 1e-5f);
}

TEST_F(ShopPanelTest, ASkinBoughtAndSelectedInTheShopIsTheOneThatShoots)
{
    Load(1000);
    glm::vec3 firstMuzzle = ShootingPlayer::Instance().turret->muzzle->GetTransform().Position();
    OpenShop();
    CentreCard(2);
    EXPECT_FALSE(OwnedMarkShown(2));
    EXPECT_EQ(ButtonLabel(), "Buy");
    EXPECT_EQ(PriceShown(), std::to_string(settings.shop.prices[2]));

    PressAction();
    EXPECT_EQ(store.GetInt(Key("Money"), -1), 1000 - settings.shop.prices[2]);
    EXPECT_TRUE(store.HasKey(Key("Item2")));
    EXPECT_EQ(ButtonLabel(), "Select");
    EXPECT_FALSE(PriceTagShown());
    Step();
    EXPECT_TRUE(OwnedMarkShown(2)) << "the card now says the skin is the player's";
    EXPECT_FALSE(OwnedMarkShown(1));
    EXPECT_EQ(ShownModel().name, TankSkins::TemplateName(0)) << "buying does not select";

    PressAction();
    Step(30);
    EXPECT_EQ(Shop().Alpha(), 0.0f) << "selecting closes the shop";
    EXPECT_EQ(store.GetInt(Key("CurrentSkin"), -1), 2);
    GameObject& model = ShownModel();
    ASSERT_EQ(model.name, TankSkins::TemplateName(2));
    Transform* muzzle =
        model.GetTransform().Find(TankSkins::kTurretName)->Find(TankSkins::kMuzzleName);
    ASSERT_NE(muzzle, nullptr);
    ASSERT_GT(glm::length(muzzle->Position() - firstMuzzle), 0.01f)
        << "the second skin's muzzle sits elsewhere, or this test would prove nothing";

    WaitUntilShotsAreAllowed();
    glm::vec2 firingPoint = input.ScreenSize() * glm::vec2(0.5f, 0.6f);
    // Where the muzzle stood when the shot left: the recoil moves it back from there.
    glm::vec3 muzzleAtShot = muzzle->Position();
    input.Press(0, firingPoint);
    Step();
    Bullet* shot = world.FindObjectOfType<Bullet>();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(math::NearlyEqual(shot->GetTransform().Position(), muzzleAtShot));
    EXPECT_EQ(model.GetComponent<Animator>()->TriggerFiredCount("attack"), 1)
        << "the new model's guns kick back";
    input.Release(0, firingPoint);
    Step();
}

// The skin worn says "Selected" on a button that takes no press; the cards tell the skin worn
// (its frame and its mark) from those only owned (their own mark) at a glance.
TEST_F(ShopPanelTest, TheWornSkinIsSelectedAndMarkedApartFromTheOwnedOnes)
{
    Load(1000);
    OpenShop();
    Step(2);
    EXPECT_EQ(ButtonLabel(), "Selected");
    EXPECT_FALSE(ActionButton().IsInteractable());
    EXPECT_FALSE(PriceTagShown());
    EXPECT_TRUE(WornMarkShown(0));
    EXPECT_FALSE(OwnedMarkShown(0));
    EXPECT_EQ(FrameColor(0), settings.shop.equippedColor);
    PressAction();
    Step(30);
    EXPECT_EQ(Shop().Alpha(), 1.0f) << "a press on Selected changes nothing";

    Tap(CentreOf(OnCard(GameButtons::kShopCloseButtonName)));
    Step(30);
    BuyAndSelect(2);
    OpenShop();
    CentreCard(0);
    EXPECT_EQ(ButtonLabel(), "Select") << "the first card, now only owned";
    EXPECT_TRUE(ActionButton().IsInteractable());
    EXPECT_TRUE(OwnedMarkShown(0));
    EXPECT_FALSE(WornMarkShown(0));
    EXPECT_EQ(FrameColor(0), settings.shop.frameColor);
    EXPECT_TRUE(WornMarkShown(2));
    EXPECT_FALSE(OwnedMarkShown(2));
    EXPECT_EQ(FrameColor(2), settings.shop.equippedColor);
    for (int other : {1, 3})
        EXPECT_FALSE(OwnedMarkShown(other) || WornMarkShown(other)) << "card " << other;
    CentreCard(2);
    EXPECT_EQ(ButtonLabel(), "Selected");
    EXPECT_FALSE(ActionButton().IsInteractable());
}

TEST_F(ShopPanelTest, APurchasePopsThePreviewWithABurstOfSparksAndACue)
{
    Load(1000);
    OpenShop();
    CentreCard(1);
    PurchaseCelebration& celebration = *world.FindObjectOfType<PurchaseCelebration>();
    ASSERT_FALSE(celebration.Playing());
    audio.ClearRequests();
    PressAction();
    ASSERT_TRUE(BlockContent::IsOwned(1));
    EXPECT_TRUE(celebration.Playing());
    EXPECT_EQ(audio.EffectNames(), std::vector<std::string>{SoundNames::kStageComplete});
    ASSERT_EQ(celebration.sparks.size(),
              static_cast<std::size_t>(settings.shop.celebration.sparks));
    Step(10);
    float popped = OnCard("Stage").GetTransform().LocalScale().x;
    EXPECT_GT(popped, 1.0f);
    EXPECT_LE(popped, settings.shop.celebration.popScale);
    int flying = 0;
    for (const Handle<RectTransform>& spark : celebration.sparks)
        flying +=
            spark->GetGameObject().ActiveSelf() && glm::length(spark->AnchoredPosition()) > 20.0f;
    EXPECT_EQ(flying, settings.shop.celebration.sparks) << "every spark flies out";

    Step(50);
    EXPECT_FALSE(celebration.Playing());
    EXPECT_EQ(OnCard("Stage").GetTransform().LocalScale(), glm::vec3(1.0f));
    for (const Handle<RectTransform>& spark : celebration.sparks)
        EXPECT_FALSE(spark->GetGameObject().ActiveSelf());

    // A press that buys nothing celebrates nothing.
    CentreCard(8);
    ASSERT_FALSE(ActionButton().IsInteractable());
    PressAction();
    EXPECT_FALSE(celebration.Playing());
}

// Where the corners of every mesh of a model fall in a camera's picture, the model turned to
// each of a few angles on its turntable: the lowest and highest viewport x and y.
struct PictureExtent
{
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

PictureExtent SeenTurning(const Camera& camera, Transform& turntable)
{
    PictureExtent seen;
    std::vector<MeshFilter*> filters;
    turntable.Child(0).GetGameObject().GetComponentsInChildren<MeshFilter>(filters, true);
    glm::quat start = turntable.LocalRotation();
    for (float degrees = 0.0f; degrees < 360.0f; degrees += 15.0f) {
        turntable.SetLocalRotation(math::Yaw(degrees));
        for (const MeshFilter* filter : filters)
            for (const Vertex& vertex : filter->mesh->vertices) {
                glm::vec3 at = camera.WorldToViewportPoint(
                    filter->GetTransform().TransformPoint(vertex.position));
                EXPECT_GT(at.z, camera.nearClip);
                seen.min = glm::min(seen.min, glm::vec2(at));
                seen.max = glm::max(seen.max, glm::vec2(at));
            }
    }
    turntable.SetLocalRotation(start);
    return seen;
}

// Every skin shows whole, however it turns: inside its card's picture, and inside the preview
// above the price tag at the preview's foot.
TEST_F(ShopPanelTest, EverySkinStaysInsideItsPicturesAsItTurns)
{
    Load(0);
    OpenShop();
    ShopStage& stage = *world.FindObjectOfType<ShopStage>();
    Rect preview = ScreenRectOf(OnStage(P::kPreviewName));
    Rect tag = ScreenRectOf(OnStage(P::kPriceTagName));
    // Viewport y runs up from the picture's foot.
    float tagTop = (preview.max.y - tag.min.y) / preview.Size().y;
    ASSERT_GT(tagTop, 0.0f);
    for (std::size_t skin = 0; skin < stage.turntables.size(); ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        Transform& turntable = stage.turntables[skin]->GetTransform();
        PictureExtent card = SeenTurning(*stage.cardCameras[skin], turntable);
        EXPECT_GT(card.min.x, 0.0f);
        EXPECT_GT(card.min.y, 0.0f);
        EXPECT_LT(card.max.x, 1.0f);
        EXPECT_LT(card.max.y, 1.0f);

        CentreCard(static_cast<int>(skin));
        const Camera& camera = *stage.previewCamera;
        ASSERT_FLOAT_EQ(camera.aspect, preview.Size().x / preview.Size().y);
        PictureExtent shown = SeenTurning(camera, turntable);
        EXPECT_GT(shown.min.x, 0.0f);
        EXPECT_GT(shown.min.y, tagTop) << "over the price tag";
        EXPECT_LT(shown.max.x, 1.0f);
        EXPECT_LT(shown.max.y, 1.0f);
        // And not lost in its box: it takes a good part of the picture's height.
        EXPECT_GT(shown.max.y - shown.min.y, 0.35f);
    }
}

TEST_F(ShopPanelTest, TheChosenSkinIsShownAgainAfterAReload)
{
    Load(1000);
    BuyAndSelect(3);
    ASSERT_EQ(ShownModel().name, TankSkins::TemplateName(3));

    world.LoadScene(GameScene::kSceneName);
    Step(2);

    EXPECT_EQ(ShownModel().name, TankSkins::TemplateName(3));
    EXPECT_EQ(ShootingPlayer::Instance().turret.Get(), ShownModel().GetComponent<TankTurret>());
}

TEST_F(ShopPanelTest, ACardTooDearShowsItsPriceOverAButtonThatTakesNoPress)
{
    Load(59);
    OpenShop();
    CentreCard(1);
    ASSERT_GT(settings.shop.prices[1], 59);
    EXPECT_EQ(PriceShown(), std::to_string(settings.shop.prices[1]));
    EXPECT_FALSE(OnCard(P::kActionButtonName).GetComponent<Button>()->IsInteractable());
    PressAction();
    EXPECT_FALSE(store.HasKey(Key("Item1")));
    EXPECT_EQ(store.GetInt(Key("Money"), -1), 59);
    EXPECT_EQ(OnStage(P::kBalanceName).GetComponentInChildren<Text>()->text, "59");
}

TEST_F(ShopPanelTest, TheStageIsShownWhileTheShopIsOpenAndItsPreviewFollowsTheCentredCard)
{
    Load(0);
    ShopStage& stage = *world.FindObjectOfType<ShopStage>();
    ASSERT_EQ(stage.turntables.size(), settings.shop.models.size());
    EXPECT_FALSE(stage.stage->ActiveSelf());
    EXPECT_FALSE(stage.previewCamera->Enabled());

    OpenShop();
    EXPECT_TRUE(stage.stage->ActiveInHierarchy());
    EXPECT_TRUE(stage.previewCamera->Enabled());
    // Card N shows the picture that camera N draws of the model on turntable N.
    const SnapScrolling& carousel = Carousel();
    for (std::size_t i = 0; i < stage.turntables.size(); ++i) {
        SCOPED_TRACE(i);
        const Camera& camera = *stage.cardCameras[i];
        EXPECT_EQ(camera.targetTexture, carousel.pictures[i]);
        EXPECT_EQ(carousel.Cards()[i]->GetComponentInChildren<RawImage>()->texture,
                  carousel.pictures[i]);
        Transform& turntable = stage.turntables[i]->GetTransform();
        ASSERT_EQ(turntable.ChildCount(), 1);
        EXPECT_EQ(turntable.Child(0).GetGameObject().name,
                  TankSkins::TemplateName(static_cast<int>(i)));
        for (std::size_t other = 0; other < stage.turntables.size(); ++other)
            if (other != i) {
                EXPECT_LT(glm::length(camera.GetTransform().Position() - turntable.Position()),
                          glm::length(camera.GetTransform().Position() -
                                      stage.turntables[other]->GetTransform().Position()));
            }
    }

    CentreCard(4);
    Transform& view = stage.previewCamera->GetTransform();
    glm::vec3 toModel = stage.turntables[4]->GetTransform().Position() - view.Position();
    EXPECT_NEAR(glm::length(toModel), glm::length(stage.previewViews[4].offset), 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(toModel), view.Forward()), 0.95f) << "it looks at the model";

    Tap(CentreOf(OnCard(GameButtons::kShopCloseButtonName)));
    Step(30);
    EXPECT_FALSE(stage.previewCamera->Enabled());
    EXPECT_FALSE(stage.stage->ActiveSelf());
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class ShopPanelScreenTest : public ShopPanelTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(ShopPanelScreenTest, TheShopsPartsSitOnItsCardApartFromEachOther)
{
    glm::vec2 screen = GetParam();
    Load(0, screen);
    OpenShop();
    Rect card = ScreenRectOf(*Find({GameButtons::kShopPanelName, "Card"}));
    EXPECT_TRUE(Inside(card, {{0.0f, 0.0f}, screen}));
    std::vector<const char*> parts{"Title", GameButtons::kShopCloseButtonName, "Stage",
                                   P::kCarouselName, P::kActionButtonName};
    for (std::size_t a = 0; a < parts.size(); ++a) {
        SCOPED_TRACE(parts[a]);
        Rect rect = ScreenRectOf(OnCard(parts[a]));
        EXPECT_TRUE(Inside(rect, card));
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            EXPECT_FALSE(Overlap(rect, ScreenRectOf(OnCard(parts[b])))) << parts[b];
    }
    Rect stage = ScreenRectOf(OnCard("Stage"));
    Rect balance = ScreenRectOf(OnStage(P::kBalanceName));
    Rect price = ScreenRectOf(OnStage(P::kPriceTagName));
    EXPECT_TRUE(Inside(balance, stage));
    EXPECT_TRUE(Inside(price, stage));
    EXPECT_FALSE(Overlap(balance, price));
    // The centred card, grown to its largest, stays within the carousel's strip.
    Rect strip = ScreenRectOf(OnCard(P::kCarouselName));
    Rect centred = ScreenRectOf(*Carousel().Cards()[0]);
    float pixelsPerUnit = OnCard(P::kCarouselName).GetComponent<RectTransform>()->PixelsPerUnit().y;
    EXPECT_GT(centred.Size().y, 1.5f * P::kCardSize.y * pixelsPerUnit);
    EXPECT_GE(centred.min.y, strip.min.y);
    EXPECT_LE(centred.max.y, strip.max.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, ShopPanelScreenTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080)));

}  // namespace
}  // namespace spinshot
