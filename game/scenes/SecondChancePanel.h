// The offer after a failed shot, as the game screen shows it: the screen dimmed around the
// tower's firing band, and beside the band a card that holds either a countdown ring around the
// video-continue button or a short note that no video is ready, and a restart button. The game
// scene's builder adds it over the game screen, once the stage's camera exists.
#pragma once

namespace spinshot {

class GameObject;
class SecondChance;
struct SecondChanceSettings;

class SecondChancePanel
{
public:
    static constexpr const char* kPanelName = "SecondChancePanel";
    static constexpr const char* kContinueButtonName = "ContinueButton";
    static constexpr const char* kRestartButtonName = "RestartButton";

    // Builds the panel, hidden, as the last child of `canvas`, with its SecondChance wired.
    static SecondChance& Build(GameObject& canvas, const SecondChanceSettings& settings);
};

}  // namespace spinshot
