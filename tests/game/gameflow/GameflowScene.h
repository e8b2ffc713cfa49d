// A small game scene for the game-flow tests: a road of tiny pieces (tower and three walls on
// each), a controller with twelve hit icons, the tank with its animation, and the panels.
// Tests step frames with exact times and play hits by painting segments directly.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/Complexity.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SelectCore.h"
#include "game/tower/SigmentController.h"
#include "game/ui/UIController.h"

#include <gtest/gtest.h>

#include <string>

namespace spinshot::testing_gameflow {

inline constexpr int kSegmentsPerTier = 5;
inline constexpr int kIconCount = 12;
inline constexpr double kFrameSeconds = 1.0 / 60.0;

// Piece layout, in the piece's own frame: the tower stands off to the side of the road, so
// that facing it differs from facing the way the tank drove in.
inline constexpr glm::vec3 kPlaygroundAt{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kLineAt{0.0f, 0.0f, 5.0f};
inline constexpr glm::vec3 kNextPointAt{0.0f, 0.5f, 8.0f};
inline constexpr glm::vec3 kTowerAt{2.0f, 0.0f, 3.0f};

class GameflowScene : public testing::Test
{
protected:
    void SetUp() override
    {
        PlayerPrefs::SetStore(&store);
        Random::Seed(1234);
        RegisterTemplates();
    }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    // The road generator alone, not yet generating.
    LevelGenerator& BuildRoad()
    {
        LevelGenerator& road = world.CreateObject("Road").AddComponent<LevelGenerator>();
        road.pieceTemplate = world.GetTemplate("Piece");
        return road;
    }

    // The whole flow at `level`, woken but not started: the first frame lays the road and
    // sets up stage 1.
    void BuildGame(int level, int startPieces = 2, int maxLevel = DifficultyCaps::kDefaultMaxLevel)
    {
        SaveManager::SaveValue("Level", level);
        world.BeginDeferAwake();
        ChangeColor& colors = world.CreateObject("Colors").AddComponent<ChangeColor>();
        colors.themes.push_back({});
        colors.segmentMaterial = segmentPaint;

        GameObject& controllerObject = world.CreateObject("GameController");
        controller = &controllerObject.AddComponent<GameController>();
        controller->startPieces = startPieces;
        controller->maxLevel = maxLevel;
        controller->iconMaterial = iconMaterial;
        GameObject& text = world.CreateObject("LevelText");
        controller->levelText = Handle<Text>(text.AddComponent<Text>());
        GameObject& bonus = world.CreateObject("Bonus");
        bonus.SetActive(false);
        controller->bonusObject = Handle<GameObject>(bonus);
        for (int k = 0; k < kIconCount; ++k) {
            GameObject& icon = world.CreateObject("Icon" + std::to_string(k));
            GameObject& ball = GameObject::Create("BallIcon", &icon.GetTransform());
            ball.AddComponent<Image>().color = Color(0.0f, 0.0f, 1.0f, 1.0f);
            GameObject::Create("BallBackground", &icon.GetTransform());
            controller->hitIcons.emplace_back(icon);
        }

        road = &BuildRoad();

        GameObject& tank = world.CreateObject("Tank");
        mover = &tank.AddComponent<MovePlayer>();
        Animator& animation =
            GameObject::Create("Model", &tank.GetTransform()).AddComponent<Animator>();
        animation.AddBool("isRun");
        mover->tankAnimation = Handle<Animator>(animation);

        GameObject& ui = world.CreateObject("UI");
        interface = &ui.AddComponent<UIController>();
        PanelGroup& panel = world.CreateObject("LevelCompletePanel").AddComponent<PanelGroup>();
        panel.SetAlpha(0.0f);
        panel.interactable = false;
        interface->levelCompleteGroup = Handle<PanelGroup>(panel);
        world.EndDeferAwake();
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(kFrameSeconds);
            world.RunFrame();
        }
    }

    GameObject& Point(int index) { return *road->points.at(static_cast<std::size_t>(index)); }
    Transform& PieceOf(int pointIndex) { return *Point(pointIndex).GetTransform().Parent(); }
    CreateTower& TowerOfPiece(int stagePointIndex)
    {
        return *PieceOf(stagePointIndex).Find("Tower")->GetGameObject().GetComponent<CreateTower>();
    }
    static glm::vec3 AtTankHeight(const GameObject& point)
    {
        glm::vec3 p = point.GetTransform().Position();
        return {p.x, 1.0f, p.z};
    }

    // Segment `index` of tier `tier` of the current stage's tower (tiers lowest first).
    SigmentController& Segment(int tier, int index = 0)
    {
        Transform& tierTransform = controller->Tower()->GetTransform().Child(tier);
        return *tierTransform.Child(index).GetGameObject().GetComponent<SigmentController>();
    }
    int CurrentTier() const
    {
        int built = controller->Tower()->GetTransform().ChildCount() - 1;  // the core is last
        return built - controller->RemainingTiers();
    }
    // One hit of the player, as a projectile makes it: paint, then report.
    void Hit()
    {
        Segment(CurrentTier()).Paint(playerPaint);
        controller->RegisterPaintedSegment();
    }
    void ClearStage()
    {
        while (controller->RemainingTiers() > 0)
            Hit();
    }
    // Frames until the tank stands again; false if it does not within `maxFrames`.
    bool DriveUntilStanding(int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames && mover->moveState == MoveState::Driving; ++i)
            Step();
        return mover->moveState == MoveState::Standing;
    }

