#include "game/scenes/CelebrationTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/EffectSettings.h"
#include "game/tower/ChangeColor.h"
#include "game/ui/Confetti.h"

#include <string>
#include <vector>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units: strips that turn over as they fall, and every fourth piece a round dot.
constexpr glm::vec2 kStripSize{22.0f, 38.0f};
constexpr float kDotSize = 26.0f;
constexpr int kDotEvery = 4;

// The settings' colours with the theme's two segment colours (as the scene shows them now)
// between them.
std::vector<Color> Palette(const CelebrationSettings& settings)
{
    std::vector<Color> colors = settings.colors;
    const ChangeColor& theme = ChangeColor::Instance();
    for (const MaterialRef& material : {theme.segmentMaterial, theme.smallSegmentMaterial})
        if (material != nullptr)
            colors.push_back(material->GetColor());
    if (colors.empty())
        colors.emplace_back(1.0f);
    return colors;
}

}  // namespace

void CelebrationTemplate::Register(World& world, const CelebrationSettings& settings)
{
    world.RegisterTemplate(kName, [settings](World& w) -> GameObject& {
        GameObject& celebration = w.CreateObject(kName);
        celebration.AddComponent<Canvas>().sortOrder = kSortOrder;
        UI::Fill(celebration);
        std::vector<Color> colors = Palette(settings);
        for (int i = 0; i < settings.pieceCount; ++i) {
            GameObject& piece = UI::Child(celebration, "Piece" + std::to_string(i));
            bool dot = i % kDotEvery == kDotEvery - 1;
            glm::vec2 half = 0.5f * (dot ? glm::vec2(kDotSize) : kStripSize);
            UI::Place(piece, {0.0f, 0.0f}, {0.0f, 0.0f}, -half, half);
            UI::Shape(piece, dot ? ImageShape::Circle : ImageShape::Rectangle,
                      colors[static_cast<std::size_t>(i) % colors.size()]);
        }
        celebration.AddComponent<Confetti>().seconds = settings.seconds;
        return celebration;
    });
}

}  // namespace spinshot
