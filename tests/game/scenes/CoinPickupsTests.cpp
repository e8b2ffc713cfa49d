// Coins in the game scene: pickups standing on each piece's drive, met by the tank's trigger only
// (never by shots or the stage), collected as the tank drives, the bonus run of levels 4, 8...
// laid ahead of the tank at each stage completion, and the balance loaded and shown in the HUD.
#include "game/scenes/CoinPickups.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/scenes/CoinCounter.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/Layers.h"
#include "game/scenes/SceneLayout.h"
#include "game/scenes/ShotTemplates.h"
#include "game/settings/CoinSettings.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/Bullet.h"
#include "game/shop/Bonus.h"
#include "game/shop/BonusStretch.h"
#include "game/shop/MoneyController.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "game/ui/UIController.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr int kFrameBudgetPerLevel = 60 * 120;
constexpr double kPhysicsStepSeconds = 0.02;

// Distance from a point to the drive's two legs, on the ground plane.
float FlatDistanceToPath(const glm::vec3& point, const std::array<glm::vec3, 3>& path)
{
    auto flat = [](const glm::vec3& v) { return glm::vec2(v.x, v.z); };
    float best = 1e9f;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        glm::vec2 a = flat(path[k]);
        glm::vec2 b = flat(path[k + 1]);
        glm::vec2 p = flat(point);
        float t = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (a + t * (b - a))));
    }
    return best;
}

// The real game scene from the shipped settings; hits are played as a projectile would make
// them: paint, then report.
class CoinSceneTest : public WorldFixture
{
protected:
    void Load(int level, std::uint64_t seed, int storedMoney = -1)
    {
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        coins = loaded.Value().coins;
        ASSERT_GT(coins.perPiece, 0) << "the shipped road has coins";
        ASSERT_GT(coins.bonusCount, 0) << "the shipped bonus run has coins";
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        if (storedMoney >= 0)
            store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Money", storedMoney);
        Random::Seed(seed);
        GameScene::Register(world, loaded.Value());
        world.LoadSceneNow(GameScene::kSceneName);
    }

    static GameController& Controller() { return GameController::Instance(); }
    static MovePlayer& Mover() { return MovePlayer::Instance(); }
    static MoneyController& Money() { return MoneyController::Instance(); }
    int StoredMoney() const
    {
        return store.GetInt(std::string(GameScene::kSaveKeyPrefix) + "Money", -1);
    }

    static bool ReadyToShoot()
    {
        CreateTower* tower = Controller().Tower();
        return Mover().moveState == MoveState::Standing && Controller().MovingTowerCount() == 0 &&
               tower != nullptr && !tower->IsLowering() &&
               !UIController::Instance().IsLevelComplete();
    }

    static void PaintOneSegment()
    {
        Transform& tower = Controller().Tower()->GetTransform();
        Transform& tier = tower.Child(tower.ChildCount() - 1 - Controller().RemainingTiers());
        const MaterialRef& paint = ChangeColor::Instance().segmentMaterial;
        for (int k = 0; k < tier.ChildCount(); ++k) {
            GameObject& segment = tier.Child(k).GetGameObject();
            if (ColorDistanceSquared(segment.GetComponent<MeshRenderer>()->ShownColor(),
                                     paint->GetColor()) < Bullet::kSameColorDistanceSquared)
                continue;
            segment.GetComponent<SigmentController>()->Paint(paint);
            Controller().RegisterPaintedSegment();
            return;
        }
        ADD_FAILURE() << "a tier ran out of segments before its target";
    }

    static BonusStretch& Bonus()
    {
        GameObject* bonus = Controller().bonusObject.Get();
        EXPECT_NE(bonus, nullptr) << "the scene wires the bonus run to the controller";
        return *bonus->GetComponent<BonusStretch>();
    }

    // Where the next stretch runs: from the tank through its target to the next stage point.
    static std::array<glm::vec3, 3> NextStretch()
    {
        const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
        auto index = static_cast<std::size_t>(Mover().pointIndex);
        return {Mover().GetTransform().Position(), points[index]->GetTransform().Position(),
                points[index + 1]->GetTransform().Position()};
    }

