// The coin balance in the HUD's top-right corner: a gold coin icon (a disc with a ring, drawn as
// shapes) and the number beside it. The game scene builds it under the game screen's canvas and
// hands the number's text to MoneyController.
#pragma once

namespace spinshot {

class GameObject;
class Text;
struct CoinSettings;

class CoinCounter
{
public:
    // Canvas units from the top-right corner of the screen, and the icon's side.
    static constexpr float kMargin = 24.0f;
    static constexpr float kIconSize = 56.0f;
    static constexpr float kTextWidth = 240.0f;

    // Adds the counter as the canvas's last child; returns the text that shows the number.
    static Text& Build(GameObject& canvas, const CoinSettings& coins);
};

}  // namespace spinshot
