#include "game/settings/InterfaceSettings.h"

#include "game/settings/TextTable.h"

#include <utility>

namespace spinshot {

namespace {

// Slower would leave a panel half there for seconds; faster is a cut.
constexpr float kMinFadeSpeed = 0.5f;
constexpr float kMaxFadeSpeed = 60.0f;
constexpr int kMaxRewardCoins = 1000000;

}  // namespace

void InterfaceSettings::Read(ContentFile& content, InterfaceSettings& out)
{
    content.Read("interface.fadeSpeed", out.fadeSpeed, kMinFadeSpeed, kMaxFadeSpeed);
    content.Read("interface.rewardCoins", out.rewardCoins, 1, kMaxRewardCoins);
    // The device opens them: web addresses only; "" leaves a button that opens nothing.
    content.ReadWebAddress("interface.firstLinkUrl", out.firstLinkUrl, true);
    content.ReadWebAddress("interface.secondLinkUrl", out.secondLinkUrl, true);
    std::pair<const char*, std::string*> icons[] = {
        {"menu", &out.icons.menu},           {"spare", &out.icons.spare},
        {"firstLink", &out.icons.firstLink}, {"secondLink", &out.icons.secondLink},
        {"home", &out.icons.home},           {"shop", &out.icons.shop},
        {"reward", &out.icons.reward},       {"restart", &out.icons.restart},
        {"sound", &out.icons.sound},         {"music", &out.icons.music},
        {"close", &out.icons.close},         {"switchedOff", &out.icons.switchedOff},
        {"stars", &out.icons.stars},         {"patterns", &out.icons.patterns}};
    for (auto [name, icon] : icons)
        content.Read(std::string("interface.icons.") + name, *icon);
    // A press that grows the button, or one that shrinks it out of sight, reads as a fault.
    content.Read("interface.press.scale", out.press.scale, 0.5f, 1.0f);
    content.Read("interface.press.springFrequency", out.press.springFrequencyHz, 0.5f, 30.0f);
    content.Read("interface.press.springDamping", out.press.springDamping, 0.05f, 2.0f);
    content.Read("interface.press.pressedShade", out.press.pressedShade, 0.3f, 1.0f);
    TextTable::ReadText(content, "interface.shopTitle", out.shopTitle);
    TextTable::ReadText(content, "interface.nextLevelText", out.nextLevelText);
    TextTable::ReadText(content, "interface.patternsText", out.patternsText);
    content.ReadColor("interface.buttonColor", out.buttonColor);
    content.ReadColor("interface.iconColor", out.iconColor);
    content.ReadColor("interface.shadowColor", out.shadowColor);
    content.ReadColor("interface.rewardColor", out.rewardColor);
    content.ReadColor("interface.accentColor", out.accentColor);
    content.ReadColor("interface.panelColor", out.panelColor);
    content.ReadColor("interface.dimColor", out.dimColor);
    content.ReadColor("interface.textColor", out.textColor);
}

}  // namespace spinshot
