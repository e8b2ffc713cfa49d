// The scene's colour theme: picks one theme at scene start and writes its colours into the
// shared materials of segments, small segments, walls, ground and background. The tower
// builder pre-paints with segmentMaterial.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "game/core/Singleton.h"

#include <vector>

namespace spinshot {

class ChangeColor final : public Singleton<ChangeColor>
{
public:
    struct ColorKit
    {
        Color sigment{1.0f};
        Color smallSigment{1.0f};
        Color wall{1.0f};
        Color ground{1.0f};
        Color backgroundUp{1.0f};
        Color backgroundDown{1.0f};
    };

    std::vector<ColorKit> themes;
    MaterialRef segmentMaterial;
    MaterialRef smallSegmentMaterial;
    MaterialRef wallMaterial;
    MaterialRef groundMaterial;
    MaterialRef backgroundMaterial;  // "_Color" on top, "_Color2" at the bottom

    void Start() override;

    int ChosenTheme() const { return chosenTheme; }

private:
    int chosenTheme = -1;
};

}  // namespace spinshot
