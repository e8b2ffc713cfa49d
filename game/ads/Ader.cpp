#include "game/ads/Ader.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/ui/PauseMenu.h"

namespace spinshot {

void Ader::Start()
{
    if (Ader* first = instance.Get(); first != nullptr && first != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance = Handle<Ader>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    StartRoutine(IntervalRoutine());
}

Routine Ader::IntervalRoutine()
{
    // Real time, so a game slowed down still sees its interstitials; a request while none is
    // loaded is lost, and so is one while the game is paused (no ad comes up over a player who
    // is away): the schedule does not shift.
    for (;;) {
        co_await WaitForSecondsRealtime{interval};
        if (!PauseMenu::IsPaused())
            AdsManager::ShowInterstitial();
    }
}

}  // namespace spinshot
