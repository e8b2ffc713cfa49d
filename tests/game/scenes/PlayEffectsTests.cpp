// The answers to play in the real game scene, built from the shipped settings and played by the
// bot through the pointer queue: where the hit ring appears at each stage, what a failed shot
// shows, and where the second-chance offer stands against the tower's firing band on every
// screen shape.
#include "game/scenes/PlayEffects.h"

#include "engine/core/Random.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/art/ScalePulse.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/CameraShake.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/gameflow/StageCamera.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneLayout.h"
#include "game/settings/GameSettings.h"
#include "game/tower/CreateTower.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"
#include "game/ui/OfferPlacement.h"
#include "tests/common/WorldFixture.h"
#include "tests/game/scenes/ShippedContent.h"
#include "tools/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace spinshot {
namespace {

using L = SceneLayout;

constexpr int kFrameBudget = 60 * 60;

class PlayEffectsTest : public WorldFixture
{
protected:
    void Load(int level, glm::vec2 screen = {1080.0f, 1920.0f})
    {
        input.SetScreenSize(screen);
        Result<GameSettings> loaded =
            GameSettings::Load(test::ShippedContent(GameSettings::kFileName));
        ASSERT_TRUE(loaded.Ok()) << loaded.Error();
        settings = loaded.Value();
        store.SetInt(std::string(GameScene::kSaveKeyPrefix) + "Level", level);
        Random::Seed(31u + static_cast<std::uint64_t>(level));
        GameScene::Register(world, settings);
        world.LoadSceneNow(GameScene::kSceneName);
        camera = world.FindObjectOfType<StageCamera>()->GetGameObject().GetComponent<Camera>();
        // As the renderer would, every frame.
        camera->aspect = screen.x / screen.y;
    }

    // Steps until `done` holds, failing the test past the budget.
    void StepUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < kFrameBudget; ++frame) {
            if (done())
                return;
            Step();
        }
        FAIL() << "not reached within " << kFrameBudget << " frames";
    }

    static GameController& Controller() { return GameController::Instance(); }
    static bool ReadyToShoot()
    {
        CreateTower* tower = Controller().Tower();
        return MovePlayer::Instance().moveState == MoveState::Standing &&
               Controller().MovingTowerCount() == 0 && tower != nullptr && !tower->IsLowering();
    }
    glm::vec2 OnScreen(const glm::vec3& world) const
    {
        glm::vec3 view = camera->WorldToViewportPoint(world);
        return {view.x * input.ScreenSize().x, (1.0f - view.y) * input.ScreenSize().y};
    }
    // What the screen shows of the firing band, in pixels: every vertex of the tier at the
    // firing height and of the walls standing in it.
    Rect BandOnScreen() const
    {
        Rect band{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
        auto take = [&](const GameObject& object) {
            const MeshFilter* filter = object.GetComponent<MeshFilter>();
            glm::mat4 toWorld = object.GetTransform().LocalToWorld();
            for (const Vertex& vertex : filter->mesh->vertices) {
                glm::vec2 at = OnScreen(glm::vec3(toWorld * glm::vec4(vertex.position, 1.0f)));
                band.min = glm::min(band.min, at);
                band.max = glm::max(band.max, at);
            }
        };
        for (SigmentController* segment : world.FindObjectsOfType<SigmentController>()) {
            float y = segment->GetTransform().Position().y;
            if (std::abs(y - L::kMuzzleHeight) < 0.5f * CreateTower::kTierStep &&
                segment->GetTransform().IsChildOf(Controller().Tower()->GetTransform()))
                take(segment->GetGameObject());
        }
        const Transform& piece = *Controller().Tower()->GetTransform().Parent();
        for (WallController* wall : world.FindObjectsOfType<WallController>())
            if (wall->GetTransform().IsChildOf(piece))
                take(wall->GetGameObject());
        return band;
    }

    PointerInput input{world};
    EventSystem events{world, input};
    PhysicsSystem physics{world};
    GameSettings settings;
    Camera* camera = nullptr;
};

TEST_F(PlayEffectsTest, TheHitRingSpreadsAroundTheTowerOfEachStageInTheView)
{
    Load(2);
    ASSERT_EQ(Controller().StageCount(), 2);
    AutoPlayer bot(world, input);
    const CreateTower* firstTower = nullptr;
    std::set<const ScalePulse*> seen;
    int laterStageRings = 0;
    StepUntil([&] {
        if (firstTower == nullptr)
            firstTower = Controller().Tower();
        for (const ScalePulse* ring : world.FindObjectsOfType<ScalePulse>()) {
            if (!seen.insert(ring).second)
                continue;
            const Transform& tower = Controller().Tower()->GetTransform();
            glm::vec3 at = ring->GetTransform().Position();
            EXPECT_NEAR(at.x, tower.Position().x, 1e-4f);
            EXPECT_NEAR(at.z, tower.Position().z, 1e-4f);
            EXPECT_NEAR(at.y, tower.Parent()->Position().y + L::kMuzzleHeight, 1e-4f);
            glm::vec3 view = camera->WorldToViewportPoint(at);
            EXPECT_GT(view.z, 0.0f);
            EXPECT_TRUE(view.x > 0.0f && view.x < 1.0f && view.y > 0.0f && view.y < 1.0f)
                << "where the player looks: " << view.x << ", " << view.y;
            laterStageRings += Controller().Tower() != firstTower;
        }
        return laterStageRings >= 2;
    });
    EXPECT_GT(glm::length(Controller().Tower()->GetTransform().Position() -
                          firstTower->GetTransform().Position()),
              5.0f)
        << "the second stage stands far from the first";
}

