#include "tools/autoplay/AutoPlayer.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/AdOverlayScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/scenes/GameButtons.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/TankTurret.h"
#include "game/shop/BlockContent.h"
#include "game/shop/MoneyController.h"
#include "game/shop/SnapScrolling.h"
#include "game/tower/ChangeColor.h"
#include "game/tower/CreateTower.h"
#include "game/ui/PrivacyPolicyOnStart.h"
#include "game/ui/StartMenu.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace spinshot {

namespace {

constexpr int kPointerId = 0;
constexpr float kRayLength = 40.0f;
// A player looks at the level-complete panel a moment before pressing "next level".
constexpr int kFramesBeforeNextLevel = 30;
// And at the consent and the menu before pressing their buttons.
constexpr int kFramesBeforeMenuPress = 30;
// A shop visit that has not finished in this many frames gives up and closes the shop.
constexpr int kShopFrameBudget = 60 * 60;
// Frames after a tap on the shop button by which the shop has begun to fade in.
constexpr int kShopOpenFrames = 30;
// Pixels a drag of the carousel moves the finger per frame, and frames it then holds still so
// that the carousel does not coast away on release.
constexpr float kDragStepPixels = 24.0f;
constexpr int kDragHoldFrames = 12;
// A card this close to the carousel's middle, in pixels, is centred.
constexpr float kCentredPixels = 1.5f;
// A projectile that has not shown up this many frames after a tap was never fired.
constexpr int kShotAppearFrames = 3;
// Frames without motion of tank and tower before the bot trusts what it sees.
constexpr int kSteadyFramesNeeded = 2;
// Where the bot probes a segment's face: from just outside the tier's surface inwards.
constexpr float kProbeOutside = 0.3f;
constexpr float kProbeInside = 0.2f;

glm::vec3 Flat(const glm::vec3& v)
{
    return {v.x, 0.0f, v.z};
}

float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees - 180.0f;
}

}  // namespace

AutoPlayer::AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings)
    : world(&world), lookup(world), input(&input), physics(world.Service<PhysicsSystem>()),
      settings(settings)
{
    world.AddFrameHook(FramePhase::PollEvents, [this] { Think(); });
}

bool AutoPlayer::FindScene()
{
    MovePlayer* mover = world->FindObjectOfType<MovePlayer>();
    if (mover == nullptr)
        return false;
    // The turret of the model the tank shows, which changes with the skin; models elsewhere
    // (the shop's) do not shoot.
    TankTurret* turret = nullptr;
    for (TankTurret* candidate : world->FindObjectsOfType<TankTurret>())
        if (candidate->GetTransform().IsChildOf(mover->GetTransform()))
            turret = candidate;
    if (turret == nullptr || turret->muzzle.Get() == nullptr)
        return false;
    ChangeColor* theme = world->FindObjectOfType<ChangeColor>();
    if (theme == nullptr || theme->segmentMaterial == nullptr)
        return false;
    tank = Handle<GameObject>(mover->GetGameObject());
    muzzle = turret->muzzle;
    // Painted segments all show this colour.
    paint = theme->segmentMaterial;
    return true;
}

void AutoPlayer::TapInShop(glm::vec2 point)
{
    input->Press(kPointerId, point);
    shopVisit.point = point;
    shopVisit.pressed = true;
}

