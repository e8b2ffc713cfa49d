#include "game/scenes/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/art/TankSkins.h"
#include "game/scenes/GameButtons.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/settings/ShopSettings.h"
#include "game/shop/BalanceLabel.h"
#include "game/shop/BlockContent.h"
#include "game/shop/PurchaseCelebration.h"
#include "game/shop/RotateItemShop.h"
#include "game/shop/ShopCardMarks.h"
#include "game/shop/ShopStage.h"
#include "game/shop/SkinFraming.h"
#include "game/shop/SnapScrolling.h"
#include "game/ui/UIController.h"

#include <glm/glm.hpp>

#include <array>
#include <cassert>
#include <cmath>
#include <memory>
#include <string>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units on the shop panel's card, from its top edge, centred across it; the card's title
// and close button take the top 120.
constexpr glm::vec2 kTopCentre{0.5f, 0.0f};
constexpr glm::vec2 kStageMin{-360.0f, 128.0f};
constexpr glm::vec2 kStageMax{360.0f, 398.0f};
constexpr float kStageCorner = 36.0f;
constexpr float kPillInset = 16.0f;
constexpr float kPillHeight = 56.0f;
constexpr float kBalanceWidth = 200.0f;
constexpr float kPriceWidth = 200.0f;
constexpr float kCoinSize = 40.0f;
constexpr float kCoinRingInset = 5.0f;
constexpr float kCoinRingThickness = 3.0f;
constexpr Color kCoinRingTint{1.0f, 0.93f, 0.6f, 1.0f};
constexpr float kPillTextSize = 36.0f;
constexpr float kCarouselTop = 404.0f;
constexpr float kCarouselBottom = 604.0f;
constexpr float kFrameInset = 8.0f;
constexpr float kFrameCorner = 22.0f;
constexpr float kMarkSize = 32.0f;  // in the card's top-right corner
constexpr float kMarkInset = 4.0f;
constexpr glm::vec2 kButtonMin{-150.0f, 616.0f};
constexpr glm::vec2 kButtonMax{150.0f, 700.0f};
constexpr float kButtonTextSize = 44.0f;
constexpr std::array<float, 3> kSparkHalfSizes{7.0f, 11.0f, 15.0f};
constexpr const char* kCelebrationName = "Celebration";

// Pixels of the pictures: the preview matches its rect on the reference screen; cards stay
// sharp at the carousel's largest scale.
constexpr glm::ivec2 kPreviewPixels{720, 270};
constexpr glm::ivec2 kCardPixels{256, 256};

// The stage, in its own frame: the cameras look at a model from ahead and to its right, a
// little from above, each as near as shows the model and its stand whole, however it turns.
constexpr float kViewFromDegrees = 35.0f;  // the cameras stand this far round from the front
constexpr float kCardViewElevationDegrees = 24.0f;
constexpr float kPreviewElevationDegrees = 14.0f;
// The parts of the pictures the model and its stand keep to, in viewport units (y up): a
// card's picture but a margin; the preview above its price tag, which sits at its foot.
constexpr SkinFraming::Region kCardRegion{{0.07f, 0.07f}, {0.93f, 0.93f}};
constexpr SkinFraming::Region kPreviewRegion{{0.06f, 0.3f}, {0.94f, 0.94f}};
constexpr float kFieldOfViewDegrees = 28.0f;
constexpr float kNearClip = 0.1f;
constexpr float kFarClip = 20.0f;  // far short of the level, far below
constexpr float kPedestalRadius = 0.72f;
constexpr float kPedestalDepth = 0.04f;
constexpr Color kPedestalColor{0.93f, 0.93f, 0.95f, 1.0f};

// From the model towards the camera.
glm::vec3 ViewDirection(float elevationDegrees)
{
    float yaw = glm::radians(kViewFromDegrees);
    float up = glm::radians(elevationDegrees);
    return {std::sin(yaw) * std::cos(up), std::sin(up), std::cos(yaw) * std::cos(up)};
}

RectTransform& FromTop(GameObject& object, glm::vec2 min, glm::vec2 max)
{
    return UI::Place(object, kTopCentre, kTopCentre, min, max);
}

void Coin(GameObject& parent, const CoinSettings& coins)
{
    GameObject& coin = UI::Child(parent, "Coin");
    UI::Place(coin, {0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, -0.5f * kCoinSize},
              {8.0f + kCoinSize, 0.5f * kCoinSize});
    UI::Shape(coin, ImageShape::Circle, coins.color);
    GameObject& ring = UI::Child(coin, "Ring");
    UI::Place(ring, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kCoinRingInset),
              glm::vec2(-kCoinRingInset));
    UI::Shape(ring, ImageShape::Ring, kCoinRingTint).ringThickness = kCoinRingThickness;
}