    // How well the tank faces the tower of the piece whose stage point is given: 1 is exactly.
    float FacingTowards(int stagePointIndex)
    {
        glm::vec3 towards =
            PieceOf(stagePointIndex).Find("Tower")->Position() - mover->GetTransform().Position();
        towards.y = 0.0f;
        glm::vec3 forward = mover->GetTransform().Forward();
        forward.y = 0.0f;
        return glm::dot(glm::normalize(towards), glm::normalize(forward));
    }

    ManualClock clock;
    World world{clock};
    MemoryPreferenceStore store;
    MaterialRef segmentPaint = MakeMaterial("Segment", Color(0.5f, 0.5f, 0.5f, 1.0f));
    MaterialRef playerPaint = MakeMaterial("Paint", Color(1.0f, 0.0f, 0.0f, 1.0f));
    MaterialRef iconMaterial = MakeMaterial("Icon", Color(0.0f, 1.0f, 0.0f, 1.0f));
    GameController* controller = nullptr;
    LevelGenerator* road = nullptr;
    MovePlayer* mover = nullptr;
    UIController* interface = nullptr;

private:
    static GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 at = {})
    {
        GameObject& child = GameObject::Create(name, &parent.GetTransform());
        child.GetTransform().SetLocalPosition(at);
        return child;
    }
    static void AddSegment(GameObject& tier, const std::string& name)
    {
        GameObject& segment = Child(tier, name);
        segment.AddComponent<MeshRenderer>();
        segment.AddComponent<SigmentController>();
    }
    static void AddStageObject(World& world, GameObject& piece, const std::string& name,
                               glm::vec3 at, bool tower)
    {
        GameObject& object = Child(piece, name, at);
        CreateTower& create = object.AddComponent<CreateTower>();
        object.AddComponent<RotateTower>();
        if (!tower) {
            object.tag = "Lose";
            return;
        }
        create.tierTemplate = world.GetTemplate("Tier");
        create.coreTemplate = world.GetTemplate("Core");
        create.countsAsMoving = true;
    }

    void RegisterTemplates()
    {
        // Segments at children 0 to 4 as pre-painting needs, and a "core0" child that
        // clearing the tier must leave alone.
        world.RegisterTemplate("Tier", [](World& w) -> GameObject& {
            GameObject& tier = w.CreateObject("Tier");
            for (int i = 0; i < kSegmentsPerTier; ++i)
                AddSegment(tier, "S" + std::to_string(i));
            AddSegment(tier, "core0");
            return tier;
        });
        world.RegisterTemplate("Core", [](World& w) -> GameObject& {
            GameObject& core = w.CreateObject("Core");
            core.AddComponent<SelectCore>();
            return core;
        });
        world.RegisterTemplate("Piece", [](World& w) -> GameObject& {
            GameObject& piece = w.CreateObject("Piece");
            Child(piece, "Playground", kPlaygroundAt);
            Child(piece, "Line", kLineAt);
            Child(piece, "NextPoint", kNextPointAt);
            AddStageObject(w, piece, "Tower", kTowerAt, true);
            AddStageObject(w, piece, "Wall1", kTowerAt, false);
            AddStageObject(w, piece, "Wall2", kTowerAt, false);
            AddStageObject(w, piece, "Wall3", kTowerAt, false);
            return piece;
        });
    }
};

}  // namespace spinshot::testing_gameflow
