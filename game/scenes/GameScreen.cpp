#include "game/scenes/GameScreen.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameflow/Complexity.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/shooting/Tap.h"
#include "game/ui/StartHint.h"

#include <memory>
#include <utility>

#include <string>
#include <vector>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Hit icons, in canvas units (pixels of the reference screen): one row under the level
// number, centred.
constexpr float kIconSize = 40.0f;
constexpr float kIconSpacing = 12.0f;
constexpr float kIconRowTop = 164.0f;
constexpr float kIconBallInset = 6.0f;
// The start overlay's hint: a pill low in the screen, level with the overlay's corner buttons
// (GameButtons), with a tapping hand at its left end.
constexpr glm::vec2 kHintHalf{320.0f, 52.0f};
constexpr float kHintCentreAboveBottom = 265.0f;
constexpr float kHandSize = 76.0f;
constexpr float kHandInset = 20.0f;  // from the pill's left end
constexpr float kRippleSize = 64.0f;
constexpr float kRippleThickness = 5.0f;
constexpr glm::vec2 kRippleAtHand{-6.0f, -18.0f};  // the fingertip, from the hand's centre
constexpr const char* kRippleAlpha = "rippleAlpha";

Curve Keys(std::initializer_list<std::pair<float, float>> keys)
{
    std::vector<CurveKey> points;
    for (auto [time, value] : keys)
        points.push_back({time, value, 0.0f, 0.0f});
    return Curve(std::move(points));
}

// The hand presses down and lifts once per loop; a ring spreads and fades from its fingertip
// as it lands.
void AnimateHint(GameObject& hint, Image& ripple, float seconds)
{
    auto clip = std::make_shared<AnimationClip>("Tap", seconds, true);
    float t = seconds;
    clip->Animate(
        "Hand", AnimatedProperty::Scale,
        Keys({{0.0f, 1.0f}, {0.3f * t, 0.82f}, {0.45f * t, 0.82f}, {0.7f * t, 1.0f}, {t, 1.0f}}));
    clip->Animate("Ripple", AnimatedProperty::Scale,
                  Keys({{0.0f, 0.4f}, {0.3f * t, 0.4f}, {0.9f * t, 1.5f}, {t, 1.5f}}));
    clip->AnimateFloat(kRippleAlpha,
                       Keys({{0.0f, 0.0f}, {0.3f * t, 0.9f}, {0.9f * t, 0.0f}, {t, 0.0f}}));
    Animator& animator = hint.AddComponent<Animator>();
    animator.AddState("Tap", clip);
    animator.AddFloatTarget(kRippleAlpha, [image = Handle<Image>(ripple)](float alpha) {
        if (image)
            image->color.a = alpha;
    });
}

// "Tap to shoot" on a pill that reads on a bright or a dark sky, with the tapping hand.
GameObject& BuildHint(GameObject& start, const HudSettings& hud)
{
    const StartHintSettings& look = hud.hint;
    GameObject& hint = UI::Child(start, "StartHint");
    const glm::vec2 bottom{0.5f, 1.0f};
    glm::vec2 centre{0.0f, -kHintCentreAboveBottom};
    UI::Place(hint, bottom, bottom, centre - kHintHalf, centre + kHintHalf);
    UI::Shape(hint, ImageShape::RoundedRectangle, look.pillColor).cornerRadius = kHintHalf.y;

    const glm::vec2 left{0.0f, 0.5f};
    glm::vec2 handCentre{kHandInset + 0.5f * kHandSize, 0.0f};
    GameObject& ripple = UI::Child(hint, "Ripple");
    glm::vec2 rippleCentre = handCentre + kRippleAtHand;
    UI::Place(ripple, left, left, rippleCentre - 0.5f * kRippleSize,
              rippleCentre + 0.5f * kRippleSize);
    Image& ring = UI::Shape(ripple, ImageShape::Ring, look.handColor);
    ring.ringThickness = kRippleThickness;
    ring.color.a = 0.0f;
    GameObject& hand = UI::Child(hint, "Hand");
    UI::Place(hand, left, left, handCentre - 0.5f * kHandSize, handCentre + 0.5f * kHandSize);
    UI::Shape(hand, ImageShape::Rectangle, look.handColor).sprite =
        std::string(Image::kGlyphSpritePrefix) + look.handIcon;

    GameObject& text = UI::Child(hint, "StartText");
    UI::Place(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {kHandInset + kHandSize, 0.0f},
              {-kHandInset, 0.0f});
    UI::Label(text, hud.startText, look.textSize, look.textColor).wordWrap = false;

    AnimateHint(hint, ring, look.tapSeconds);
    return hint;
}

}  // namespace

