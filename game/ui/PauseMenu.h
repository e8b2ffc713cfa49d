// The pause. When the game loses the player (its window loses focus or is minimised, the app
// goes to the background), and at Esc or a pad's Start, game time stops, the music and sounds
// hold, and the pause overlay covers the screen and takes every press, so that nothing below
// it fires or clicks. A tap on the overlay or its Resume button, or Esc or Start again, goes on
// where the game stood; the Quit button ends the run, which saves as always. Sits on the
// overlay's always-active root, which PausePanel builds in each scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class Button;
class GameObject;

class PauseMenu final : public Component
{
public:
    // Real seconds after the game has the player back before a tap resumes: the click that
    // brings the window back is the window's, and only the next one goes on.
    static constexpr float kRefocusGraceSeconds = 0.3f;

    // Active only while paused: a full-screen press target.
    Handle<GameObject> overlay;
    Handle<Button> resumeButton;
    Handle<Button> quitButton;

    // The scene's pause is on.
    static bool IsPaused();

    bool Paused() const { return paused; }
    void Pause();
    // Goes on at once, whatever the grace.
    void Resume();
    // A press on the overlay or Resume: goes on unless the game is still away from the player
    // or has only just come back.
    void ResumeByTap();

    void Awake() override;
    void Start() override;
    // Watches the game's activity and the pause keys.
    void Update() override;
    void OnDestroy() override;

private:
    void ShowOverlay(bool shown);
    void Quit();

    static inline Handle<PauseMenu> current;

    bool paused = false;
    float timeScaleBefore = 1.0f;
    long long interruptionsSeen = 0;
    bool wasActive = true;
    double tapsResumeAt = 0.0;  // real time
};

}  // namespace spinshot
