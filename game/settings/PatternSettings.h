// What a designer tunes about the paint patterns, the aid for players who cannot tell the
// theme's colours apart: with the menu's switch on, painted segments carry stripes and walls
// dots, in shades of their own colours. GameSettings reads it from the "paintPatterns" section
// of content/game.json; PatternSwitch lays the two on the shared materials.
#pragma once

#include "engine/render/SurfacePattern.h"

namespace spinshot {

class ContentFile;

struct PatternSettings
{
    // Diagonal bands on the paint: shot, pre-painted and cleared segments alike.
    SurfacePattern paint{PatternKind::Stripes, 0.07f, 45.0f, 0.5f};
    // A second, different mark on the walls.
    SurfacePattern wall{PatternKind::Dots, 0.09f, 45.0f, 0.45f};

    // Fills `out` from the "paintPatterns" keys that the file sets; a bad value is recorded in
    // `content` with its key.
    static void Read(ContentFile& content, PatternSettings& out);
};

}  // namespace spinshot
