// What a designer tunes in the menu scene: the game scene's name, the interstitial on play,
// the external addresses (the menu's link and popup, the store page, the two social pages,
// the privacy policy), the texts in Russian and English, the icons and the colours.
// GameSettings reads it from the "menu" section of content/game.json.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/scenes/GameScene.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

// The symbols the menu's buttons show as icons: code points of the UI's icon font (Material
// Icons; the names are the font's).
struct MenuIcons
{
    std::string play = "\uE037";         // play_arrow
    std::string rate = "\uE838";         // star
    std::string link = "\uEA28";         // sports_esports: the makers' other games
    std::string popup = "\uEF49";        // campaign: the news
    std::string firstPage = "\uF234";    // facebook: the first social page
    std::string secondPage = "\uE0E6";   // alternate_email: the second one
    std::string close = "\uE5CD";        // close
    std::string star = "\uE838";         // star: a star of the rate prompt
    std::string starOutline = "\uE83A";  // star_border, drawn over each star, so unlit ones show
};

struct MenuSettings
{
    std::string gameSceneName = GameScene::kSceneName;  // the scene the play button loads
    bool showInterstitialOnPlay = false;
    std::string linkUrl = "https://spinshot.example/games";
    std::string popupLinkUrl = "https://spinshot.example/news";
    std::string storeUrl = "https://spinshot.example/store";
    std::string firstPageUrl = "https://www.facebook.com/spinshot.example";
    std::string secondPageUrl = "https://twitter.com/spinshot_example";
    std::string policyUrl = "https://spinshot.example/privacy";
    MenuIcons icons;
    // A brand name: the same in both languages.
    LocElement title{"", "SPINSHOT", "SPINSHOT"};
    LocElement subtitle{"", "Раскрась всю башню!", "Paint the whole tower!"};
    LocElement popupTitle{"", "Будь с нами!", "Join the crew!"};
    LocElement popupText{"", "Новые танки, уровни и подарки первыми появляются в наших новостях.",
                         "New tanks, levels and gifts show up in our news first."};
    LocElement popupOk{"", "Открыть", "Open"};
    LocElement rateTitle{"", "Нравится игра?", "Enjoying the game?"};
    LocElement rateText{"", "Нажми на звезду, чтобы оценить её", "Tap a star to rate it"};
    LocElement rateSubmit{"", "Оценить", "Submit"};
    LocElement privacyTitle{"", "Конфиденциальность", "Your privacy"};
    LocElement privacyText{"",
                           "Мы используем данные устройства, чтобы показывать рекламу и улучшать "
                           "игру. Прочитайте политику конфиденциальности и примите её, чтобы "
                           "играть.",
                           "We use your device's data to show ads and to make the game better. "
                           "Please read our privacy policy and accept it to play."};
    LocElement privacyPolicy{"", "Политика конфиденциальности", "Privacy policy"};
    LocElement privacyAccept{"", "Принять", "Accept"};
    LocElement privacyDecline{"", "Отказаться и выйти", "Decline and quit"};
    float popupShowSeconds = 0.25f;  // game time of the popup's pop-in
    float popupHideSeconds = 0.2f;   // and of its fade-out
    float towerTurnSpeed = 1.5f;     // the backdrop's tower, x 10 degrees per second
    // The backdrop: an evening sky, top to horizon, and the island's tower in mid-paint.
    Color skyTopColor{0.14f, 0.1f, 0.26f, 1.0f};
    Color skyBottomColor{0.62f, 0.53f, 0.75f, 1.0f};
    Color groundColor{0.56f, 0.49f, 0.75f, 1.0f};
    Color paintColor{0.94f, 0.28f, 0.44f, 1.0f};
    Color towerColor{0.91f, 0.89f, 0.85f, 1.0f};
    Color coreColor{1.0f, 0.82f, 0.4f, 1.0f};
    Color wallColor{0.03f, 0.23f, 0.3f, 1.0f};
    Color titleColor{1.0f, 0.82f, 0.4f, 1.0f};
    Color titleShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    Color subtitleColor{1.0f, 1.0f, 1.0f, 0.85f};
    Color playColor{0.02f, 0.84f, 0.63f, 1.0f};
    Color buttonColor{1.0f, 1.0f, 1.0f, 0.92f};
    Color iconColor{0.2f, 0.22f, 0.3f, 1.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.22f};
    Color panelColor{0.15f, 0.16f, 0.27f, 0.97f};
    Color dimColor{0.04f, 0.05f, 0.12f, 0.6f};
    Color consentDimColor{0.04f, 0.05f, 0.12f, 0.85f};  // the consent hides more of the menu
    Color textColor{1.0f};
    Color accentColor{0.02f, 0.84f, 0.63f, 1.0f};  // OK, submit, accept
    Color declineColor{0.94f, 0.28f, 0.44f, 1.0f};
    Color linkTextColor{0.5f, 0.78f, 1.0f, 1.0f};  // the privacy policy's link
    Color starColor{1.0f, 0.78f, 0.2f, 1.0f};      // lit stars and every star's outline
    Color firstPageColor{0.09f, 0.47f, 0.95f, 1.0f};
    Color secondPageColor{0.11f, 0.63f, 0.95f, 1.0f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, MenuSettings& out);
};

}  // namespace spinshot
