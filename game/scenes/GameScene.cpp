#include "game/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameModels.h"
#include "game/art/TankSkins.h"
#include "game/core/SaveManager.h"
#include "game/gameflow/Complexity.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/LevelGenerator.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/PlayerRecords.h"
#include "game/gameflow/StageCamera.h"
#include "game/scenes/AdPanels.h"
#include "game/scenes/CelebrationTemplate.h"
#include "game/scenes/CoinPickups.h"
#include "game/scenes/DailyGiftBadge.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/KeyNavigation.h"
#include "game/scenes/Layers.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/NextSkinStrip.h"
#include "game/scenes/PausePanel.h"
#include "game/scenes/PlayEffects.h"
#include "game/scenes/SceneLayout.h"
#include "game/scenes/SecondChancePanel.h"
#include "game/scenes/ShopPanel.h"
#include "game/scenes/ShotTemplates.h"
#include "game/scenes/TiersLeftBadge.h"
#include "game/scenes/Utilities.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/ShootingPlayer.h"
#include "game/shooting/TankTurret.h"
#include "game/shop/SelectTank.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/tower/RotateTower.h"
#include "game/tower/SelectCore.h"
#include "game/tower/SigmentController.h"
#include "game/tower/WallController.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LevelSummary.h"
#include "game/ui/LocalizationBase.h"
#include "game/ui/PatternSwitch.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/StartHint.h"
#include "game/ui/UIController.h"

#include <array>
#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace spinshot {

namespace {

using L = SceneLayout;

constexpr const char* kLoseTag = "Lose";
constexpr std::array<const char*, 3> kWallNames{"Wall1", "Wall2", "Wall3"};

// What every copy of the templates and every load of the scene share: meshes, collider
// shapes and materials, made once by Register.
struct SceneAssets
{
    GameSettings settings;

    MeshRef road;
    MeshRef segment;
    std::vector<glm::vec3> segmentHull;
    std::array<MeshRef, 3> wallArcs;
    std::array<std::vector<glm::vec3>, 3> wallArcHulls;
    std::vector<MeshRef> cores;
    MeshRef sky;

