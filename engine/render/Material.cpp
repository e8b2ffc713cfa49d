/*
 * The main colour is stored twice, in the map and in a plain member, and both the constructor and
 * SetColor write the two together so that the getters agree.
 */
#include "engine/render/Material.h"

namespace spinshot {

Material::Material(std::string name, Color color, std::string shader)
    : name(std::move(name)), shader(std::move(shader)), mainColor(color)
{
    colors[std::string(kMainColor)] = color;
}

Color Material::GetColor(std::string_view property) const
{
    auto it = colors.find(property);
    return it != colors.end() ? it->second : Color(1.0f);
}

void Material::SetColor(std::string_view property, const Color& color)
{
    if (property == kMainColor)
        mainColor = color;
    // Looking up by string_view builds no std::string; one is made only for a new property.
    auto it = colors.find(property);
    if (it != colors.end())
        it->second = color;
    else
        colors.emplace(std::string(property), color);
}

bool Material::HasProperty(std::string_view property) const
{
    return colors.find(property) != colors.end();
}

}  // namespace spinshot