bool AutoPlayer::CentreCard(int index)
{
    const auto* block = lookup.Find<BlockContent>();
    const SnapScrolling* carousel =
        block != nullptr ? block->GetGameObject().GetComponent<SnapScrolling>() : nullptr;
    ScrollView* view = carousel != nullptr ? carousel->scrollView.Get() : nullptr;
    if (view == nullptr || index < 0 || index >= static_cast<int>(carousel->Cards().size()) ||
        !carousel->Cards()[index])
        return false;
    const auto* viewport = view->GetGameObject().GetComponent<RectTransform>();
    const auto* card =
        carousel->Cards()[static_cast<std::size_t>(index)]->GetComponent<RectTransform>();
    float middle = viewport->ScreenRect().Center().x;
    float away = middle - card->ScreenRect().Center().x;
    float contentX = carousel->GetGameObject().GetComponent<RectTransform>()->ScreenRect().min.x;
    bool resting = std::abs(contentX - shopVisit.lastContentX) < 0.01f;
    shopVisit.lastContentX = contentX;
    if (std::abs(away) < kCentredPixels && carousel->SelectedIndex() == index && resting)
        return true;
    if (!resting)
        return false;
    // Drag along the carousel's middle line, from its centre.
    shopVisit.from = viewport->ScreenRect().Center();
    shopVisit.to = shopVisit.from + glm::vec2(away, 0.0f);
    shopVisit.at = shopVisit.from;
    shopVisit.holdFrames = 0;
    shopVisit.dragging = true;
    input->Press(kPointerId, shopVisit.from);
    return false;
}

bool AutoPlayer::VisitShop()
{
    using Step = ShopVisit::Step;
    ShopVisit& visit = shopVisit;
    if (visit.pressed) {
        input->Release(kPointerId, visit.point);
        visit.pressed = false;
        return true;
    }
    if (!settings.shop || visit.step == Step::Done)
        return false;
    if (visit.dragging) {
        glm::vec2 left = visit.to - visit.at;
        if (glm::length(left) > 0.0f) {
            float step = std::min(kDragStepPixels, glm::length(left));
            visit.at += left / glm::length(left) * step;
            input->Move(kPointerId, visit.at);
        } else if (++visit.holdFrames > kDragHoldFrames) {
            input->Release(kPointerId, visit.at);
            visit.dragging = false;
        }
        return true;
    }
    const UIController* ui = lookup.Find<UIController>();
    const auto* block = lookup.Find<BlockContent>();
    const SnapScrolling* carousel =
        block != nullptr ? block->GetGameObject().GetComponent<SnapScrolling>() : nullptr;
    Button* action = block != nullptr ? block->actionButton.Get() : nullptr;
    const GameObject* priceTag = block != nullptr ? block->priceTag.Get() : nullptr;
    if (ui == nullptr || carousel == nullptr || action == nullptr || priceTag == nullptr ||
        ui->shopGroup.Get() == nullptr || ui->shopButton.Get() == nullptr) {
        visit.step = Step::Done;
        return false;
    }
    const PanelGroup& panel = *ui->shopGroup;
    bool open = panel.Alpha() >= 1.0f && panel.interactable;
    auto centreOf = [](const Component& element) {
        return element.GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center();
    };
    if (++visit.frames > kShopFrameBudget && visit.step != Step::Close)
        visit.step = open ? Step::Close : Step::Done;
    int cards = static_cast<int>(carousel->Cards().size());
    switch (visit.step) {
    case Step::Open:
        // A player who could not afford anything last time waits until the coins cover the
        // cheapest skin left.
        if (const auto* money = lookup.Find<MoneyController>();
            cheapestLeft > 0 && money != nullptr && money->GetMoney() < cheapestLeft) {
            visit.step = Step::Done;
            return false;
        }
        if (ui->shopButton->IsInteractable()) {
            TapInShop(centreOf(*ui->shopButton));
            visit.step = Step::WaitOpen;
            visit.waitFrames = 0;
        }
        return true;
    case Step::WaitOpen:
        if (open) {
            visit.step = Step::Scan;
            visit.card = 0;
            visit.affordablePrices.assign(static_cast<std::size_t>(cards), -1);
        } else if (panel.Alpha() <= 0.0f && ++visit.waitFrames > kShopOpenFrames) {
            // The tap went elsewhere (an ad came up over the screen): press again.
            visit.step = Step::Open;
        }
        return true;
    case Step::Scan: {
        if (visit.card >= cards || !CentreCard(visit.card))
            return true;
        // A price shows only for a skin not yet owned; the button is on when the balance
        // covers it.
        const Text* price = priceTag->GetComponentInChildren<Text>();
        int value = -1;
        if (priceTag->ActiveSelf() && price != nullptr)
            std::from_chars(price->text.data(), price->text.data() + price->text.size(), value);
        if (value >= 0 && (visit.cheapest < 0 || value < visit.cheapest))
            visit.cheapest = value;
        visit.affordablePrices[static_cast<std::size_t>(visit.card)] =
            action->IsInteractable() ? value : -1;
        if (++visit.card < cards)
            return true;
        // Nothing left to buy: no more visits. After a purchase the next scan tells again.
        cheapestLeft = visit.cheapest >= 0 ? visit.cheapest : std::numeric_limits<int>::max();
        visit.target = -1;
        for (int i = 0; i < cards; ++i) {
            int offer = visit.affordablePrices[static_cast<std::size_t>(i)];
            if (offer >= 0 &&
                (visit.target < 0 ||
                 offer < visit.affordablePrices[static_cast<std::size_t>(visit.target)]))
                visit.target = i;
        }
        visit.step = visit.target >= 0 ? Step::Buy : Step::Close;
        return true;
    }
    case Step::Buy:
        if (!CentreCard(visit.target))
            return true;
        if (!priceTag->ActiveSelf())
            visit.step = Step::Select;
        else if (action->IsInteractable()) {
            TapInShop(centreOf(*action));
            cheapestLeft = 0;
        } else
            visit.step = Step::Close;
        return true;
    case Step::Select:
        if (!CentreCard(visit.target))
            return true;
        TapInShop(centreOf(*action));
        visit.step = Step::Done;
        return true;
    case Step::Close: {
        Transform* close = ui->shopGroup->GetTransform().Find("Card");
        close = close != nullptr ? close->Find(GameButtons::kShopCloseButtonName) : nullptr;
        if (close != nullptr && open)
            TapInShop(close->GetGameObject().GetComponent<RectTransform>()->ScreenRect().Center());
        visit.step = Step::Done;
        return true;
    }
    case Step::Done:
        break;
    }
    return false;
}

