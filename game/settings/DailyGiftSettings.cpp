#include "game/settings/DailyGiftSettings.h"

#include "game/settings/TextTable.h"

namespace spinshot {

namespace {

constexpr int kMaxGiftCoins = 1000000;
// Quicker reads as a cut; slower keeps the player waiting at the panel.
constexpr float kMinOpenSeconds = 0.1f;
constexpr float kMaxOpenSeconds = 5.0f;

}  // namespace

void DailyGiftSettings::Read(ContentFile& content, DailyGiftSettings& out)
{
    content.Read("dailyGift.coins", out.coins, 1, kMaxGiftCoins);
    TextTable::ReadText(content, "dailyGift.title", out.title);
    content.Read("dailyGift.openSeconds", out.openSeconds, kMinOpenSeconds, kMaxOpenSeconds);
    content.ReadColor("dailyGift.chestColor", out.chestColor);
    content.ReadColor("dailyGift.lidColor", out.lidColor);
    content.ReadColor("dailyGift.bandColor", out.bandColor);
    content.ReadColor("dailyGift.burstColor", out.burstColor);
    content.ReadColor("dailyGift.textColor", out.textColor);
}

}  // namespace spinshot
