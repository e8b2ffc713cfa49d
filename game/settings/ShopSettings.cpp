#include "game/settings/ShopSettings.h"

#include "engine/core/ContentFile.h"
#include "game/settings/GameSettings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace spinshot {

namespace {

constexpr Color Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16u) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8u) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

// A skin given no detail colour shows its details in a darker shade of its hull.
constexpr float kDetailShade = 0.7f;

void ReadModels(ContentFile& content, const TankSettings& tank, std::vector<TankSkinLook>& out)
{
    if (!content.Has("shop.models"))
        return;
    std::size_t count = content.ArraySize("shop.models");
    if (!content.Ok())
        return;
    if (count == 0)
        return content.Fail("shop.models", "a list of at least one skin");
    std::string names = fmt::format("{}", fmt::join(kTankShapeNames, ", "));
    std::vector<TankSkinLook> models(count);
    for (std::size_t i = 0; i < count; ++i) {
        TankSkinLook& look = models[i];
        std::string key = fmt::format("shop.models.{}", i);
        std::string shape;
        content.Read(key + ".shape", shape);
        std::optional<TankShape> named = TankShapeNamed(shape);
        if (!named)
            return content.Fail(key + ".shape", fmt::format("one of {}", names));
        look.shape = *named;
        look.hullColor = tank.hullColor;
        look.trackColor = tank.trackColor;
        content.ReadColor(key + ".hullColor", look.hullColor);
        content.ReadColor(key + ".trackColor", look.trackColor);
        look.detailColor = Color(glm::vec3(look.hullColor) * kDetailShade, 1.0f);
        content.ReadColor(key + ".detailColor", look.detailColor);
    }
    if (content.Ok())
        out = std::move(models);
}

void ReadPictures(ContentFile& content, std::vector<Color>& out)
{
    if (!content.Has("shop.pictures"))
        return;
    std::size_t count = content.ArraySize("shop.pictures");
    std::vector<Color> pictures(count, Color(1.0f));
    for (std::size_t i = 0; i < count && content.Ok(); ++i)
        content.ReadColor(fmt::format("shop.pictures.{}", i), pictures[i]);
    if (content.Ok())
        out = std::move(pictures);
}

void ReadColors(ContentFile& content, const std::string& key, std::vector<Color>& out)
{
    if (!content.Has(key))
        return;
    std::size_t count = content.ArraySize(key);
    if (!content.Ok())
        return;
    if (count == 0)
        return content.Fail(key, "a list of at least one colour");
    std::vector<Color> colors(count, Color(1.0f));
    for (std::size_t i = 0; i < count && content.Ok(); ++i)
        content.ReadColor(fmt::format("{}.{}", key, i), colors[i]);
    if (content.Ok())
        out = std::move(colors);
}

void ReadCelebration(ContentFile& content, ShopCelebrationSettings& out)
{
    ReadColors(content, "shop.celebration.colors", out.colors);
    content.Read("shop.celebration.sparks", out.sparks, 0, ShopCelebrationSettings::kMaxSparks);
    content.Read("shop.celebration.seconds", out.seconds, 0.1f, 5.0f);
    content.Read("shop.celebration.popScale", out.popScale, 1.0f, 2.0f);
}

// Card N shows picture N, costs price N and puts model N on the tank: a list shorter than
// the others would leave a card without one of them.
void CheckLengths(ContentFile& content, const ShopSettings& shop)
{
    std::size_t skins = shop.models.size();
    if (shop.prices.size() != skins)
        return content.Fail("shop.prices", fmt::format("one price per skin of shop.models ({}), "
                                                       "but it lists {}",
                                                       skins, shop.prices.size()));
    if (shop.pictures.size() != skins)
        return content.Fail("shop.pictures",
                            fmt::format("one picture backdrop per skin of shop.models ({}), but it "
                                        "lists {}",
                                        skins, shop.pictures.size()));
}

}  // namespace

void ShopSettings::Read(ContentFile& content, const TankSettings& tank, ShopSettings& out)
{
    ReadModels(content, tank, out.models);
    content.Read("shop.prices", out.prices, 0, kMaxPrice);
    ReadPictures(content, out.pictures);
    content.Read("shop.turnSpeed", out.turnSpeed, -20.0f, 20.0f);
    content.ReadColor("shop.stageColor", out.stageColor);
    content.ReadColor("shop.frameColor", out.frameColor);
    content.ReadColor("shop.balanceColor", out.balanceColor);
    content.ReadColor("shop.priceTagColor", out.priceTagColor);
    content.ReadColor("shop.priceTextColor", out.priceTextColor);
    content.ReadColor("shop.buttonColor", out.buttonColor);
    content.ReadColor("shop.buttonTextColor", out.buttonTextColor);
    content.Read("shop.ownedMark", out.ownedMark);
    content.ReadColor("shop.ownedMarkColor", out.ownedMarkColor);
    content.ReadColor("shop.equippedColor", out.equippedColor);
    ReadCelebration(content, out.celebration);
    if (content.Ok())
        CheckLengths(content, out);
}

std::vector<TankSkinLook> ShopSettings::DefaultModels()
{
    using S = TankShape;
    return {
        {S::Classic, Hex(0x5B8C5A), Hex(0x2F3437), Hex(0x3E6B3F)},
        {S::Scout, Hex(0xE9C46A), Hex(0x3A3A3A), Hex(0xE76F51)},
        {S::Brute, Hex(0x6C757D), Hex(0x212529), Hex(0xF4A261)},
        {S::Twin, Hex(0x2A9D8F), Hex(0x264653), Hex(0xE9C46A)},
        {S::Crawler, Hex(0xF4F1DE), Hex(0x3D405B), Hex(0xE07A5F)},
        {S::Tower, Hex(0x7B2CBF), Hex(0x240046), Hex(0xFFD60A)},
        {S::Wedge, Hex(0xEF233C), Hex(0x2B2D42), Hex(0xEDF2F4)},
        {S::Rocket, Hex(0x3A86FF), Hex(0x1D3557), Hex(0xFFBE0B)},
        {S::Royal, Hex(0xFFC300), Hex(0x5A189A), Hex(0xFFFFFF)},
    };
}

std::vector<Color> ShopSettings::DefaultPictures()
{
    return {Hex(0xA8DADC), Hex(0xFFE8A3), Hex(0xD8DEE9), Hex(0xB8F2E6), Hex(0xCDE7F0),
            Hex(0xE0C3FC), Hex(0xFFD6D6), Hex(0xC7D7FF), Hex(0xFFF1B8)};
}

std::vector<Color> ShopCelebrationSettings::DefaultColors()
{
    return {Hex(0xFFD166), Hex(0xEF476F), Hex(0x06D6A0), Hex(0x118AB2), Hex(0xFFFFFF)};
}

}  // namespace spinshot