void AutoPlayer::ObserveTurning(Turning& turning, float deltaTime)
{
    GameObject* object = turning.object.Get();
    if (object == nullptr)
        return;
    float yaw = math::YawDegrees(object->GetTransform().Rotation());
    if (turning.seen && deltaTime > 0.0f) {
        float rate = WrapDegrees(yaw - turning.lastYaw) / deltaTime;
        float previous = turning.degreesPerSecond;
        if (rate * previous < 0.0f) {
            turning.reversed = true;
            // Turning back at the same pace from one frame to the next is a jump, not a sway.
            if (std::abs(rate + previous) < 0.25f * std::abs(previous))
                turning.jumps = true;
        }
        // A speed-up needs two paces seen one after the other.
        if (turning.rateSamples >= 1 && !(rate * previous < 0.0f && turning.jumps))
            turning.fastestSpeedUp =
                std::max(turning.fastestSpeedUp, std::abs(rate - previous) / deltaTime);
        float pace = std::abs(rate);
        turning.speedingUp = pace > std::abs(previous) + 1e-3f;
        turning.fastest = std::max(turning.fastest, pace);
        if (pace > 1e-3f)
            turning.slowest = std::min(turning.slowest, pace);
        bool jumped = rate * previous < 0.0f && turning.jumps &&
                      std::abs(rate + previous) < 0.25f * std::abs(previous);
        if (jumped)
            turning.fullSpeedSeconds = 1e9f;  // the cycle has just started
        else if (pace >= 0.97f * turning.fastest)
            turning.fullSpeedSeconds += deltaTime;
        else
            turning.fullSpeedSeconds = 0.0f;
        turning.degreesPerSecond = rate;
        turning.watchedSeconds += deltaTime;
        ++turning.rateSamples;
    }
    turning.lastYaw = yaw;
    turning.seen = true;
}

