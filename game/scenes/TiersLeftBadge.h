// The badge that counts the tiers left on a tower too tall for the camera to frame whole,
// centred just under the HUD's band at the top of the game screen. The game scene's builder
// adds it to the game screen's canvas.
#pragma once

namespace spinshot {

class GameObject;
class TiersLeftLabel;
struct HudSettings;
struct StageCameraSettings;

class TiersLeftBadge
{
public:
    static constexpr const char* kBadgeName = "TiersLeftBadge";

    // Builds the badge, hidden, in a holder that is the last child of `canvas` and carries its
    // TiersLeftLabel.
    static TiersLeftLabel& Build(GameObject& canvas, const HudSettings& hud,
                                 const StageCameraSettings& camera);
};

}  // namespace spinshot
