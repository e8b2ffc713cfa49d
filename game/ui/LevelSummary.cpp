#include "game/ui/LevelSummary.h"

#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace spinshot {

std::string LevelSummary::TitleFor(int level) const
{
    std::string text =
        Device::CurrentLanguage() == Language::Russian ? titleText.rusText : titleText.engText;
    std::string number = std::to_string(level);
    for (std::size_t at = text.find(kLevelPlaceholder); at != std::string::npos;
         at = text.find(kLevelPlaceholder, at + number.size()))
        text.replace(at, kLevelPlaceholder.size(), number);
    return text;
}

void LevelSummary::Show(int level, int earned)
{
    if (Text* text = title.Get())
        text->text = TitleFor(level);
    coins = std::max(earned, 0);
    ageSeconds = 0.0f;
    shownCoins = -1;
    ShowCoins(countSeconds > 0.0f ? 0 : coins);
    counting = shownCoins < coins;
}

void LevelSummary::Update()
{
    if (!counting)
        return;
    ageSeconds += Time::DeltaTime();
    float share = std::clamp(ageSeconds / countSeconds, 0.0f, 1.0f);
    // Fast at first, slowing into the total.
    float eased = 1.0f - (1.0f - share) * (1.0f - share);
    ShowCoins(share >= 1.0f ? coins
                            : static_cast<int>(std::floor(eased * static_cast<float>(coins))));
    counting = shownCoins < coins;
}

void LevelSummary::ShowCoins(int value)
{
    if (value == shownCoins)
        return;
    shownCoins = value;
    if (Text* text = coinsText.Get())
        text->text = "+" + std::to_string(value);
}

}  // namespace spinshot