bool AutoPlayer::SceneIsSteady()
{
    Transform& tankTransform = tank->GetTransform();
    glm::vec3 position = tankTransform.Position();
    float yaw = math::YawDegrees(tankTransform.Rotation());
    bool tankStill = math::NearlyEqual(position, lastTankPosition) && yaw == lastTankYaw;
    lastTankPosition = position;
    lastTankYaw = yaw;
    if (!tankStill) {
        // The tank moved: the stage ahead has another tower and other walls.
        tower = Turning{};
        steadyFrames = 0;
        return false;
    }
    if (tower.object.Get() == nullptr) {
        float nearest = 1e9f;
        for (CreateTower* candidate : world->FindObjectsOfType<CreateTower>()) {
            if (candidate->GetGameObject().name != "Tower")
                continue;
            float distance = glm::length(Flat(candidate->GetTransform().Position() - position));
            if (distance < nearest) {
                nearest = distance;
                tower = Turning{Handle<GameObject>(candidate->GetGameObject())};
            }
        }
        wallsLooked = false;
        for (int i = 0; i < 3; ++i) {
            walls[i] = Turning{};
            wallShapes[i] = WallShape{};
            Transform* piece = tower.object ? tower.object->GetTransform().Parent() : nullptr;
            if (Transform* wall = piece ? piece->Find("Wall" + std::to_string(i + 1)) : nullptr)
                walls[i].object = Handle<GameObject>(wall->GetGameObject());
        }
        steadyFrames = 0;
    }
    GameObject* towerObject = tower.object.Get();
    if (towerObject == nullptr)
        return false;
    float height = towerObject->GetTransform().Position().y;
    steadyFrames = height == lastTowerHeight ? steadyFrames + 1 : 0;
    lastTowerHeight = height;
    return steadyFrames >= kSteadyFramesNeeded;
}

glm::vec3 AutoPlayer::TurnAboutTower(const glm::vec3& point, float degrees) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    glm::vec3 offset = point - centre;
    return centre + math::Yaw(degrees) * offset;
}

bool AutoPlayer::IsWallOf(const Collider& collider, const GameObject& wall) const
{
    return collider.GetGameObject().CompareTag("Lose") &&
           collider.GetTransform().IsChildOf(wall.GetTransform());
}

std::optional<float> AutoPlayer::DistanceToTower(const glm::vec3& from,
                                                 const glm::vec3& direction) const
{
    glm::vec3 start = from;
    for (int passes = 0; passes < 8; ++passes) {
        auto hit = physics->RayCast(start, start + direction * kRayLength);
        if (!hit)
            return std::nullopt;
        const GameObject& touched = hit->collider->GetGameObject();
        if (touched.CompareTag("Lose")) {
            // Look past the wall: it turns away, the tower stays.
            start = hit->point + direction * 0.02f;
            continue;
        }
        if (!touched.GetTransform().IsChildOf(tower.object->GetTransform()))
            return std::nullopt;
        return glm::length(hit->point - from);
    }
    return std::nullopt;
}

bool AutoPlayer::WantsMiss()
{
    if (settings.missesPerLevel <= 0)
        return false;
    // The level on screen: a restart or a continue keeps it, so each level misses its share
    // once, however often it is played again.
    int level = GameController::Instance().Level();
    if (level != missLevel) {
        missLevel = level;
        missesFired = 0;
    }
    // A tier with a hit has a painted segment to aim at.
    return missesFired < settings.missesPerLevel && GameController::Instance().TierHits() > 0;
}

bool AutoPlayer::AimFails(const glm::vec3& landing) const
{
    for (float margin : {0.0f, settings.segmentMarginDegrees, -settings.segmentMarginDegrees})
        if (SegmentIsFresh(TurnAboutTower(landing, margin)))
            return false;
    return true;
}

