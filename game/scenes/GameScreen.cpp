#include "game/scenes/GameScreen.h"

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

#include <string>

namespace spinshot {

namespace {

using UI = UiBuilder;

// Hit icons, in canvas units (pixels of the reference screen): one row under the level
// number, centred.
constexpr float kIconSize = 40.0f;
constexpr float kIconSpacing = 12.0f;
constexpr float kIconRowTop = 164.0f;
constexpr float kIconBallInset = 6.0f;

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
    GameObject& startText = UI::Child(start, "StartText");
    UI::Place(startText, {0.5f, 0.86f}, {0.5f, 0.86f}, {-300.0f, -30.0f}, {300.0f, 30.0f});
    UI::Label(startText, hud.startText, 0.8f * hud.levelTextSize, hud.levelTextColor);
    screen.startScreenGroup = &start.AddComponent<PanelGroup>();

    return screen;
}

}  // namespace spinshot
