#include "game/settings/CoinSettings.h"

#include "engine/core/ContentFile.h"

namespace spinshot {

namespace {

// Enough to make the road a gold line; more would stand closer than the tank is long.
constexpr int kMaxCoinsPerStretch = 12;
// A pickup could otherwise buy every skin at once, and sums of many stay far from overflow.
constexpr int kMaxCoinValue = 1000;

}  // namespace

void CoinSettings::Read(ContentFile& content, CoinSettings& out)
{
    content.Read("coins.perPiece", out.perPiece, 0, kMaxCoinsPerStretch);
    content.Read("coins.value", out.value, 0, kMaxCoinValue);
    content.Read("coins.bonusCount", out.bonusCount, 0, kMaxCoinsPerStretch);
    content.Read("coins.bonusValue", out.bonusValue, 0, kMaxCoinValue);
    content.Read("coins.spinSpeed", out.spinSpeed, -20.0f, 20.0f);
    content.ReadColor("coins.color", out.color);
    content.Read("coins.counterTextSize", out.counterTextSize, 8.0f, 200.0f);
    content.ReadColor("coins.counterTextColor", out.counterTextColor);
}

}  // namespace spinshot
