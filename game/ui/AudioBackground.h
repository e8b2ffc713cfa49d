// Keeps one background-music object alive across scene loads, so the music does not restart
// between the menu and the game: the first copy to start keeps the run's music playing for
// good, and a copy that a later scene brings destroys itself. Nothing else calls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace spinshot {

class AudioBackground final : public Component
{
public:
    // The looping track the scene gives this object; empty plays nothing.
    std::string music;

    // The first copy becomes the keeper and starts the music; a later one destroys its object.
    // Both mark their object to survive scene loads, which a destroyed one no longer does.
    void Start() override;

    // The first copy of this run, or null until one has started.
    static AudioBackground* Keeper() { return keeper.Get(); }

private:
    // Set once per run and never cleared; it reads null only once its world is gone.
    static inline Handle<AudioBackground> keeper;
};

}  // namespace spinshot
