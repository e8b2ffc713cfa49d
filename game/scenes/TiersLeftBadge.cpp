#include "game/scenes/TiersLeftBadge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameflow/StageCamera.h"
#include "game/scenes/UiBuilder.h"
#include "game/settings/GameSettings.h"
#include "game/ui/TiersLeftLabel.h"

namespace spinshot {

namespace {

using UI = UiBuilder;

// Canvas units: the badge's gap under the HUD's band, its size and its text's.
constexpr float kGap = 8.0f;
constexpr float kHalfWidth = 210.0f;
constexpr float kHeight = 64.0f;
constexpr float kTextShare = 0.7f;  // of the HUD's level text size

}  // namespace

TiersLeftLabel& TiersLeftBadge::Build(GameObject& canvas, const HudSettings& hud,
                                      const StageCameraSettings& camera)
{
    const glm::vec2 topCentre{0.5f, 0.0f};
    // The counter stays active on a holder over the screen, to show and hide the badge.
    GameObject& holder = UI::Child(canvas, "TiersLeft");
    UI::Fill(holder);
    GameObject& badge = UI::Child(holder, kBadgeName);
    float top = camera.hudBandUnits + kGap;
    UI::Place(badge, topCentre, topCentre, {-kHalfWidth, top}, {kHalfWidth, top + kHeight});
    UI::Shape(badge, ImageShape::RoundedRectangle, hud.tiersLeftColor).cornerRadius =
        0.5f * kHeight;
    GameObject& caption = UI::Child(badge, "TiersLeftText");
    UI::Fill(caption);
    TiersLeftLabel& counter = holder.AddComponent<TiersLeftLabel>();
    counter.badge = Handle<GameObject>(badge);
    counter.label =
        Handle<Text>(UI::Label(caption, "", kTextShare * hud.levelTextSize, hud.levelTextColor));
    counter.framedTiers = camera.maxFramedTiers;
    counter.text = hud.tiersLeftText;
    badge.SetActive(false);
    return counter;
}

}  // namespace spinshot
