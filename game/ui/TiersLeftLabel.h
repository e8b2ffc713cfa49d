// The count of tiers the stage's tower has left, on a badge under the HUD, while the tower is
// taller than the camera frames whole: its top is then out of the picture, and the count tells
// the player how far there is to go. The game scene's builder adds it; it reads GameController
// and MovePlayer every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

class Text;

class TiersLeftLabel final : public Component
{
public:
    static constexpr const char* kCountMark = "{0}";

    Handle<GameObject> badge;  // shown and hidden as a whole
    Handle<Text> label;
    int framedTiers = 12;  // the camera frames a tower whole up to this many tiers left
    LocElement text;       // kCountMark stands for the count

    // Shows the badge while the tank stands at a stage whose tower has more than framedTiers
    // left; the label's text changes only with the count.
    void Update() override;

private:
    int shownCount = -1;
    std::string shownText;
};

}  // namespace spinshot
