#include "game/tower/ChangeColor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <string_view>

namespace spinshot {

namespace {

void SetThemeColor(const MaterialRef& material, std::string_view property, const Color& color)
{
    if (material != nullptr)
        material->SetColor(property, color);
}

}  // namespace

void ChangeColor::Start()
{
    if (themes.empty()) {
        Log::Error("ChangeColor on '{}': the theme list is empty; the materials keep their "
                   "colours",
                   GetGameObject().name);
        return;
    }
    chosenTheme = Random::Range(0, static_cast<int>(themes.size()));
    const ColorKit& theme = themes[static_cast<std::size_t>(chosenTheme)];
    SetThemeColor(segmentMaterial, Material::kMainColor, theme.sigment);
    SetThemeColor(smallSegmentMaterial, Material::kMainColor, theme.smallSigment);
    SetThemeColor(wallMaterial, Material::kMainColor, theme.wall);
    SetThemeColor(groundMaterial, Material::kMainColor, theme.ground);
    SetThemeColor(backgroundMaterial, "_Color", theme.backgroundUp);
    SetThemeColor(backgroundMaterial, "_Color2", theme.backgroundDown);
}

}  // namespace spinshot