// A rounded pill with a coin at its left and a number after it; returns the number's text.
Text& CoinPill(GameObject& pill, const Color& color, const Color& textColor,
               const CoinSettings& coins)
{
    UI::Shape(pill, ImageShape::RoundedRectangle, color).cornerRadius = 0.5f * kPillHeight;
    Coin(pill, coins);
    GameObject& number = UI::Child(pill, "Amount");
    UI::Place(number, {0.0f, 0.0f}, {1.0f, 1.0f}, {16.0f + kCoinSize, 0.0f}, {-16.0f, 0.0f});
    Text& text = UI::Label(number, "0", kPillTextSize, textColor);
    text.horizontalAlignment = HorizontalAlignment::Left;
    text.wordWrap = false;
    return text;
}

// A round mark in the card's top-right corner, hidden: a tick on a disc of the colour.
void CardMark(GameObject& card, const char* name, const Color& color, const ShopSettings& shop)
{
    GameObject& mark = UI::Child(card, name);
    UI::Place(mark, {1.0f, 0.0f}, {1.0f, 0.0f}, {-kMarkInset - kMarkSize, kMarkInset},
              {-kMarkInset, kMarkInset + kMarkSize});
    UI::Shape(mark, ImageShape::Circle, color);
    GameObject& tick = UI::Child(mark, "Tick");
    UI::Place(tick, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(0.2f * kMarkSize),
              glm::vec2(-0.2f * kMarkSize));
    UI::Shape(tick, ImageShape::Rectangle, shop.buttonTextColor).sprite =
        std::string(Image::kGlyphSpritePrefix) + shop.ownedMark;
    mark.SetActive(false);
}

// The card template: a rounded frame round the skin's picture, with the owned and the worn
// marks (hidden) in its corner, laid out about the carousel content's point `pivotX` of the
// way across, where card 0 stands.
GameObject& BuildCard(World& world, float pivotX, const ShopSettings& shop)
{
    GameObject& card = world.CreateObject("Card");
    RectTransform& rect = card.AddComponent<RectTransform>();
    rect.SetAnchors({pivotX, 0.5f}, {pivotX, 0.5f});
    rect.SetSizeDelta(ShopPanel::kCardSize);
    // Drags on a card go to the carousel's viewport.
    rect.raycastTarget = false;
    Image& frame = UI::Shape(card, ImageShape::RoundedRectangle, shop.frameColor);
    frame.cornerRadius = kFrameCorner;
    GameObject& picture = UI::Child(card, "Picture");
    UI::Place(picture, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kFrameInset), glm::vec2(-kFrameInset));
    picture.AddComponent<RawImage>();
    CardMark(card, ShopCardMarks::kMarkName, shop.ownedMarkColor, shop);
    CardMark(card, ShopCardMarks::kEquippedMarkName, shop.equippedColor, shop);
    return card;
}

// The carousel's content spans from card 0 at the viewport's middle to the last card there,
// plus half a viewport each side, so that an elastic drag stops at the end cards.
float ContentPivotX(int cards, float viewportWidth)
{
    float step = ShopPanel::kCardSize.x + ShopPanel::kCardSpacing;
    float width = static_cast<float>(cards - 1) * step + viewportWidth;
    return 0.5f * viewportWidth / width;
}

