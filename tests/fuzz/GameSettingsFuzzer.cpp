// Fuzz target: arbitrary bytes as content/game.json, read by the loader the start-up uses. Any
// input may be refused, with a message naming the file; none may crash or hang it, and what it
// accepts keeps the promises the scene builders rely on.
#include "engine/core/ContentFile.h"
#include "game/settings/GameSettings.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace spinshot {
namespace {

void CheckCurve(const Curve& curve)
{
    fuzz::Check(!curve.Keys().empty(), "a turning curve has keys");
    for (const CurveKey& key : curve.Keys())
        fuzz::Check(std::isfinite(key.time) && std::isfinite(key.value) &&
                        std::isfinite(key.inTangent) && std::isfinite(key.outTangent),
                    "every number of a turning curve is finite");
}

void CheckAccepted(const GameSettings& settings)
{
    fuzz::Check(settings.startPieces == 1 || settings.startPieces == 2, "1 or 2 start pieces");
    fuzz::Check(std::isfinite(settings.tank.speed) && settings.tank.speed > 0.0f,
                "the tank moves forwards");
    CheckCurve(settings.tower.speedCurve);
    CheckCurve(settings.walls.speedCurve);
    fuzz::Check(!settings.themes.empty(), "at least one colour theme");
    for (const ChangeColor::ColorKit& theme : settings.themes)
        fuzz::Check(ColorDistanceSquared(settings.unpaintedColor, theme.sigment) >=
                        GameSettings::kMinDistinctColorDistanceSquared,
                    "an unpainted segment never looks painted");
    fuzz::Check(settings.shop.models.size() == settings.shop.prices.size() &&
                    settings.shop.models.size() == settings.shop.pictures.size() &&
                    !settings.shop.models.empty(),
                "every shop card has a skin, a price and a picture");
    const MenuSettings& menu = settings.menu;
    for (const std::string* address :
         {&menu.linkUrl, &menu.popupLinkUrl, &menu.storeUrl, &menu.firstPageUrl,
          &menu.secondPageUrl, &menu.policyUrl, &settings.interface.firstLinkUrl,
          &settings.interface.secondLinkUrl})
        fuzz::Check(address->empty() || address->starts_with("https://") ||
                        address->starts_with("http://"),
                    "only a web address goes to the open-URL service, never an option");
}

}  // namespace
}  // namespace spinshot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace spinshot;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<ContentFile> content = ContentFile::Parse(GameSettings::kFileName, text);
    if (!content.Ok()) {
        fuzz::Check(content.Error().starts_with("game.json: "), "a parse error names the file");
        return 0;
    }
    Result<GameSettings> settings = GameSettings::Read(content.Value());
    if (!settings.Ok()) {
        fuzz::Check(settings.Error().starts_with("game.json: key '"),
                    "a refused value names the file and the key");
        return 0;
    }
    CheckAccepted(settings.Value());
    return 0;
}
