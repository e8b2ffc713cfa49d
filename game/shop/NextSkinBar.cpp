#include "game/shop/NextSkinBar.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/settings/NextSkinSettings.h"
#include "game/shop/BlockContent.h"
#include "game/shop/MoneyController.h"
#include "game/shop/ShopStage.h"
#include "game/ui/UIController.h"

#include <algorithm>
#include <string_view>

namespace spinshot {

namespace {

void Replace(std::string& text, std::string_view mark, int number)
{
    if (std::size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), std::to_string(number));
}

}  // namespace

float NextSkinBar::Progress::Fraction() const
{
    if (skin < 0 || price <= 0 || coins >= price)
        return 1.0f;
    return static_cast<float>(coins) / static_cast<float>(price);
}

NextSkinBar::Progress NextSkinBar::Compute(const std::vector<int>& prices,
                                           const std::vector<bool>& owned, int coins)
{
    Progress progress;
    progress.coins = std::max(coins, 0);
    for (std::size_t i = 0; i < prices.size(); ++i) {
        if (i < owned.size() && owned[i])
            continue;
        if (progress.skin < 0 || prices[i] < progress.price) {
            progress.skin = static_cast<int>(i);
            progress.price = std::max(prices[i], 0);
        }
    }
    return progress;
}

std::string NextSkinBar::LabelFor(const Progress& progress, const LocElement& progressText,
                                  const LocElement& readyText, bool russian)
{
    if (progress.Ready())
        return russian ? readyText.rusText : readyText.engText;
    std::string text = russian ? progressText.rusText : progressText.engText;
    Replace(text, NextSkinSettings::kCoinsMark, progress.coins);
    Replace(text, NextSkinSettings::kPriceMark, progress.price);
    return text;
}

NextSkinBar::Progress NextSkinBar::Measure() const
{
    std::vector<bool> owned(prices.size());
    for (std::size_t i = 0; i < prices.size(); ++i)
        owned[i] = BlockContent::IsOwned(static_cast<int>(i));
    return Compute(prices, owned, MoneyController::Instance().GetMoney());
}

void NextSkinBar::Awake()
{
    if (GameObject* shown = strip.Get())
        shown->SetActive(false);
}

void NextSkinBar::Start()
{
    Button* press = button.Get();
    if (press == nullptr)
        return;
    Handle<NextSkinBar> self(this);
    press->onClick.AddListener([self] {
        if (self && self->shown.Ready())
            UIController::Instance().OpenShopAt(self->shown.skin);
    });
}

void NextSkinBar::Show()
{
    showing = true;
    fillShown = 0.0f;
    shopWasOpen = UIController::Instance().IsShopOpen();
    // The pictures are drawn with the shop's stage, which stays hidden until asked.
    if (ShopStage* pictures = stage.Get())
        pictures->DrawCardPictures();
    Refresh();
}

void NextSkinBar::Refresh()
{
    shown = Measure();
    bool left = shown.skin >= 0;
    if (GameObject* shownStrip = strip.Get())
        shownStrip->SetActive(left);
    if (!left)
        return;
    bool ready = shown.Ready();
    if (Button* press = button.Get())
        press->interactable = ready;
    if (Image* bar = fill.Get())
        bar->color = ready ? readyColor : fillColor;
    std::string text =
        LabelFor(shown, progressText, readyText, Device::CurrentLanguage() == Language::Russian);
    for (const Handle<Text>& shownText : {label, labelShadow})
        if (Text* written = shownText.Get())
            written->text = text;
    if (RawImage* image = picture.Get(); image != nullptr && firstPicture != kNoTexture)
        image->texture = firstPicture + static_cast<TextureId>(shown.skin);
}

void NextSkinBar::Update()
{
    if (!showing)
        return;
    // Coins and skins change only with the balance, a purchase or the shop's close.
    bool shopOpen = UIController::Instance().IsShopOpen();
    if (MoneyController::Instance().GetMoney() != shown.coins || shopOpen != shopWasOpen) {
        shopWasOpen = shopOpen;
        Refresh();
    }
    float target = shown.Fraction();
    if (fillShown != target) {
        float step = fillPerSecond * Time::DeltaTime();
        fillShown = fillShown < target ? std::min(fillShown + step, target)
                                       : std::max(fillShown - step, target);
    }
    if (Image* bar = fill.Get())
        bar->fillAmount = fillShown;
}

}  // namespace spinshot