// Over the preview, whose backdrop it pops: its sparks, hidden, at its middle.
void BuildCelebration(GameObject& backdrop, BlockContent& block,
                      const ShopCelebrationSettings& settings)
{
    GameObject& burst = UI::Child(backdrop, kCelebrationName);
    UI::Place(burst, {0.5f, 0.5f}, {0.5f, 0.5f});
    PurchaseCelebration& celebration = burst.AddComponent<PurchaseCelebration>();
    celebration.shop = Handle<BlockContent>(block);
    celebration.popped = Handle<RectTransform>(*backdrop.GetComponent<RectTransform>());
    celebration.seconds = settings.seconds;
    celebration.popScale = settings.popScale;
    for (int i = 0; i < settings.sparks; ++i) {
        GameObject& spark = UI::Child(burst, "Spark" + std::to_string(i));
        // Three sizes in turn, so the burst does not look drawn with a stamp.
        float half = kSparkHalfSizes[static_cast<std::size_t>(i) % kSparkHalfSizes.size()];
        UI::Place(spark, {0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(-half), glm::vec2(half));
        UI::Shape(spark, ImageShape::Circle,
                  settings.colors[static_cast<std::size_t>(i) % settings.colors.size()]);
        celebration.sparks.emplace_back(*spark.GetComponent<RectTransform>());
        spark.SetActive(false);
    }
}

// Card width of the carousel: the card's, as the panel's card is laid out at the reference.
constexpr float kViewportWidth = 800.0f;

Camera& StageCamera(GameObject& object, TextureId texture, glm::ivec2 pixels, const Color& clear)
{
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfViewDegrees = kFieldOfViewDegrees;
    camera.nearClip = kNearClip;
    camera.farClip = kFarClip;
    camera.targetTexture = texture;
    camera.targetSize = pixels;
    // As the renderer will set it, for the framing to fit the picture it draws.
    camera.aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    camera.solidBackground = true;
    camera.backgroundColor = clear;
    return camera;
}

ShopStage& BuildStage(World& world, const ShopSettings& shop)
{
    int skins = static_cast<int>(shop.models.size());
    GameObject& holder = world.CreateObject(ShopPanel::kStageName);
    ShopStage& stage = holder.AddComponent<ShopStage>();
    GameObject& root = world.CreateObject("ShopStageModels");
    root.GetTransform().SetPosition(ShopPanel::kStageAt);
    stage.stage = Handle<GameObject>(root);

    static const MeshRef pedestal = std::make_shared<const Mesh>(
        MeshFactory::Prism(24, kPedestalRadius, -kPedestalDepth, 0.0f));
    MaterialRef pedestalMaterial = MakeMaterial("ShopPedestal", kPedestalColor);
    std::vector<Template> models = TankSkins::Templates(world, skins);
    // Off until the shop opens; clear round the tank so the stage's own backdrop shows.
    GameObject& previewView = world.CreateObject(ShopPanel::kPreviewCameraName);
    Color clear = shop.stageColor;
    clear.a = 0.0f;
    Camera& preview = StageCamera(previewView, ShopPanel::kPreviewTexture, kPreviewPixels, clear);
    preview.SetEnabled(false);
    stage.previewCamera = Handle<Camera>(preview);
    const SkinFraming::Band pedestalBand{kPedestalRadius, -kPedestalDepth, 0.0f};
    for (int i = 0; i < skins; ++i) {
        glm::vec3 at{ShopPanel::kTurntableSpacing * static_cast<float>(i), 0.0f, 0.0f};
        GameObject& stand =
            GameObject::Create("Pedestal" + std::to_string(i), &root.GetTransform());
        stand.GetTransform().SetLocalPosition(at);
        stand.AddComponent<MeshFilter>().mesh = pedestal;
        stand.AddComponent<MeshRenderer>().material = pedestalMaterial;
        GameObject& turntable =
            GameObject::Create("Turntable" + std::to_string(i), &root.GetTransform());
        turntable.GetTransform().SetLocalPosition(at);
        turntable.AddComponent<RotateItemShop>().speed = shop.turnSpeed;
        GameObject& model =
            world.Instantiate(models[static_cast<std::size_t>(i)], &turntable.GetTransform());
        stage.turntables.emplace_back(turntable);
        // The stage is not turned yet: its frame is the world's, moved to the stage.
        glm::vec3 centre = turntable.GetTransform().Position();
        SkinFraming::Bounds bounds =
            SkinFraming::With(SkinFraming::TurningBounds(model, centre), pedestalBand);

        GameObject& view =
            GameObject::Create("CardCamera" + std::to_string(i), &root.GetTransform());
        Color backdrop = shop.pictures[static_cast<std::size_t>(i)];
        backdrop.a = 1.0f;
        Camera& card = StageCamera(view, ShopPanel::kFirstCardTexture + static_cast<TextureId>(i),
                                   kCardPixels, backdrop);
        SkinFraming::Fit(card, centre, bounds, ViewDirection(kCardViewElevationDegrees),
                         kCardRegion);
        stage.cardCameras.emplace_back(card);
        SkinFraming::View framed = SkinFraming::Fit(
            preview, centre, bounds, ViewDirection(kPreviewElevationDegrees), kPreviewRegion);
        stage.previewViews.push_back({framed.offset, framed.lookHeight});
    }
    root.SetActive(false);

    stage.viewYawDegrees = kViewFromDegrees + 180.0f;
    if (Light* sun = world.FindObjectOfType<Light>())
        stage.sun = Handle<Light>(sun);
    return stage;
}

}  // namespace

void ShopPanel::Register(World& world, const ShopSettings& shop)
{
    TankSkins::Register(world, shop);
    float pivotX = ContentPivotX(static_cast<int>(shop.models.size()), kViewportWidth);
    world.RegisterTemplate(kCardTemplate, [pivotX, shop](World& w) -> GameObject& {
        return BuildCard(w, pivotX, shop);
    });
}