TEST_F(PlayEffectsTest, AFailedShotFlashesWhatItMetRedAndShakesTheCameraThenAllIsAtRest)
{
    Load(3);
    AutoPlayerSettings missing;
    missing.missesPerLevel = 1;
    AutoPlayer bot(world, input, missing);
    StepUntil([] { return SecondChance::Instance().IsOffering(); });
    bot.SetPaused(true);  // the offer stays open, as for a player who looks at it

    SigmentController* failed = nullptr;
    for (SigmentController* segment : world.FindObjectsOfType<SigmentController>())
        if (segment->IsFlashing())
            failed = segment;
    ASSERT_NE(failed, nullptr) << "the bot's miss hits a painted segment";
    MeshRenderer& look = *failed->GetGameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(glm::vec3(look.flashColor), glm::vec3(settings.effects.fail.color));
    EXPECT_GT(look.flashColor.a, 0.5f);
    EXPECT_GT(failed->GetTransform().LocalScale().x, 1.0f) << "it pops";
    CameraShake& shake = *camera->GetGameObject().GetComponent<CameraShake>();
    EXPECT_TRUE(shake.IsShaking());

    Step(static_cast<int>(60.0f * std::max(settings.effects.fail.flashSeconds,
                                           settings.effects.failShake.seconds)) +
         2);
    EXPECT_EQ(look.flashColor.a, 0.0f);
    EXPECT_EQ(failed->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FALSE(shake.IsShaking());
    EXPECT_EQ(shake.Offset(), glm::vec3(0.0f));
    EXPECT_TRUE(failed->IsFlashing()) << "the failure blinking goes on under the offer";
}

class OfferPlacementTest : public PlayEffectsTest, public testing::WithParamInterface<glm::vec2>
{};

TEST_P(OfferPlacementTest, TheOfferLeavesTheTowersFiringBandInSightAndUndimmed)
{
    glm::vec2 screen = GetParam();
    Load(12, screen);  // walls stand in the band from level 12 on
    StepUntil([] { return ReadyToShoot(); });
    Step(60);  // the camera settles on the stage
    ASSERT_TRUE(world.FindObjectOfType<WallController>()->GetGameObject().ActiveInHierarchy());

    Controller().LoseRound();
    SecondChance& offer = SecondChance::Instance();
    ASSERT_TRUE(offer.IsOffering());
    Rect band = BandOnScreen();
    ASSERT_LT(band.min.y, band.max.y);
    Transform& card = *offer.GetTransform().Find("Card");
    Rect cardRect = card.GetGameObject().GetComponent<RectTransform>()->ScreenRect();

    Rect overlap = cardRect.Intersect(band);
    EXPECT_TRUE(overlap.min.x >= overlap.max.x || overlap.min.y >= overlap.max.y)
        << "the card covers the band";
    EXPECT_GE(cardRect.min.x, 0.0f);
    EXPECT_GE(cardRect.min.y, 0.0f);
    EXPECT_LE(cardRect.max.x, screen.x);
    EXPECT_LE(cardRect.max.y, screen.y);
    EXPECT_GE(offer.GetGameObject().GetComponent<OfferPlacement>()->CardScale(), 0.5f)
        << "big enough to read and press";
    for (const char* dimName : {"DimAbove", "DimBelow"}) {
        Rect dim = offer.GetTransform()
                       .Find(dimName)
                       ->GetGameObject()
                       .GetComponent<RectTransform>()
                       ->ScreenRect();
        EXPECT_TRUE(dim.max.y <= band.min.y + 0.5f || dim.min.y >= band.max.y - 0.5f)
            << dimName << " dims the band";
    }
    // The buttons are where a finger finds them.
    EXPECT_EQ(events.RaycastTop(offer.restartButton->GetGameObject()
                                    .GetComponent<RectTransform>()
                                    ->ScreenRect()
                                    .Center()),
              &offer.restartButton->GetGameObject());
}

INSTANTIATE_TEST_SUITE_P(Screens, OfferPlacementTest,
                         testing::Values(glm::vec2(1080, 1920), glm::vec2(1536, 2048),
                                         glm::vec2(1920, 1080), glm::vec2(800, 450)),
                         [](const testing::TestParamInfo<glm::vec2>& info) {
                             return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace spinshot
