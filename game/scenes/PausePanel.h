// The pause overlay of a scene: a canvas of its own over every game canvas (under the ads and
// the focus ring) holding a dimmed screen that resumes at a tap, a card saying the game is
// paused, and its Resume and Quit buttons; the PauseMenu on its root runs it. Both scene
// builders add one.
#pragma once

namespace spinshot {

class PauseMenu;
class World;
struct PauseSettings;

class PausePanel
{
public:
    static constexpr const char* kRootName = "Pause";
    static constexpr const char* kOverlayName = "PauseOverlay";
    static constexpr const char* kResumeButtonName = "ResumeButton";
    static constexpr const char* kQuitButtonName = "QuitButton";
    // Over the game's canvases (sort order 0), under the focus ring and the ads.
    static constexpr int kSortOrder = 900;

    // Builds the overlay, hidden, with its PauseMenu wired.
    static PauseMenu& Build(World& world, const PauseSettings& settings);
};

}  // namespace spinshot
