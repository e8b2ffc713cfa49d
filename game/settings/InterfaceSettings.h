// What a designer tunes in the game screen's buttons and panels: fade speed, the video reward,
// the two link addresses, the buttons' icons, texts and colours. GameSettings reads it from
// the "interface" section of content/game.json; GameButtons builds from it.
#pragma once

#include "engine/core/ContentFile.h"
#include "engine/render/Color.h"
#include "game/ui/LocElement.h"

#include <string>

namespace spinshot {

// The symbols each round button shows as its icon: code points of the UI's icon font (Material
// Icons; the names are the font's). A symbol the icon font lacks is drawn from the text font.
struct ButtonIcons
{
    std::string menu = "\uE5D2";               // menu
    std::string spare = "\uEA23";              // emoji_events
    std::string firstLink = "\uE838";          // star: the rate page
    std::string secondLink = "\uF233";         // groups: the community page
    std::string home = "\uE88A";               // home: back to the menu scene
    std::string shop = "\uEA12";               // storefront
    std::string reward = "\uF06A";             // smart_display: a video for coins
    std::string restart = "\uE042";            // replay
    std::string sound = "\uE050";              // volume_up
    std::string music = "\uE405";              // music_note
    std::string patterns = "\uE421";           // texture: the paint patterns' switch
    std::string close = "\uE5CD";              // close
    std::string switchedOff = "\uE5CD";        // close, over a switch that is off
    std::string stars = "\u2605\u2605\u2605";  // ★★★ over the level-complete title
};

// How every round and pill button answers a press: it shrinks while held, darkens a little,
// and springs back once released.
struct PressSettings
{
    float scale = 0.9f;              // share of its size while held
    float springFrequencyHz = 4.0f;  // of the spring back
    float springDamping = 0.45f;     // damping ratio; below 1 it overshoots a little
    float pressedShade = 0.85f;      // the button and its icon are multiplied by it while held
};

struct InterfaceSettings
{
    float fadeSpeed = 5.0f;  // panel opacity per second
    int rewardCoins = 50;    // paid for each video watched through the coins button
    std::string firstLinkUrl = "https://spinshot.example/rate";
    std::string secondLinkUrl = "https://spinshot.example/community";
    ButtonIcons icons;
    PressSettings press;
    LocElement shopTitle{"", "Магазин", "Shop"};
    LocElement nextLevelText{"", "Дальше", "Next level"};
    LocElement patternsText{"", "Узоры", "Patterns"};  // beside the paint patterns' switch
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
