#include "game/shooting/ShootingPlayer.h"

#include "engine/ads/MobileAds.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/SoundNames.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"
#include "game/gameflow/SecondChance.h"
#include "game/shooting/Bullet.h"
#include "game/shooting/ShotKick.h"
#include "game/shooting/TankTurret.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIController.h"

namespace spinshot {

namespace {

constexpr float kFireIntervalSeconds = 1.0f;
constexpr float kProjectileLifetimeSeconds = 3.0f;
// Enough for every projectile a held press keeps in flight over its lifetime, and then some.
constexpr std::size_t kLiveProjectilesReserved = 8;

// Scene mistakes are reported once per run rather than at every shot.
void WarnOnce(bool& warned, const char* message)
{
    if (warned)
        return;
    warned = true;
    Log::Warning("ShootingPlayer: {}", message);
}

}  // namespace

void ShootingPlayer::Awake()
{
    liveProjectiles.reserve(kLiveProjectilesReserved);
    fireRoutine = FireRoutine();
}

void ShootingPlayer::StartFiring()
{
    UIController::Instance().HideStartScreen();
    StartRoutine(fireRoutine);
}

void ShootingPlayer::StopFiring()
{
    StopRoutine(fireRoutine);
}

bool ShootingPlayer::ShotAllowed() const
{
    const GameController& controller = GameController::Instance();
    const MovePlayer& mover = MovePlayer::Instance();
    if (mover.moveState != MoveState::Standing || mover.IsTurning() ||
        controller.MovingTowerCount() != 0 || controller.BetweenStages() ||
        controller.IsLevelComplete() || SecondChance::Instance().HoldsPlay())
        return false;
    const UIController& interface = UIController::Instance();
    if (interface.IsLevelComplete() || interface.IsMenuOpen() || interface.IsShopOpen())
        return false;
    if (PauseMenu::IsPaused())
        return false;
    const MobileAds* ads = GetWorld().Service<MobileAds>();
    return ads == nullptr || !ads->CoversScreen();
}

Routine ShootingPlayer::FireRoutine()
{
    for (;;) {
        if (ShotAllowed())
            FireOnce();
        co_await WaitForSeconds{kFireIntervalSeconds};
    }
}

void ShootingPlayer::FireOnce()
{
    static bool warnedNoTemplate = false;
    static bool warnedNoMuzzle = false;
    static bool warnedNoAnimation = false;
    if (!projectileTemplate.IsSet())
        return WarnOnce(warnedNoTemplate, "projectileTemplate is not set; no shot is fired");
    GameObject* muzzle = turret ? turret->muzzle.Get() : nullptr;
    if (muzzle == nullptr)
        return WarnOnce(warnedNoMuzzle, "the turret or its muzzle is missing; no shot is fired");

    if (Animator* animation = MovePlayer::Instance().tankAnimation.Get())
        animation->SetTrigger("attack");
    else
        WarnOnce(warnedNoAnimation, "MovePlayer has no tankAnimation; the shot plays no attack");

    GameObject& projectile = GetWorld().Instantiate(
        projectileTemplate, muzzle->GetTransform().Position(), GetTransform().Rotation(), nullptr);
    if (Bullet* bullet = projectile.GetComponent<Bullet>())
        bullet->shotRound = GameController::Instance().ShotRound();
    liveProjectiles.emplace_back(projectile);
    GetWorld().Destroy(projectile, kProjectileLifetimeSeconds);
    Audio::PlayEffect(SoundNames::kShot);
    if (ShotKick* shotKick = kick.Get())
        shotKick->Play(*turret, GetTransform().Rotation());
}

void ShootingPlayer::FixedUpdate()
{
    const float step = speed * Time::FixedDeltaTime();
    for (std::size_t i = 0; i < liveProjectiles.size(); ++i) {
        GameObject* projectile = liveProjectiles[i].Get();
        if (projectile == nullptr) {
            // At most one gone entry is dropped per step, and dropping it ends the pass: the
            // projectiles listed after it skip this step's move.
            liveProjectiles.erase(liveProjectiles.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
        Transform& transform = projectile->GetTransform();
        transform.SetPosition(transform.Position() + transform.Forward() * step);
    }
}

}  // namespace spinshot
