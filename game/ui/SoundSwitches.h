// The sound and music switches of the game screen's menu. Each press turns its audio bus off
// or back on and saves the choice in the store; the saved choices are applied as the scene's
// objects wake, before the first frame is heard. The game scene's builder wires the fields.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class Button;
class GameObject;

class SoundSwitches final : public Component
{
public:
    // Store keys, 1 for on and 0 for off; absent keys read as on.
    static constexpr const char* kSoundKey = "SoundOn";
    static constexpr const char* kMusicKey = "MusicOn";

    Handle<Button> soundButton;
    Handle<Button> musicButton;
    Handle<GameObject> soundOffMark;  // shown over the sound switch while it is off
    Handle<GameObject> musicOffMark;

    bool SoundOn() const { return soundOn; }
    bool MusicOn() const { return musicOn; }
    void ToggleSound();
    void ToggleMusic();

    // Reads the saved choices and applies them.
    void Awake() override;
    // Wires the two buttons.
    void Start() override;

private:
    void Apply();

    bool soundOn = true;
    bool musicOn = true;
};

}  // namespace spinshot
