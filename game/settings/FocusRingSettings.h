// What a designer tunes in the ring that shows the keys' and pads' focus: its colour, width and
// distance from the element. GameSettings reads it from the "focusRing" section of
// content/game.json into the engine's FocusRingStyle.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/ui/FocusNavigator.h"

namespace spinshot {

class FocusRingSettings
{
public:
    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, FocusRingStyle& out);
};

}  // namespace spinshot
