#include "game/gameflow/GameController.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/gameflow/StageEffects.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/tower/CreateTower.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SigmentController.h"
#include "game/tower/SpeedRange.h"
#include "game/tower/WallController.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace spinshot {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kIconRefreshDelaySeconds = 0.1f;

// The stage object of that name on the piece; null (and logged) when the piece template
// lacks it.
CreateTower* StageObject(const Transform& piece, std::string_view name)
{
    Transform* child = piece.Find(name);
    CreateTower* found =
        child != nullptr ? child->GetGameObject().GetComponent<CreateTower>() : nullptr;
    if (found == nullptr)
        Log::Error("Piece '{}' has no '{}' with a CreateTower; the stage goes without it",
                   piece.GetGameObject().name, name);
    return found;
}

void ConfigureTurning(CreateTower* piece, bool randomDirection, const SpeedRange& range)
{
    if (piece == nullptr)
        return;
    RotateTower* rotate = piece->GetGameObject().GetComponent<RotateTower>();
    if (rotate == nullptr) {
        Log::Error("'{}' has no RotateTower; it keeps still", piece->GetGameObject().name);
        return;
    }
    rotate->randomDirection = randomDirection;
    rotate->ApplySpeedRange(range);
}

void SetChildActive(GameObject& icon, std::string_view name, bool active)
{
    if (Transform* child = icon.GetTransform().Find(name))
        child->GetGameObject().SetActive(active);
}

}  // namespace

void GameController::SetLevel(int value)
{
    level = value;
    SaveManager::SaveValue("Level", value);
    if (levelText)
        levelText->text = std::to_string(value);
}

void GameController::SetFailedSegment(SigmentController& segment)
{
    failedSegment = Handle<SigmentController>(segment);
}

void GameController::Awake()
{
    Time::SetTargetFrameRate(kTargetFrameRate);
    // A stored level out of what the game can build is put right (and saved so) here: below 1
    // no tower could be built, and far above the largest one would take the frame with it.
    SetLevel(SaveManager::LoadIntInRange("Level", 1, 1, std::max(maxLevel, 1)));
    stageCount = std::min(level == 1 ? 1 : level / 10 + 2, maxStageCount);
}

void GameController::Start()
{
    // Generating places the tank, which sets up the first stage inside this call.
    LevelGenerator::Instance().Generate(startPieces);
    // The offer lives in this scene, as the controller does; the handle keeps a listener that
    // outlived the controller from touching it.
    Handle<GameController> self(this);
    SecondChance& offer = SecondChance::Instance();
    offer.Continued.AddListener([self] {
        if (self)
            self->StopFailureFlashing();
    });
    offer.TimedOut.AddListener([self] {
        if (self)
            self->RestartLevel();
    });
}

void GameController::SetupStage(int pointIndex, int tierCount, int hitTarget,
                                bool towerRandomDirection,
                                const std::array<bool, 3>& wallRandomDirections,
                                const SpeedRange& towerSpeed,
                                const std::array<SpeedRange, 3>& wallSpeeds, bool prePaint)
{
    remainingTiers = std::max(tierCount, 0);
    betweenStages = false;
    const std::vector<Handle<GameObject>>& points = LevelGenerator::Instance().points;
    assert(pointIndex >= 0 && static_cast<std::size_t>(pointIndex) + 1 < points.size() &&
           points[pointIndex + 1] && "a stage is set up on a stage point of the laid road");
    const Transform& piece = *points[pointIndex + 1]->GetTransform().Parent();

    tower = Handle<CreateTower>(StageObject(piece, "Tower"));
    tierHitTarget = hitTarget;
    if (tower) {
        tower->Build(remainingTiers, prePaint);
        StageEffects::Instance().StageSetUp(tower->GetTransform());
    }
    ConfigureTurning(tower.Get(), towerRandomDirection, towerSpeed);

    wall1 = Handle<CreateTower>(StageObject(piece, "Wall1"));
    ConfigureTurning(wall1.Get(), wallRandomDirections[0], wallSpeeds[0]);
    wall2 = Handle<CreateTower>(StageObject(piece, "Wall2"));
    ConfigureTurning(wall2.Get(), wallRandomDirections[1], wallSpeeds[1]);
    wall3 = Handle<CreateTower>(StageObject(piece, "Wall3"));
    ConfigureTurning(wall3.Get(), wallRandomDirections[2], wallSpeeds[2]);

    for (const Handle<CreateTower>& wall : {wall1, wall2, wall3})
        if (wall)
            wall->StartRising();

    Invoke([this] { RefreshHitIcons(); }, kIconRefreshDelaySeconds);
}

