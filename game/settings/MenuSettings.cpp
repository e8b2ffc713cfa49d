#include "game/settings/MenuSettings.h"

#include "game/settings/TextTable.h"

#include <utility>

namespace spinshot {

namespace {

constexpr float kMinAnimationSeconds = 0.01f;
constexpr float kMaxAnimationSeconds = 3.0f;
constexpr float kMaxTurnSpeed = 20.0f;  // x 10 degrees per second: beyond, a blur

}  // namespace

void MenuSettings::Read(ContentFile& content, MenuSettings& out)
{
    content.Read("menu.gameSceneName", out.gameSceneName);
    if (content.Has("menu.gameSceneName") && out.gameSceneName.empty())
        content.Fail("menu.gameSceneName", "the name of the scene the play button loads");
    content.Read("menu.showInterstitialOnPlay", out.showInterstitialOnPlay);
    std::pair<const char*, std::string*> addresses[] = {{"linkUrl", &out.linkUrl},
                                                        {"popupLinkUrl", &out.popupLinkUrl},
                                                        {"storeUrl", &out.storeUrl},
                                                        {"firstPageUrl", &out.firstPageUrl},
                                                        {"secondPageUrl", &out.secondPageUrl},
                                                        {"policyUrl", &out.policyUrl}};
    // The device opens them: web addresses only; "" leaves a button that opens nothing.
    for (auto [name, address] : addresses)
        content.ReadWebAddress(std::string("menu.") + name, *address, true);
    std::pair<const char*, std::string*> icons[] = {{"play", &out.icons.play},
                                                    {"rate", &out.icons.rate},
                                                    {"link", &out.icons.link},
                                                    {"popup", &out.icons.popup},
                                                    {"firstPage", &out.icons.firstPage},
                                                    {"secondPage", &out.icons.secondPage},
                                                    {"close", &out.icons.close},
                                                    {"star", &out.icons.star},
                                                    {"starOutline", &out.icons.starOutline}};
    for (auto [name, icon] : icons)
        content.Read(std::string("menu.icons.") + name, *icon);
    std::pair<const char*, LocElement*> texts[] = {{"title", &out.title},
                                                   {"subtitle", &out.subtitle},
                                                   {"popupTitle", &out.popupTitle},
                                                   {"popupText", &out.popupText},
                                                   {"popupOk", &out.popupOk},
                                                   {"rateTitle", &out.rateTitle},
                                                   {"rateText", &out.rateText},
                                                   {"rateSubmit", &out.rateSubmit},
                                                   {"privacyTitle", &out.privacyTitle},
                                                   {"privacyText", &out.privacyText},
                                                   {"privacyPolicy", &out.privacyPolicy},
                                                   {"privacyAccept", &out.privacyAccept},
                                                   {"privacyDecline", &out.privacyDecline}};
    for (auto [name, text] : texts)
        TextTable::ReadText(content, std::string("menu.") + name, *text);
    content.Read("menu.popupShowSeconds", out.popupShowSeconds, kMinAnimationSeconds,
                 kMaxAnimationSeconds);
    content.Read("menu.popupHideSeconds", out.popupHideSeconds, kMinAnimationSeconds,
                 kMaxAnimationSeconds);
    content.Read("menu.towerTurnSpeed", out.towerTurnSpeed, -kMaxTurnSpeed, kMaxTurnSpeed);
    std::pair<const char*, Color*> colors[] = {{"skyTopColor", &out.skyTopColor},
                                               {"skyBottomColor", &out.skyBottomColor},
                                               {"groundColor", &out.groundColor},
                                               {"paintColor", &out.paintColor},
                                               {"towerColor", &out.towerColor},
                                               {"coreColor", &out.coreColor},
                                               {"wallColor", &out.wallColor},
                                               {"titleColor", &out.titleColor},
                                               {"titleShadowColor", &out.titleShadowColor},
                                               {"subtitleColor", &out.subtitleColor},
                                               {"playColor", &out.playColor},
                                               {"buttonColor", &out.buttonColor},
                                               {"iconColor", &out.iconColor},
                                               {"shadowColor", &out.shadowColor},
                                               {"panelColor", &out.panelColor},
                                               {"dimColor", &out.dimColor},
                                               {"consentDimColor", &out.consentDimColor},
                                               {"textColor", &out.textColor},
                                               {"accentColor", &out.accentColor},
                                               {"declineColor", &out.declineColor},
                                               {"linkTextColor", &out.linkTextColor},
                                               {"starColor", &out.starColor},
                                               {"firstPageColor", &out.firstPageColor},
                                               {"secondPageColor", &out.secondPageColor}};
    for (auto [name, color] : colors)
        content.ReadColor(std::string("menu.") + name, *color);
}

}  // namespace spinshot
