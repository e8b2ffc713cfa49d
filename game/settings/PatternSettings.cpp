#include "game/settings/PatternSettings.h"

#include "engine/core/ContentFile.h"

#include <string>
#include <string_view>

namespace spinshot {

namespace {

// A segment's outer face is about 0.4 units wide and 0.56 high, a wall's about as high: finer
// marks blur into a flat shade on a phone, coarser ones leave a face with no mark at all.
constexpr float kMinWidthUnits = 0.02f;
constexpr float kMaxWidthUnits = 0.25f;
// Below it the marks are too faint to tell a surface by.
constexpr float kMinContrast = 0.15f;

void ReadPattern(ContentFile& content, std::string_view section, SurfacePattern& out)
{
    std::string prefix = "paintPatterns." + std::string(section);
    content.Read(prefix + ".width", out.widthUnits, kMinWidthUnits, kMaxWidthUnits);
    content.Read(prefix + ".angle", out.angleDegrees, -180.0f, 180.0f);
    content.Read(prefix + ".contrast", out.contrast, kMinContrast, 1.0f);
}

}  // namespace

void PatternSettings::Read(ContentFile& content, PatternSettings& out)
{
    ReadPattern(content, "stripes", out.paint);
    ReadPattern(content, "wallDots", out.wall);
}

}  // namespace spinshot
