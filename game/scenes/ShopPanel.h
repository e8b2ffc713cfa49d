// The shop panel's contents and the stage its pictures come from. On the panel's card: the
// preview of the centred skin turning (the balance and the price tag on it), the carousel of
// card pictures and the buy/select button. High above the level: the stage with a model of
// every skin, their card cameras and the preview camera. GameScene calls Register once with its
// templates, and Build once the game screen's shop panel exists.
#pragma once

#include "engine/render/TextureId.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace spinshot {

class GameObject;
class World;
struct GameSettings;
struct ShopSettings;

class ShopPanel
{
public:
    static constexpr const char* kCardTemplate = "ShopCard";
    // Under the shop panel's card.
    static constexpr const char* kPreviewName = "Preview";
    static constexpr const char* kBalanceName = "Balance";
    static constexpr const char* kPriceTagName = "PriceTag";
    static constexpr const char* kCarouselName = "Carousel";
    static constexpr const char* kCardsName = "Cards";
    static constexpr const char* kActionButtonName = "ActionButton";
    // Scene objects.
    static constexpr const char* kStageName = "ShopStage";
    static constexpr const char* kPreviewCameraName = "ShopPreviewCamera";

    static constexpr TextureId kPreviewTexture = 0x5300;
    static constexpr TextureId kFirstCardTexture = 0x5301;  // card N's picture is this + N
    // World units: far above anything the game's camera shows, and clear of the fog that
    // hides what lies under the road.
    static constexpr glm::vec3 kStageAt{0.0f, 1000.0f, 0.0f};
    static constexpr float kTurntableSpacing = 10.0f;
    // Canvas units of a card before the carousel grows it, and between neighbouring cards.
    static constexpr glm::vec2 kCardSize{116.0f, 116.0f};
    static constexpr float kCardSpacing = 56.0f;

    // The skins' model templates and the card template.
    static void Register(World& world, const ShopSettings& shop);
    // Fills the shop panel's card under `canvas`, builds the stage and hands the preview
    // camera to the scene's UIController, which must exist.
    static void Build(World& world, GameObject& canvas, const GameSettings& settings);
};

}  // namespace spinshot