void ShopPanel::Build(World& world, GameObject& canvas, const GameSettings& settings)
{
    const ShopSettings& shop = settings.shop;
    Transform* panel = canvas.GetTransform().Find(GameButtons::kShopPanelName);
    Transform* found = panel != nullptr ? panel->Find("Card") : nullptr;
    UIController* controller = world.FindObjectOfType<UIController>();
    assert(found != nullptr && controller != nullptr &&
           "ShopPanel::Build: GameButtons builds the shop panel and the UIController first");
    if (found == nullptr || controller == nullptr)
        return;
    GameObject& card = found->GetGameObject();
    int skins = static_cast<int>(shop.models.size());

    // The preview: the centred skin turning on the stage's backdrop, with the balance in its
    // corner and the price of a skin not yet owned at its foot.
    GameObject& backdrop = UI::Child(card, "Stage");
    FromTop(backdrop, kStageMin, kStageMax);
    UI::Shape(backdrop, ImageShape::RoundedRectangle, shop.stageColor).cornerRadius = kStageCorner;
    GameObject& preview = UI::Child(backdrop, kPreviewName);
    UI::Fill(preview);
    preview.AddComponent<RawImage>().texture = kPreviewTexture;

    GameObject& balance = UI::Child(backdrop, kBalanceName);
    UI::Place(balance, {0.0f, 0.0f}, {0.0f, 0.0f}, glm::vec2(kPillInset),
              glm::vec2(kPillInset) + glm::vec2(kBalanceWidth, kPillHeight));
    Text& balanceText =
        CoinPill(balance, shop.balanceColor, settings.coins.counterTextColor, settings.coins);
    balance.AddComponent<BalanceLabel>().text = Handle<Text>(balanceText);

    GameObject& priceTag = UI::Child(backdrop, kPriceTagName);
    UI::Place(priceTag, {0.5f, 1.0f}, {0.5f, 1.0f},
              {-0.5f * kPriceWidth, -kPillInset - kPillHeight}, {0.5f * kPriceWidth, -kPillInset});
    CoinPill(priceTag, shop.priceTagColor, shop.priceTextColor, settings.coins);

    // The carousel across the whole card: cards slide under its edges.
    GameObject& viewport = UI::Child(card, kCarouselName);
    UI::Place(viewport, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kCarouselTop}, {0.0f, kCarouselBottom},
              true);
    viewport.AddComponent<RectMask>();
    ScrollView& scroll = viewport.AddComponent<ScrollView>();
    scroll.vertical = false;
    GameObject& content = UI::Child(viewport, kCardsName);
    float pivotX = ContentPivotX(skins, kViewportWidth);
    RectTransform& contentRect = UI::Place(content, {0.5f, 0.5f}, {0.5f, 0.5f});
    contentRect.SetPivot({pivotX, 0.5f});
    contentRect.SetSizeDelta({0.5f * kViewportWidth / pivotX, kCarouselBottom - kCarouselTop});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.content = Handle<RectTransform>(contentRect);

    SnapScrolling& carousel = content.AddComponent<SnapScrolling>();
    for (int i = 0; i < skins; ++i)
        carousel.pictures.push_back(kFirstCardTexture + static_cast<TextureId>(i));
    carousel.cardTemplate = world.GetTemplate(kCardTemplate);
    carousel.scrollView = Handle<ScrollView>(scroll);
    carousel.cardSize = kCardSize;
    carousel.spacing = kCardSpacing;
    Handle<SnapScrolling> cards(carousel);
    scroll.onBeginDrag.AddListener([cards] {
        if (cards)
            cards->SetDragging(true);
    });
    scroll.onEndDrag.AddListener([cards] {
        if (cards)
            cards->SetDragging(false);
    });

    GameObject& action = UI::Child(card, kActionButtonName);
    FromTop(action, kButtonMin, kButtonMax);
    Button& button = UI::MakeButton(action, ImageShape::RoundedRectangle, shop.buttonColor);
    action.GetComponent<Image>()->cornerRadius = 0.5f * (kButtonMax.y - kButtonMin.y);
    GameObject& label = UI::Child(action, "Label");
    UI::Fill(label);
    Text& labelText = UI::Label(label, "", kButtonTextSize, shop.buttonTextColor);
    labelText.wordWrap = false;

    ShopCardMarks& marks = content.AddComponent<ShopCardMarks>();
    marks.carousel = cards;
    marks.frameColor = shop.frameColor;
    marks.equippedColor = shop.equippedColor;
    BlockContent& block = content.AddComponent<BlockContent>();
    block.actionButton = Handle<Button>(button);
    block.actionLabel = Handle<Text>(labelText);
    block.prices = shop.prices;
    block.priceTag = Handle<GameObject>(priceTag);
    BuildCelebration(backdrop, block, shop.celebration);

    ShopStage& stage = BuildStage(world, shop);
    stage.carousel = cards;
    controller->shopPreviewCameras.push_back(stage.previewCamera);
}

}  // namespace spinshot
