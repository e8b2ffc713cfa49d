// The level-complete panel's contents that tell this level's story: the title names the level
// just finished ("Level 3 complete!", in the player's language) and the coins earned in it
// count up from 0. UIController calls Show as the panel fades in.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

class Text;

class LevelSummary final : public Component
{
public:
    static constexpr std::string_view kLevelPlaceholder = "{level}";

    Handle<Text> title;
    // The title's texts; kLevelPlaceholder in them stands for the level's number.
    LocElement titleText;
    Handle<Text> coinsText;     // "+N", counting up
    float countSeconds = 1.0f;  // game seconds from 0 to the coins earned

    void Show(int level, int coins);
    // The title's text with the level's number in it, in the player's language.
    std::string TitleFor(int level) const;
    int ShownCoins() const { return shownCoins; }
    int Coins() const { return coins; }

    void Update() override;

private:
    void ShowCoins(int value);

    int coins = 0;
    int shownCoins = -1;
    float ageSeconds = 0.0f;
    bool counting = false;
};

}  // namespace spinshot