void GameController::RegisterPaintedSegment()
{
    if (betweenStages)
        return;
    ++tierHits;
    RefreshHitIcons();
    if (tierHits == tierHitTarget)
        ClearTier();
}

void GameController::LoseRound()
{
    if (betweenStages || levelComplete)
        return;
    Audio::PlayEffect(SoundNames::kFail);
    SecondChance::Instance().Offer();
}

void GameController::EndShotsInFlight()
{
    ++shotRound;
    // A held press fires again only after it is released and pressed anew.
    ShootingPlayer::Instance().StopFiring();
}

void GameController::RefreshHitIcons()
{
    for (std::size_t k = 0; k < hitIcons.size(); ++k) {
        GameObject* icon = hitIcons[k].Get();
        if (icon == nullptr)
            continue;
        int slot = static_cast<int>(k);
        icon->SetActive(slot < tierHitTarget);
        if (slot >= tierHitTarget)
            continue;
        bool stillNeeded = slot >= tierHits;
        SetChildActive(*icon, "BallIcon", stillNeeded);
        SetChildActive(*icon, "BallBackground", stillNeeded);
        if (!stillNeeded || !iconMaterial)
            continue;
        if (Transform* ball = icon->GetTransform().Find("BallIcon"))
            if (Image* image = ball->GetGameObject().GetComponent<Image>())
                image->color = iconMaterial->GetColor();
    }
}

void GameController::StopFailureFlashing()
{
    for (const Handle<WallController>& wall : walls)
        if (wall)
            wall->StopFlashing();
    if (failedSegment)
        failedSegment->StopFlashing();
}

void GameController::RestartLevel()
{
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

void GameController::ClearTier()
{
    ++shotRound;
    Audio::PlayEffect(SoundNames::kTierCleared);
    remainingTiers = std::max(remainingTiers - 1, 0);
    if (tower)
        tower->Lower(remainingTiers == 0);
    tierHits = 0;
    if (GameObject* tier = activeTier.Get()) {
        const Transform& tierTransform = tier->GetTransform();
        for (int i = 0; i < tierTransform.ChildCount(); ++i) {
            GameObject& child = tierTransform.Child(i).GetGameObject();
            if (child.name == "core0" || child.IsDestroyed())
                continue;
            if (SigmentController* segment = child.GetComponent<SigmentController>())
                segment->PaintClearedTier(tierPaint);
        }
        StageEffects::Instance().TierCleared(*tier, remainingTiers == 0);
    }
    RefreshHitIcons();
    if (remainingTiers == 0)
        CompleteStage();
}

void GameController::CompleteStage()
{
    // Until the next stage is set up nothing counts: shots already in flight are spent, and
    // the shooter fires none.
    betweenStages = true;
    Audio::PlayEffect(SoundNames::kStageComplete);
    ++currentStage;
    if (level % 4 == 0 && bonusObject)
        bonusObject->SetActive(true);
    for (const Handle<GameObject>& icon : hitIcons)
        if (icon)
            icon->SetActive(false);
    for (const Handle<CreateTower>& wall : {wall1, wall2, wall3})
        if (wall)
            wall->Lower(false);
    if (currentStage > stageCount)
        CompleteLevel();
    else
        MovePlayer::Instance().StartDriving();
}

void GameController::CompleteLevel()
{
    if (levelComplete)
        return;
    levelComplete = true;
    ShootingPlayer::Instance().StopFiring();
    Audio::PlayEffect(SoundNames::kLevelComplete);
    // At the largest level the game builds, that level is played again.
    int finished = level;
    SetLevel(level < maxLevel ? level + 1 : level);
    // The HUD and the panel name the level just played until the next one loads.
    if (levelText)
        levelText->text = std::to_string(finished);
    UIController::Instance().ShowLevelComplete(finished);
}

}  // namespace spinshot