bool AutoPlayer::SegmentIsFresh(const glm::vec3& point) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    glm::vec3 radial = Flat(point - centre);
    float radius = glm::length(radial);
    if (radius < 1e-4f)
        return false;
    radial /= radius;
    glm::vec3 level{centre.x, point.y, centre.z};
    auto hit = physics->RayCast(level + radial * (radius + kProbeOutside),
                                level + radial * (radius - kProbeInside));
    if (!hit || !hit->collider->GetTransform().IsChildOf(tower.object->GetTransform()))
        return false;
    const auto* renderer = hit->collider->GetGameObject().GetComponent<MeshRenderer>();
    if (renderer == nullptr)
        return false;
    return ColorDistanceSquared(renderer->ShownColor(), paint->GetColor()) >= 1e-10f;
}

void AutoPlayer::LookAtWalls()
{
    // Look out from just beyond the tower in every direction and note each wall met.
    glm::vec3 centre = tower.object->GetTransform().Position();
    centre.y = muzzle->GetTransform().Position().y;
    constexpr float kFrom = 1.2f;
    constexpr float kTo = 4.0f;
    for (int bin = 0; bin < kWallBins; ++bin) {
        float degrees = (static_cast<float>(bin) + 0.5f) * 360.0f / kWallBins;
        glm::vec3 outward = math::Yaw(degrees) * math::kForward;
        float radius = kFrom;
        for (int passes = 0; passes < 6 && radius < kTo; ++passes) {
            auto hit = physics->RayCast(centre + outward * radius, centre + outward * kTo);
            if (!hit)
                break;
            float hitRadius = glm::length(Flat(hit->point - centre));
            for (int i = 0; i < 3; ++i) {
                GameObject* wall = walls[i].object.Get();
                if (wall == nullptr || !IsWallOf(*hit->collider, *wall))
                    continue;
                WallShape& shape = wallShapes[i];
                float wallYaw = math::YawDegrees(wall->GetTransform().Rotation());
                float local = std::fmod(degrees - wallYaw + 720.0f, 360.0f);
                shape.covered[static_cast<std::size_t>(local / 360.0f * kWallBins) % kWallBins] =
                    true;
                shape.innerRadius = shape.any ? std::min(shape.innerRadius, hitRadius) : hitRadius;
                shape.outerRadius = std::max(shape.outerRadius, hitRadius);
                shape.any = true;
            }
            radius = hitRadius + 0.01f;
        }
    }
    // Rays meet a wall's inner face only; its thickness is allowed for here. The margin is
    // added once, by widening every covered direction.
    int marginBins = static_cast<int>(std::ceil(settings.wallMarginDegrees * kWallBins / 360.0f));
    for (WallShape& shape : wallShapes) {
        shape.outerRadius += 0.25f;
        std::array<bool, kWallBins> widened{};
        for (int bin = 0; bin < kWallBins; ++bin)
            if (shape.covered[static_cast<std::size_t>(bin)])
                for (int offset = -marginBins; offset <= marginBins; ++offset)
                    widened[static_cast<std::size_t>((bin + offset + kWallBins) % kWallBins)] =
                        true;
        shape.covered = widened;
    }
    wallsLooked = true;
}

bool AutoPlayer::WallCovers(const WallShape& shape, float localDegrees) const
{
    float degrees = std::fmod(localDegrees, 360.0f);
    if (degrees < 0.0f)
        degrees += 360.0f;
    return shape.covered[static_cast<std::size_t>(degrees / 360.0f * kWallBins) % kWallBins];
}

bool AutoPlayer::MayJumpSoon(const Turning& turning)
{
    constexpr float kAfterFullSpeedSeconds = 0.15f;
    return turning.jumps &&
           (turning.speedingUp || turning.fullSpeedSeconds < kAfterFullSpeedSeconds);
}

bool AutoPlayer::MayTurnBackSoon(const Turning& turning)
{
    return turning.reversed && std::abs(turning.degreesPerSecond) < 1.3f * turning.slowest;
}

