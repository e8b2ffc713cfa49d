// Holds the game's music and sounds while a full-screen ad plays over the game, as apps do
// under a real ads SDK: from the wrapper's opening of an interstitial or a rewarded video to its
// close, then everything goes on from where it stood. The scene set-up places it beside the
// wrapper; the run's first copy stays across scene loads, later ones remove themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class AdAudioPause final : public Component
{
public:
    // Whether it holds the sound now.
    bool Holding() const { return holding; }

    // Listens to the run's wrapper, AdmobBackground::Instance.
    void Start() override;
    // A hold never outlives the component: the sound goes on.
    void OnDestroy() override;

private:
    void Hold(bool value);

    static inline Handle<AdAudioPause> instance;
    bool holding = false;
};

}  // namespace spinshot