    struct Run
    {
        bool completed = false;
        int bonusLayings = 0;  // stage completions that laid bonus coins
        bool bonusEverActive = false;
    };

    // Plays the level to its end; each time the bonus run is laid, checks where its coins are.
    Run PlayLevel()
    {
        Run run;
        bool bonusWasActive = false;
        for (int frame = 0; frame < kFrameBudgetPerLevel && !testing::Test::HasFailure(); ++frame) {
            if (ReadyToShoot())
                PaintOneSegment();
            bool bonusActive = Controller().bonusObject->ActiveSelf();
            run.bonusEverActive = run.bonusEverActive || bonusActive;
            if (bonusActive && !bonusWasActive && Bonus().LaidCount() > 0) {
                ++run.bonusLayings;
                ExpectBonusOnTheNextStretch();
            }
            bonusWasActive = bonusActive;
            if (UIController::Instance().IsLevelComplete()) {
                run.completed = true;
                break;
            }
            Step();
        }
        return run;
    }

    void ExpectBonusOnTheNextStretch()
    {
        EXPECT_EQ(Bonus().LaidCount(), coins.bonusCount);
        std::array<glm::vec3, 3> stretch = NextStretch();
        Transform& bonus = Bonus().GetTransform();
        for (int k = 0; k < bonus.ChildCount(); ++k) {
            const Transform& coin = bonus.Child(k);
            if (coin.GetGameObject().IsDestroyed())
                continue;
            EXPECT_LT(FlatDistanceToPath(coin.Position(), stretch), 1e-3f) << "bonus coin " << k;
            EXPECT_NEAR(coin.Position().y, stretch[1].y + CoinPickups::kHeightAboveRoad, 1e-4f);
            EXPECT_GT(glm::length(coin.Position() - stretch[0]), 1.0f)
                << "a bonus coin stands ahead of the tank, not under it";
            EXPECT_EQ(coin.GetGameObject().GetComponent<spinshot::Bonus>()->money,
                      coins.bonusValue);
        }
    }

    PointerInput input{world};
    PhysicsSystem physics{world};
    CoinSettings coins;
};

TEST_F(CoinSceneTest, EveryRoadPieceCarriesItsCoinsOnTheDriveOverTheRoad)
{
    Load(2, 11u);
    Step();
    const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
    ASSERT_GE(points.size(), 4u);
    for (std::size_t k = 1; k < points.size(); k += 2) {
        Transform& piece = *points[k]->GetTransform().Parent();
        std::array<glm::vec3, 3> drive{piece.Find("Playground")->Position(),
                                       piece.Find("Line")->Position(),
                                       piece.Find("NextPoint")->Position()};
        int found = 0;
        for (int c = 0; c < piece.ChildCount(); ++c) {
            GameObject& child = piece.Child(c).GetGameObject();
            if (child.GetComponent<spinshot::Bonus>() == nullptr)
                continue;
            ++found;
            glm::vec3 at = child.GetTransform().Position();
            EXPECT_LT(FlatDistanceToPath(at, drive), 1e-3f);
            EXPECT_LT(FlatDistanceToPath(at, drive), SceneLayout::kRoadHalfWidth);
            EXPECT_NEAR(at.y, drive[0].y + CoinPickups::kHeightAboveRoad, 1e-4f);
            EXPECT_GT(glm::length(at - drive[0]), 1.0f) << "clear of the tank at the stage point";
            EXPECT_EQ(child.GetComponent<spinshot::Bonus>()->money, coins.value);
            const Collider* trigger = child.GetComponent<Collider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger);
            EXPECT_EQ(trigger->layer, kPickupLayer);
        }
        EXPECT_EQ(found, coins.perPiece) << "piece " << k / 2;
    }
}

struct LevelCoins
{
    int level;
    int stretchesDriven;  // stage count minus one
    int bonusLayings;
};

void PrintTo(const LevelCoins& c, std::ostream* out)
{
    *out << "level " << c.level;
}

class CoinLevelTest : public CoinSceneTest, public testing::WithParamInterface<LevelCoins>
{};