bool AutoPlayer::PathIsClear(const glm::vec3& from, const glm::vec3& direction,
                             float flightSeconds) const
{
    glm::vec3 centre = tower.object->GetTransform().Position();
    float lag = Time::DeltaTime();
    for (int i = 0; i < 3; ++i) {
        const WallShape& shape = wallShapes[i];
        GameObject* wallObject = walls[i].object.Get();
        if (!shape.any || wallObject == nullptr || !wallObject->ActiveInHierarchy())
            continue;
        const Turning& wall = walls[i];
        float wallYaw = math::YawDegrees(wallObject->GetTransform().Rotation());
        for (float t = 0.0f; t <= flightSeconds + 1e-4f; t += settings.pathStepSeconds) {
            glm::vec3 along = Flat(from + direction * (settings.projectileSpeed * t) - centre);
            float radius = glm::length(along);
            if (radius < shape.innerRadius || radius > shape.outerRadius)
                continue;
            float worldDegrees = glm::degrees(std::atan2(along.x, along.z));
            // The wall may speed up or slow down while the shot flies, as fast as it has been
            // seen to, and one that jumps back may do so now.
            float elapsed = t + lag;
            float sway = 0.6f * wall.fastestSpeedUp * elapsed * elapsed;
            float ahead = wall.degreesPerSecond * elapsed;
            for (float turned : {ahead, ahead + sway, ahead - sway, 0.5f * ahead})
                if (WallCovers(shape, worldDegrees - (wallYaw + turned)))
                    return false;
            if (MayJumpSoon(wall))
                for (float turned : {-ahead, -ahead + sway, -ahead - sway})
                    if (WallCovers(shape, worldDegrees - (wallYaw + turned)))
                        return false;
        }
    }
    return true;
}

bool AutoPlayer::AnswerOffer()
{
    if (offerPressed) {
        // Released where it went down, so the button takes the click.
        input->Release(kPointerId, offerPoint);
        offerPressed = false;
        return true;
    }
    SecondChance* offer = lookup.Find<SecondChance>();
    if (offer == nullptr || !offer->IsOffering())
        return false;
    bool videoOffered = offer->offerContent && offer->offerContent->ActiveInHierarchy();
    Button* button = videoOffered ? offer->continueButton.Get() : offer->restartButton.Get();
    RectTransform* rect =
        button != nullptr ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !button->IsInteractable())
        return true;
    offerPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, offerPoint);
    offerPressed = true;
    return true;
}

bool AutoPlayer::WatchAd()
{
    if (adPressed) {
        input->Release(kPointerId, adPressPoint);
        adPressed = false;
        return true;
    }
    const AdOverlayScreen* screen = world->Service<AdOverlayScreen>();
    if (screen == nullptr || !screen->Shown())
        return false;
    const AdOverlay& ad = *screen->Shown();
    // A video closed before its end earns nothing, so it is watched to the end; an
    // interstitial's close button shows only once its countdown is over.
    if (!ad.canClose || ad.countdownSeconds > 0.0f)
        return true;
    adPressPoint = ad.closeButton.min + 0.5f * ad.closeButton.size;
    input->Press(kPointerId, adPressPoint);
    adPressed = true;
    return true;
}

bool AutoPlayer::PlayNextLevel()
{
    if (nextLevelPressed) {
        input->Release(kPointerId, nextLevelPoint);
        nextLevelPressed = false;
        return true;
    }
    const UIController* ui = lookup.Find<UIController>();
    Button* next = ui != nullptr ? ui->nextLevelButton.Get() : nullptr;
    RectTransform* rect =
        next != nullptr ? next->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !next->IsInteractable()) {
        levelCompleteFrames = 0;
        return false;
    }
    if (++levelCompleteFrames < kFramesBeforeNextLevel)
        return true;
    levelCompleteFrames = 0;
    nextLevelPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, nextLevelPoint);
    nextLevelPressed = true;
    return true;
}