GameScreen GameScreen::Build(World& world, const HudSettings& hud, const Color& iconColor)
{
    const glm::vec2 topCentre{0.5f, 0.0f};
    GameScreen screen;
    GameObject& canvas = world.CreateObject("Canvas");
    UI::Fill(canvas);
    canvas.AddComponent<Canvas>();
    screen.canvas = &canvas;

    GameObject& tap = UI::Child(canvas, "TapSurface");
    UI::Fill(tap, true);
    tap.AddComponent<Tap>();
    screen.tapSurface = &tap;

    // The level number on a soft pill at the top centre, between the button columns.
    GameObject& badge = UI::Child(canvas, "LevelBadge");
    UI::Place(badge, topCentre, topCentre, {-130.0f, 20.0f}, {130.0f, 148.0f});
    UI::Shape(badge, ImageShape::RoundedRectangle, Color(0.0f, 0.0f, 0.0f, 0.22f)).cornerRadius =
        40.0f;
    GameObject& caption = UI::Child(badge, "LevelCaption");
    UI::Place(caption, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 10.0f}, {0.0f, 46.0f});
    UI::Label(caption, hud.levelCaption, 0.6f * hud.levelTextSize, hud.levelTextColor);
    GameObject& level = UI::Child(badge, "LevelText");
    UI::Place(level, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 40.0f}, {0.0f, 120.0f});
    screen.levelText = &UI::Label(level, "", 1.6f * hud.levelTextSize, hud.levelTextColor);
    screen.levelText->font = FontFace::Display;

    // The row keeps the icons the controller shows centred, however many there are.
    GameObject& row = UI::Child(canvas, "HitIcons");
    int count = Complexity::kMaxHitTarget;
    float width =
        static_cast<float>(count) * kIconSize + static_cast<float>(count - 1) * kIconSpacing;
    UI::Place(row, topCentre, topCentre, {-0.5f * width, kIconRowTop},
              {0.5f * width, kIconRowTop + kIconSize});
    row.AddComponent<HorizontalLayoutGroup>().spacing = kIconSpacing;
    const glm::vec2 topLeft{0.0f, 0.0f};
    for (int k = 0; k < count; ++k) {
        glm::vec2 min{static_cast<float>(k) * (kIconSize + kIconSpacing), 0.0f};
        GameObject& icon = UI::Child(row, "HitIcon" + std::to_string(k));
        UI::Place(icon, topLeft, topLeft, min, min + kIconSize);
        GameObject& background = UI::Child(icon, "BallBackground");
        UI::Fill(background);
        UI::Shape(background, ImageShape::Ring, Color(1.0f, 1.0f, 1.0f, 0.45f));
        GameObject& ball = UI::Child(icon, "BallIcon");
        UI::Place(ball, {0.0f, 0.0f}, {1.0f, 1.0f}, glm::vec2(kIconBallInset),
                  glm::vec2(-kIconBallInset));
        UI::Shape(ball, ImageShape::Circle, iconColor);
        // Shown by the controller's first refresh, 0.1 s after the stage is set up.
        icon.SetActive(false);
        screen.hitIcons.push_back(&icon);
    }

    // Presses go through the start overlay to the firing surface; the first one hides it.
    GameObject& start = UI::Child(canvas, "StartScreen");
    UI::Fill(start);
    screen.startScreenGroup = &start.AddComponent<PanelGroup>();
    screen.startHint = &BuildHint(start, hud).AddComponent<StartHint>();
    screen.startHint->overlay = Handle<PanelGroup>(screen.startScreenGroup);

    return screen;
}

}  // namespace spinshot
