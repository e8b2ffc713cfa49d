#include "game/ads/AdAudioPause.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/AdmobBackground.h"

namespace spinshot {

void AdAudioPause::Start()
{
    if (AdAudioPause* first = instance.Get(); first != nullptr && first != this) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    instance = Handle<AdAudioPause>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());

    // The wrapper lives for the run, as this does once kept; the listeners still hold a
    // Handle, since either may go first when the run ends.
    AdmobBackground& wrapper = AdmobBackground::Instance();
    Handle<AdAudioPause> self(this);
    auto hold = [self](auto&, const auto&) {
        if (AdAudioPause* pause = self.Get())
            pause->Hold(true);
    };
    auto release = [self](auto&, const auto&) {
        if (AdAudioPause* pause = self.Get())
            pause->Hold(false);
    };
    wrapper.InterstitialOpening.AddListener(hold);
    wrapper.InterstitialClosed.AddListener(release);
    wrapper.RewardedOpening.AddListener(hold);
    wrapper.RewardedClosed.AddListener(release);
}

void AdAudioPause::OnDestroy()
{
    Hold(false);
}

void AdAudioPause::Hold(bool value)
{
    if (holding == value)
        return;
    holding = value;
    if (AudioSystem* audio = Audio::System())
        audio->SetPaused(SoundHold::FullScreenAd, value);
}

}  // namespace spinshot
