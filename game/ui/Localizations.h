// Puts the Russian or the English version on one label or picture when its scene starts:
// Russian when the device speaks Russian, English for every other language. Scene builders
// add it next to the Text or Image it sets.
#pragma once

#include "engine/core/Component.h"
#include "engine/device/Language.h"

#include <string>

namespace spinshot {

enum class LocalizedKind
{
    Label = 0,
    Picture = 1
};

class Localizations final : public Component
{
public:
    Language language = Language::Unknown;  // read when the scene starts
    LocalizedKind kind = LocalizedKind::Label;
    std::string rusLabel;
    std::string engLabel;
    std::string rusSprite;  // sprite names for the object's Image
    std::string engSprite;

    void Start() override;
};

}  // namespace spinshot