    // The five theme materials ChangeColor recolours.
    MaterialRef segmentMaterial;  // also the paint: pre-painted, cleared and shot segments
    MaterialRef smallSegmentMaterial;
    MaterialRef wallMaterial;
    MaterialRef groundMaterial;
    MaterialRef backgroundMaterial;
    // A colour of its own, never a theme's, so that an unpainted segment never counts as
    // painted.
    MaterialRef unpaintedMaterial;
    MaterialRef failMaterial;
    MaterialRef iconMaterial;
};

MeshRef Share(Mesh mesh)
{
    return std::make_shared<const Mesh>(std::move(mesh));
}

std::shared_ptr<const SceneAssets> MakeAssets(const GameSettings& settings)
{
    auto assets = std::make_shared<SceneAssets>();
    assets->settings = settings;

    assets->road = Share(GameModels::RoadPiece());
    Mesh segment = GameModels::TierSegment(settings.segmentGapDegrees);
    assets->segmentHull = MeshFactory::HullPoints(segment);
    assets->segment = Share(std::move(segment));
    for (std::size_t k = 0; k < L::kWallRings.size(); ++k) {
        Mesh arc = GameModels::WallArc(L::kWallRings[k]);
        assets->wallArcHulls[k] = MeshFactory::HullPoints(arc);
        assets->wallArcs[k] = Share(std::move(arc));
    }
    for (CoreShape shape : settings.cores)
        assets->cores.push_back(Share(GameModels::Core(shape)));
    assets->sky = Share(GameModels::SkyDome());

    assert(!settings.themes.empty() && "the game scene needs at least one colour theme");
    // Until ChangeColor picks a theme at scene start, the materials show the first one.
    const ChangeColor::ColorKit& first = settings.themes.front();
    assets->segmentMaterial = MakeMaterial("Sigment", first.sigment);
    assets->smallSegmentMaterial = MakeMaterial("SmallSigment", first.smallSigment);
    assets->wallMaterial = MakeMaterial("Wall", first.wall);
    assets->groundMaterial = MakeMaterial("Ground", first.ground);
    // "_Color" at the top of the sky, "_Color2" at the horizon and below.
    assets->backgroundMaterial = MakeMaterial("Background", first.backgroundUp, "Gradient");
    assets->backgroundMaterial->SetColor("_Color2", first.backgroundDown);
    assets->unpaintedMaterial = MakeMaterial("Unpainted", settings.unpaintedColor);
    assets->failMaterial = MakeMaterial("Fail", settings.shot.failColor);
    assets->iconMaterial = MakeMaterial("HitIcon", settings.hud.hitIconColor, "UI");
    return assets;
}

GameObject& Child(GameObject& parent, std::string name, const glm::vec3& localPosition = {},
                  float yawDegrees = 0.0f)
{
    GameObject& child = GameObject::Create(std::move(name), &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    child.GetTransform().SetLocalRotation(math::Yaw(yawDegrees));
    return child;
}

void AddLook(GameObject& object, const MeshRef& mesh, const MaterialRef& material,
             bool castShadows = true)
{
    object.AddComponent<MeshFilter>().mesh = mesh;
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.material = material;
    renderer.castShadows = castShadows;
}

void AddHull(GameObject& object, const std::vector<glm::vec3>& points)
{
    Collider& collider = object.AddComponent<Collider>();
    collider.shape = CollisionShape::ConvexHull(points);
    collider.layer = kDefaultLayer;
}

// Rising, sinking and turning of a tower or wall piece.
CreateTower& AddStageMotion(GameObject& object, const TurningSettings& turning, bool countsAsMoving)
{
    CreateTower& motion = object.AddComponent<CreateTower>();
    motion.speed = turning.riseSpeedUnitsPerSecond;
    motion.countsAsMoving = countsAsMoving;
    RotateTower& rotation = object.AddComponent<RotateTower>();
    rotation.speed = turning.rotationSpeed;
    rotation.speedCurve = turning.speedCurve;
    return motion;
}

GameObject& BuildTier(World& world, const SceneAssets& assets)
{
    GameObject& tier = world.CreateObject(GameScene::kTierTemplate);
    for (int k = 0; k < L::kSegmentsPerTier; ++k) {
        GameObject& segment = Child(tier, "Segment" + std::to_string(k), {},
                                    L::kSegmentDegrees * static_cast<float>(k));
        AddLook(segment, assets.segment, assets.unpaintedMaterial);
        segment.AddComponent<SigmentController>().startMaterial = assets.unpaintedMaterial;
        AddHull(segment, assets.segmentHull);
    }
    return tier;
}

GameObject& BuildCore(World& world, const SceneAssets& assets)
{
    GameObject& core = world.CreateObject(GameScene::kCoreTemplate);
    AddLook(core, assets.cores.front(), assets.smallSegmentMaterial);
    SelectCore& select = core.AddComponent<SelectCore>();
    select.meshFilter = core.GetComponent<MeshFilter>();
    select.meshes = assets.cores;
    return core;
}

GameObject& BuildPiece(World& world, const SceneAssets& assets)
{
    GameObject& piece = world.CreateObject(GameScene::kPieceTemplate);
    // The road surface is a child of its own: the road hides its points, not the surface
    // under the tank.
    AddLook(Child(piece, "Road"), assets.road, assets.groundMaterial);
    Child(piece, "Playground", L::kPlaygroundAt);
    Child(piece, "Line", L::kLineAt);
    Child(piece, "NextPoint", L::kNextPointAt);
    CoinPickups::AddToPiece(world, piece, assets.settings.coins);

    // Only the tower counts as moving: the schedule hides unused walls right after they start
    // rising, and a hidden wall would never count itself back.
    CreateTower& tower =
        AddStageMotion(Child(piece, "Tower", L::kTowerAt), assets.settings.tower, true);
    tower.tierTemplate = world.GetTemplate(GameScene::kTierTemplate);
    tower.coreTemplate = world.GetTemplate(GameScene::kCoreTemplate);

    for (std::size_t k = 0; k < L::kWallRings.size(); ++k) {
        const SceneLayout::WallRing& ring = L::kWallRings[k];
        GameObject& wall =
            Child(piece, kWallNames[k], L::kTowerAt + glm::vec3(0.0f, L::kWallWaitingHeight, 0.0f));
        wall.tag = kLoseTag;
        AddStageMotion(wall, assets.settings.walls, false);
        for (int j = 0; j < ring.arcCount; ++j) {
            float yaw = ring.firstArcDegrees +
                        360.0f * static_cast<float>(j) / static_cast<float>(ring.arcCount);
            GameObject& arc = Child(wall, "Arc" + std::to_string(j), {}, yaw);
            arc.tag = kLoseTag;
            AddLook(arc, assets.wallArcs[k], assets.wallMaterial);
            arc.AddComponent<WallController>().startMaterial = assets.wallMaterial;
            AddHull(arc, assets.wallArcHulls[k]);
        }
    }
    return piece;
}

// The tank object stands at the mover's fixed height; the skin's model hangs down from it to the
// road, with its muzzle at the height of the active tier's centre.
void BuildTank(World& world, const SceneAssets& assets)
{
    GameObject& tank = world.CreateObject("Tank");
    tank.GetTransform().SetPosition({0.0f, L::kTankHeight, 0.0f});
    MovePlayer& mover = tank.AddComponent<MovePlayer>();
    mover.speed = assets.settings.tank.speed;
    mover.turnDegreesPerSecond = assets.settings.tank.turnDegreesPerSecond;
    CoinPickups::AddCollector(tank);
    AddLook(Child(tank, "Sky"), assets.sky, assets.backgroundMaterial, false);

    // Shots fly along the shooter object's forward, so the shooter rides the tank, which the
    // mover turns to face each tower.
    ShootingPlayer& shooter = tank.AddComponent<ShootingPlayer>();
    shooter.projectileTemplate = world.GetTemplate(ShotTemplates::kProjectileName);
    shooter.speed = assets.settings.shot.speedUnitsPerSecond;

    // The first skin until SelectTank shows the one the player chose, as the scene starts.
    SelectTank& skins = tank.AddComponent<SelectTank>();
    skins.models =
        TankSkins::Templates(world, static_cast<int>(assets.settings.shop.models.size()));
    skins.modelScale = 1.0f;
    skins.modelHeight = -L::kTankHeight;
    GameObject& model = world.Instantiate(skins.models.front(), &tank.GetTransform());
    model.GetTransform().SetLocalPosition({0.0f, skins.modelHeight, 0.0f});
    skins.currentModel = Handle<GameObject>(model);
    TankTurret* turret = model.GetComponent<TankTurret>();
    assert(turret != nullptr && "every tank skin carries its TankTurret");
    shooter.turret = Handle<TankTurret>(turret);
    mover.tankAnimation = turret->animation;
}

void BuildScene(World& world, const SceneAssets& assets)
{
    // First, so that its Awake claims the run (or gives way to the run's first store) before
    // the controller reads "Level".
    world.CreateObject("SaveManager").AddComponent<SaveManager>().keyPrefix =
        GameScene::kSaveKeyPrefix;

    world.CreateObject("LocalizationBase").AddComponent<LocalizationBase>().entries =
        assets.settings.texts.Entries();
    ChangeColor& colors = world.CreateObject("ChangeColor").AddComponent<ChangeColor>();
    colors.themes = assets.settings.themes;
    colors.segmentMaterial = assets.segmentMaterial;
    colors.smallSegmentMaterial = assets.smallSegmentMaterial;
    colors.wallMaterial = assets.wallMaterial;
    colors.groundMaterial = assets.groundMaterial;
    colors.backgroundMaterial = assets.backgroundMaterial;

    // The projectile paints with the segment material, so shot, pre-painted and cleared
    // segments all show the theme's segment colour. Each stage moves the hit ring's placement
    // to its tower.
    auto effectPlacement = std::make_shared<glm::vec3>(ShotTemplates::kEffectPosition);
    ShotTemplates::Looks shotLooks;
    shotLooks.paint = assets.segmentMaterial;
    shotLooks.fail = assets.failMaterial;
    shotLooks.burstCount = assets.settings.effects.hitBurstCount;
    shotLooks.shot = assets.settings.effects.shot;
    shotLooks.effectPlacement = effectPlacement;
    ShotTemplates::Register(world, shotLooks);
    CelebrationTemplate::Register(world, assets.settings.effects.celebration);
    // Segments, walls and scenery only ever meet projectiles; testing them against each
    // other (neighbouring segments touch within the collision margin) would cost every step.
    if (PhysicsSystem* physics = world.Service<PhysicsSystem>())
        physics->Collisions().SetLayerCollision(kDefaultLayer, kDefaultLayer, false);

    GameScreen screen =
        GameScreen::Build(world, assets.settings.hud, assets.iconMaterial->GetColor());
    GameController& controller =
        world.CreateObject("GameController").AddComponent<GameController>();
    world.CreateObject("PlayerRecords").AddComponent<PlayerRecords>();
    controller.startPieces = assets.settings.startPieces;
    controller.maxStageCount = assets.settings.difficulty.maxStages;
    controller.maxLevel = assets.settings.difficulty.maxLevel;
    controller.levelText = Handle<Text>(screen.levelText);
    for (GameObject* icon : screen.hitIcons)
        controller.hitIcons.emplace_back(icon);
    controller.iconMaterial = assets.iconMaterial;
    CoinPickups::AddToScene(world, *screen.canvas, controller, assets.settings.coins);

    // At the origin, unturned: a piece's local position is then its world position.
    world.CreateObject("LevelGenerator").AddComponent<LevelGenerator>().pieceTemplate =
        world.GetTemplate(GameScene::kPieceTemplate);
    world.CreateObject("Complexity").AddComponent<Complexity>().caps = assets.settings.difficulty;

    BuildTank(world, assets);
    StageCamera::AddToScene(world, assets.settings.camera, screen.canvas->GetComponent<Canvas>());
    TiersLeftBadge::Build(*screen.canvas, assets.settings.hud, assets.settings.camera);
    screen.startHint->tank = Handle<SelectTank>(world.FindObjectOfType<SelectTank>());
    screen.startHint->view = Handle<Camera>(
        world.FindObjectOfType<StageCamera>()->GetGameObject().GetComponent<Camera>());
    PlayEffects::AddToScene(world, assets.settings.effects,
                            {assets.segmentMaterial, assets.smallSegmentMaterial},
                            std::move(effectPlacement));

    UIController& interface =
        GameButtons::Build(world, *screen.canvas, *screen.startScreenGroup,
                           assets.settings.interface, assets.settings.hud, assets.settings.records);
    interface.celebrationSeconds = assets.settings.effects.celebration.seconds;
    if (interface.levelSummary)
        interface.levelSummary->countSeconds = assets.settings.effects.celebration.coinCountSeconds;
    // Patterns go on the shared paint and wall materials: every painted segment and every wall
    // follows the switch, and the unpainted material never carries one.
    PatternSwitch* found = world.FindObjectOfType<PatternSwitch>();
    assert(found != nullptr && "the game screen's menu holds the paint patterns' switch");
    PatternSwitch& patterns = *found;
    patterns.paintMaterial = assets.segmentMaterial;
    patterns.wallMaterial = assets.wallMaterial;
    patterns.paintPattern = assets.settings.patterns.paint;
    patterns.wallPattern = assets.settings.patterns.wall;
    ShopPanel::Build(world, *screen.canvas, assets.settings);
    DailyGiftBadge::Build(world, *screen.canvas, assets.settings);
    NextSkinStrip::Build(world, *screen.canvas, assets.settings);
    SecondChancePanel::Build(*screen.canvas, assets.settings.secondChance);
    AdPanels::Add(world, *screen.canvas, assets.settings.ads);
    Utilities::Build(world);
    // The frame-rate read-out keeps right of the menu toggle, off the buttons.
    if (FPSDisplay* fps = world.FindObjectOfType<FPSDisplay>())
        fps->besideRect = Handle<RectTransform>(
            interface.menuToggleButton->GetGameObject().GetComponent<RectTransform>());
    KeyNavigation::MarkGameScene(*screen.canvas, *screen.tapSurface);
    PauseMenu& pause = PausePanel::Build(world, assets.settings.pause);
    pause.escapeClosesDialog = [ui = Handle<UIController>(interface)]() {
        if (!ui || !ui->IsRecordsOpen())
            return false;
        ui->CloseRecords();
        return true;
    };
}

}  // namespace

void GameScene::Register(World& world, const GameSettings& settings)
{
    std::shared_ptr<const SceneAssets> assets = MakeAssets(settings);
    CoinPickups::Register(world, settings.coins);
    ShopPanel::Register(world, settings.shop);
    world.RegisterTemplate(kTierTemplate,
                           [assets](World& w) -> GameObject& { return BuildTier(w, *assets); });
    world.RegisterTemplate(kCoreTemplate,
                           [assets](World& w) -> GameObject& { return BuildCore(w, *assets); });
    world.RegisterTemplate(kPieceTemplate,
                           [assets](World& w) -> GameObject& { return BuildPiece(w, *assets); });
    world.RegisterScene(kSceneName, [assets](World& w) { BuildScene(w, *assets); });
}

}  // namespace spinshot
