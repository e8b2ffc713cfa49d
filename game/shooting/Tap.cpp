#include "game/shooting/Tap.h"

#include "game/shooting/ShootingPlayer.h"

namespace spinshot {

void Tap::OnPointerDown(const PointerEvent&)
{
    ShootingPlayer::Instance().StartFiring();
}

void Tap::OnPointerUp(const PointerEvent&)
{
    ShootingPlayer::Instance().StopFiring();
}

}  // namespace spinshot
