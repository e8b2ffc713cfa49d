#include "game/ui/PauseMenu.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/device/AppActivity.h"
#include "engine/device/Device.h"
#include "engine/input/GamepadInput.h"
#include "engine/input/KeyboardInput.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"

namespace spinshot {

bool PauseMenu::IsPaused()
{
    const PauseMenu* menu = current.Get();
    return menu != nullptr && menu->paused;
}

void PauseMenu::Awake()
{
    current = Handle<PauseMenu>(this);
    if (const AppActivity* activity = AppActivity::Current())
        interruptionsSeen = activity->Interruptions();
}

void PauseMenu::Start()
{
    Handle<PauseMenu> self(this);
    if (resumeButton)
        resumeButton->onClick.AddListener([self] {
            if (self)
                self->ResumeByTap();
        });
    if (quitButton)
        quitButton->onClick.AddListener([self] {
            if (self)
                self->Quit();
        });
}

void PauseMenu::Update()
{
    if (const AppActivity* activity = AppActivity::Current()) {
        // Counted, not only looked at: a focus lost and found again within one frame pauses.
        if (activity->Interruptions() != interruptionsSeen) {
            interruptionsSeen = activity->Interruptions();
            Pause();
        }
        if (activity->Active() && !wasActive)
            tapsResumeAt = Time::RealtimeSinceStartup() + kRefocusGraceSeconds;
        wasActive = activity->Active();
    }
    const KeyboardInput* keys = KeyboardInput::Current();
    const GamepadInput* pad = GamepadInput::Current();
    bool toggle = (keys != nullptr && keys->GetKeyDown(Key::Escape)) ||
                  (pad != nullptr && pad->GetButtonDown(PadButton::Start));
    if (!toggle)
        return;
    if (paused)
        Resume();
    else
        Pause();
}

void PauseMenu::Pause()
{
    if (paused)
        return;
    paused = true;
    timeScaleBefore = Time::TimeScale();
    Time::SetTimeScale(0.0f);
    if (AudioSystem* audio = Audio::System())
        audio->SetPaused(SoundHold::GamePaused, true);
    ShowOverlay(true);
}

void PauseMenu::Resume()
{
    if (!paused)
        return;
    paused = false;
    Time::SetTimeScale(timeScaleBefore);
    if (AudioSystem* audio = Audio::System())
        audio->SetPaused(SoundHold::GamePaused, false);
    ShowOverlay(false);
}

void PauseMenu::ResumeByTap()
{
    const AppActivity* activity = AppActivity::Current();
    if (activity != nullptr && !activity->Active())
        return;
    if (Time::RealtimeSinceStartup() < tapsResumeAt)
        return;
    Resume();
}

void PauseMenu::Quit()
{
    if (Device* device = Device::Current())
        device->Quit();
}

void PauseMenu::OnDestroy()
{
    // A scene gone while paused (the run quitting from the overlay) leaves no time or sound
    // stopped behind it.
    Resume();
}

void PauseMenu::ShowOverlay(bool shown)
{
    if (GameObject* object = overlay.Get(); object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

}  // namespace spinshot
