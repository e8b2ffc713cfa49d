#include "game/settings/FocusRingSettings.h"

namespace spinshot {

namespace {

// Canvas units: thin enough not to hide a button's neighbours, thick enough to see.
constexpr float kMinThickness = 1.0f;
constexpr float kMaxThickness = 40.0f;
constexpr float kMaxMargin = 60.0f;

}  // namespace

void FocusRingSettings::Read(ContentFile& content, FocusRingStyle& out)
{
    content.ReadColor("focusRing.color", out.color);
    content.Read("focusRing.thickness", out.thickness, kMinThickness, kMaxThickness);
    content.Read("focusRing.margin", out.margin, 0.0f, kMaxMargin);
}

}  // namespace spinshot
