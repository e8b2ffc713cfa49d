// What the keys' and pads' focus makes of the button (or MoveHandler) on its object beyond
// moving to it and pressing it. Scene code adds one where a panel has a button to start on or
// a button that backs out of it, or a button the keys must never press.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class FocusHint final : public Component
{
public:
    // When the focus loses its element (a panel opens over it, or closes under it), it goes
    // to a reachable element with `first` before any other.
    bool first = false;
    // Backspace or a pad's B presses it while it can be reached.
    bool back = false;
    // The focus never goes to it: a banner that visits an advertiser.
    bool skip = false;
};

}  // namespace spinshot
