// A shared surface description: a shader name, named colour properties ("_Color" is the
// main colour) and a pattern over the colour. Materials are shared by reference, so recolouring
// one recolours everything drawn with it.
#pragma once

#include "engine/render/Color.h"
#include "engine/render/SurfacePattern.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace spinshot {

class Material
{
public:
    static constexpr std::string_view kMainColor = "_Color";

    explicit Material(std::string name, Color color = Color(1.0f), std::string shader = "Lit");

    std::string name;
    std::string shader;
    // Laid over the colour when drawn; colours read by game rules know nothing of it.
    SurfacePattern pattern;

    // The main colour, kept beside the named ones: renderers read it for every object, every
    // frame.
    const Color& GetColor() const { return mainColor; }
    void SetColor(const Color& color) { SetColor(kMainColor, color); }
    // An absent property reads as opaque white.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    bool HasProperty(std::string_view property) const;

private:
    std::map<std::string, Color, std::less<>> colors;
    Color mainColor;
};

using MaterialRef = std::shared_ptr<Material>;

inline MaterialRef MakeMaterial(std::string name, Color color, std::string shader = "Lit")
{
    return std::make_shared<Material>(std::move(name), color, std::move(shader));
}

}  // namespace spinshot