bool AutoPlayer::LeaveMenu()
{
    if (menuPressed) {
        input->Release(kPointerId, menuPoint);
        menuPressed = false;
        return true;
    }
    const StartMenu* menu = lookup.Find<StartMenu>();
    if (menu == nullptr) {
        menuFrames = 0;
        return false;
    }
    // On a first launch the consent lies over the menu until it is accepted.
    const PrivacyPolicyOnStart* consent = lookup.Find<PrivacyPolicyOnStart>();
    Button* button = consent != nullptr ? consent->acceptButton.Get() : menu->playButton.Get();
    RectTransform* rect =
        button != nullptr ? button->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || !button->IsInteractable()) {
        menuFrames = 0;
        return true;
    }
    if (++menuFrames < kFramesBeforeMenuPress)
        return true;
    menuFrames = 0;
    menuPoint = rect->ScreenRect().Center();
    input->Press(kPointerId, menuPoint);
    menuPressed = true;
    return true;
}

void AutoPlayer::Think()
{
    if (physics == nullptr)
        return;
    if (world->SceneLoadCount() != sceneLoads) {
        sceneLoads = world->SceneLoadCount();
        tank = {};
        tower = Turning{};
        pressed = false;
        waitingForShot = false;
        shotInFlight = {};
        steadyFrames = 0;
        shopVisit = ShopVisit{};
    }
    if (!paused && LeaveMenu())
        return;
    // A new skin brings a new muzzle.
    if ((tank.Get() == nullptr || muzzle.Get() == nullptr) && !FindScene())
        return;
    // Watch every frame, paused or not: a skipped frame would read as a sudden change of pace.
    float deltaTime = Time::DeltaTime();
    bool steady = SceneIsSteady();
    ObserveTurning(tower, deltaTime);
    for (Turning& wall : walls)
        ObserveTurning(wall, deltaTime);
    if (paused)
        return;

    if (pressed) {
        input->Release(kPointerId, settings.tapPoint);
        pressed = false;
        waitingForShot = true;
        waitFrames = 0;
        return;
    }
    if (WatchAd())
        return;
    if (AnswerOffer())
        return;
    if (PlayNextLevel())
        return;
    if (VisitShop())
        return;

    if (waitingForShot) {
        // One shot at a time: the next aim needs the paint of this one.
        if (!shotInFlight.WasSet()) {
            if (Bullet* shot = world->FindObjectOfType<Bullet>())
                shotInFlight = Handle<GameObject>(shot->GetGameObject());
            else if (++waitFrames > kShotAppearFrames)
                waitingForShot = false;
            return;
        }
        if (shotInFlight.Get() != nullptr)
            return;
        waitingForShot = false;
        shotInFlight = {};
        steadyFrames = 0;
        return;
    }
    if (!steady || !tower.seen || muzzle.Get() == nullptr)
        return;

    glm::vec3 from = muzzle->GetTransform().Position();
    glm::vec3 direction = Flat(muzzle->GetTransform().Forward());
    if (glm::length(direction) < 1e-4f)
        return;
    direction = glm::normalize(direction);
    std::optional<float> distance = DistanceToTower(from, direction);
    if (!distance)
        return;
    if (!wallsLooked)
        LookAtWalls();
    for (int i = 0; i < 3; ++i)
        if (wallShapes[i].any && walls[i].watchedSeconds < settings.wallWatchSeconds)
            return;
    float flightSeconds = *distance / settings.projectileSpeed;
    glm::vec3 aim = from + direction * *distance;
    // Where the tower will have carried the segment that now faces the aim when the shot lands;
    // a tower seen turning both ways may turn back meanwhile.
    float turn = tower.degreesPerSecond * (flightSeconds + Time::DeltaTime());
    bool miss = WantsMiss();
    for (float rate : {turn, MayTurnBackSoon(tower) ? -turn : turn}) {
        glm::vec3 landing = TurnAboutTower(aim, -rate);
        if (miss) {
            if (!AimFails(landing))
                return;
            continue;
        }
        for (float margin : {0.0f, settings.segmentMarginDegrees, -settings.segmentMarginDegrees})
            if (!SegmentIsFresh(TurnAboutTower(landing, margin)))
                return;
    }
    if (!PathIsClear(from, direction, flightSeconds))
        return;
    if (miss)
        ++missesFired;
    input->Press(kPointerId, settings.tapPoint);
    pressed = true;
    ++taps;
}

}  // namespace spinshot
