// What a designer tunes in the game screen's buttons and panels: fade speed, the video reward,
// the two link addresses, the buttons' icons, texts and colours. GameSettings reads it from
// the "interface" section of content/game.json; GameButtons builds from it.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

// The characters each round button shows as its icon (drawn from the UI font).
struct ButtonIcons
{
    std::string menu = "\u2630";               // ☰
    std::string spare = "\u265B";              // ♛
    std::string firstLink = "\u2605";          // ★
    std::string secondLink = "\u2709";         // ✉
    std::string shop = "\u26C1";               // ⛁
    std::string reward = "\u25B6";             // ▶
    std::string restart = "\u27F3";            // ⟳
    std::string sound = "\u266A";              // ♪
    std::string music = "\u266B";              // ♫
    std::string close = "\u2715";              // ✕
    std::string switchedOff = "\u2715";        // over a switch that is off
    std::string stars = "\u2605\u2605\u2605";  // ★★★ over the level-complete title
};

struct InterfaceSettings
{
    float fadeSpeed = 5.0f;  // panel opacity per second
    int rewardCoins = 50;    // paid for each video watched through the coins button
    std::string firstLinkUrl = "https://spinshot.example/rate";
    std::string secondLinkUrl = "https://spinshot.example/community";
    ButtonIcons icons;
    LocElement shopTitle{"", "Магазин", "Shop"};
    LocElement nextLevelText{"", "Дальше", "Next level"};
    Color buttonColor{1.0f, 1.0f, 1.0f, 0.92f};
    Color iconColor{0.2f, 0.22f, 0.3f, 1.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.18f};    // a soft disc under each button
    Color rewardColor{1.0f, 0.7f, 0.15f, 1.0f};    // the coins button stands out
    Color accentColor{0.02f, 0.84f, 0.63f, 1.0f};  // the level-complete panel's button
    Color panelColor{0.15f, 0.16f, 0.27f, 0.96f};
    Color dimColor{0.04f, 0.05f, 0.12f, 0.55f};  // over the game behind a panel
    Color textColor{1.0f};

    // Reads the section's keys that are present; errors name the key and stay in `content`.
    static void Read(ContentFile& content, InterfaceSettings& out);
};

}  // namespace spinshot
