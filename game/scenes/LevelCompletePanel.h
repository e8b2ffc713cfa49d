// The level-complete panel: over the dimmed game, a card with stars, a title naming the level
// just finished, the coins earned in it counting up beside a coin, and the button that plays
// the next level. GameButtons builds it over the rest of the game screen and hands its group,
// its button and its LevelSummary to the UIController.
#pragma once

namespace spinshot {

class GameObject;
class PanelGroup;
class UIController;
struct HudSettings;
struct InterfaceSettings;

class LevelCompletePanel
{
public:
    static constexpr const char* kPanelName = "LevelCompletePanel";
    static constexpr const char* kTitleName = "LevelCompleteText";
    static constexpr const char* kCoinsName = "EarnedCoins";
    static constexpr const char* kNextLevelButtonName = "NextLevelButton";

    // Builds the panel, hidden, as the last child of `canvas`.
    static PanelGroup& Build(GameObject& canvas, UIController& controller,
                             const InterfaceSettings& ui, const HudSettings& hud);
};

}  // namespace spinshot
