// The Records panel behind the game screen's spare button (the crown in the drop-down menu):
// over the dimmed game, a card under a crown with the title, a close button, and a tile per
// record, two to a row, each a big number with its words under it. GameButtons builds it over
// the HUD and under the level-complete panel, and hands its group and view to the UIController.
#pragma once

namespace spinshot {

class GameObject;
class PanelGroup;
class UIController;
struct InterfaceSettings;
struct RecordsSettings;

class RecordsPanel
{
public:
    static constexpr const char* kPanelName = "RecordsPanel";
    static constexpr const char* kCardName = "Card";
    static constexpr const char* kTilesName = "Tiles";
    // The close button: the panel's one way back out.
    static constexpr const char* kCloseButtonName = "Close";

    // Builds the panel, hidden, as the last child of `canvas`.
    static PanelGroup& Build(GameObject& canvas, UIController& controller,
                             const InterfaceSettings& ui, const RecordsSettings& records);
};

}  // namespace spinshot