TEST_P(CoinLevelTest, TankCollectsTheRoadCoinsOfEveryStretchAndTheBonusRunOfEveryFourthLevel)
{
    const LevelCoins& c = GetParam();
    Load(c.level, 500u + static_cast<std::uint64_t>(c.level));
    Run run = PlayLevel();
    ASSERT_TRUE(run.completed);
    ASSERT_EQ(Controller().StageCount(), c.stretchesDriven + 1);

    EXPECT_EQ(run.bonusLayings, c.bonusLayings);
    EXPECT_EQ(run.bonusEverActive, c.level % 4 == 0);
    int expected = c.stretchesDriven * coins.perPiece * coins.value +
                   c.bonusLayings * coins.bonusCount * coins.bonusValue;
    EXPECT_EQ(Money().GetMoney(), expected);
    EXPECT_EQ(StoredMoney(), expected);
    EXPECT_EQ(Money().moneyText->text, std::to_string(expected));
}

// Level 12 has three stages: the bonus run is laid again after the tank put it away.
INSTANTIATE_TEST_SUITE_P(Levels, CoinLevelTest,
                         testing::Values(LevelCoins{1, 0, 0}, LevelCoins{3, 1, 0},
                                         LevelCoins{4, 1, 1}, LevelCoins{12, 2, 2}),
                         [](const testing::TestParamInfo<LevelCoins>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(CoinSceneTest, BalanceIsLoadedFromTheStoreWhenTheSceneStarts)
{
    Load(2, 3u, 1234);
    EXPECT_EQ(Money().moneyText->text, "0") << "shown once the scene starts";
    Step();

    EXPECT_EQ(Money().GetMoney(), 1234);
    EXPECT_EQ(Money().moneyText->text, "1234");
    EXPECT_EQ(StoredMoney(), 1234);
}

class CoinCounterLayoutTest : public CoinSceneTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(CoinCounterLayoutTest, BalanceSitsInTheTopRightCornerWithTheIconAtTheEdge)
{
    glm::vec2 screen = GetParam();
    input.SetScreenSize(screen);
    Load(2, 3u);
    Step();
    const Canvas* canvas = world.FindObjectOfType<Canvas>();
    ASSERT_NE(canvas, nullptr);
    float scale = canvas->ScaleFactor();
    Transform* counter = canvas->GetTransform().Find("CoinCounter");
    ASSERT_NE(counter, nullptr);
    Rect icon =
        counter->Find("CoinIcon")->GetGameObject().GetComponent<RectTransform>()->ScreenRect();
    Rect number = Money().moneyText->GetGameObject().GetComponent<RectTransform>()->ScreenRect();

    EXPECT_NEAR(icon.max.x, screen.x - CoinCounter::kMargin * scale, 0.5f);
    EXPECT_NEAR(icon.min.y, CoinCounter::kMargin * scale, 0.5f);
    EXPECT_NEAR(icon.Width(), CoinCounter::kIconSize * scale, 0.5f);
    EXPECT_NEAR(icon.Size().y, CoinCounter::kIconSize * scale, 0.5f);
    EXPECT_LT(number.max.x, icon.min.x) << "the number stands left of the icon";
    EXPECT_EQ(Money().moneyText->horizontalAlignment, HorizontalAlignment::Right);
}

INSTANTIATE_TEST_SUITE_P(Screens, CoinCounterLayoutTest,
                         testing::Values(glm::vec2(1080.0f, 1920.0f), glm::vec2(540.0f, 960.0f),
                                         glm::vec2(1920.0f, 1080.0f)));

// The templates and layer pairs alone, on an empty world with physics.
class CoinLayerTest : public WorldFixture
{
protected:
    CoinLayerTest()
    {
        CoinPickups::Register(world, coins);
        CoinPickups::SetLayerCollisions(physics.Collisions());
        ShotTemplates::Register(world, MakeMaterial("Paint", Color(0.9f, 0.2f, 0.1f, 1.0f)),
                                MakeMaterial("Fail", Color(0.1f, 0.1f, 0.1f, 1.0f)));
        world.BeginDeferAwake();
        money = &world.CreateObject("MoneyController").AddComponent<MoneyController>();
        world.EndDeferAwake();
        Step();
    }

    GameObject& AddBox(std::uint32_t layer, bool isTrigger)
    {
        world.BeginDeferAwake();
        GameObject& box = world.CreateObject("Box");
        Collider& collider = box.AddComponent<Collider>();
        collider.shape = CollisionShape::Box(glm::vec3(0.5f));
        collider.layer = layer;
        collider.isTrigger = isTrigger;
        world.EndDeferAwake();
        return box;
    }

    Handle<GameObject> SpawnCoin(const glm::vec3& at)
    {
        return Handle<GameObject>(world.Instantiate(world.GetTemplate(CoinPickups::kCoinName), at,
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    }

    PhysicsSystem physics{world};
    CoinSettings coins;
    MoneyController* money = nullptr;
};

struct LayerCase
{
    const char* name;
    std::uint32_t layer;
    bool isTrigger;
    bool collects;
};

void PrintTo(const LayerCase& c, std::ostream* out)
{
    *out << c.name;
}

class CoinLayerPairTest : public CoinLayerTest, public testing::WithParamInterface<LayerCase>
{};

TEST_P(CoinLayerPairTest, OnlyTheTanksLayerCollectsACoin)
{
    const LayerCase& c = GetParam();
    AddBox(c.layer, c.isTrigger);
    Handle<GameObject> coin = SpawnCoin({0.0f, 0.0f, 0.0f});

    Step(1, kPhysicsStepSeconds);

    EXPECT_EQ(!coin, c.collects);
    EXPECT_EQ(money->GetMoney(), c.collects ? coins.value : 0);
}

INSTANTIATE_TEST_SUITE_P(Layers, CoinLayerPairTest,
                         testing::Values(LayerCase{"TankTrigger", kPlayerLayer, true, true},
                                         LayerCase{"TankSolid", kPlayerLayer, false, true},
                                         LayerCase{"Stage", kDefaultLayer, false, false},
                                         LayerCase{"Projectile", kProjectileLayer, false, false},
                                         LayerCase{"AnotherCoin", kPickupLayer, true, false}),
                         [](const testing::TestParamInfo<LayerCase>& info) {
                             return info.param.name;
                         });

TEST_F(CoinLayerTest, AShotFliesThroughACoinAndTheTanksCollector)
{
    world.BeginDeferAwake();
    GameObject& tank = world.CreateObject("Tank");
    world.EndDeferAwake();
    world.BeginDeferAwake();
    CoinPickups::AddCollector(tank);
    world.EndDeferAwake();
    glm::vec3 collector = CoinPickups::kCollectorCentre;
    Handle<GameObject> coin = SpawnCoin(collector + glm::vec3(0.0f, 0.0f, 3.0f));
    Handle<GameObject> shot(world.Instantiate(world.GetTemplate(ShotTemplates::kProjectileName),
                                              collector, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    Step(1, kPhysicsStepSeconds);
    ASSERT_TRUE(shot) << "the collector does not stop a shot leaving the muzzle";

    shot->GetTransform().SetPosition(coin->GetTransform().Position());
    Step(1, kPhysicsStepSeconds);

    EXPECT_TRUE(shot) << "a coin does not stop a shot";
    EXPECT_TRUE(coin) << "a shot does not collect a coin";
    EXPECT_EQ(money->GetMoney(), 0);
}

TEST_F(CoinLayerTest, CollectedCoinLeavesAGoldBurstWhereItStood)
{
    const glm::vec3 at{1.0f, 0.3f, 2.0f};
    AddBox(kPlayerLayer, true).GetTransform().SetPosition(at);
    SpawnCoin(at);
    Step(1, kPhysicsStepSeconds);
    Step(1);

    std::vector<ParticleSystem*> bursts = world.FindObjectsOfType<ParticleSystem>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->GetGameObject().name, CoinPickups::kEffectName);
    EXPECT_TRUE(math::NearlyEqual(bursts[0]->GetTransform().Position(), at));
    EXPECT_GT(bursts[0]->ParticleCount(), 0);
    // One frame into a 0.6 s life the sparks still show the coin's gold.
    for (const Particle& spark : bursts[0]->Particles())
        EXPECT_LT(glm::length(glm::vec3(spark.color) - glm::vec3(coins.color)), 0.05f);
}

}  // namespace
}  // namespace spinshot
