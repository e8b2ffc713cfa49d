// What the bots are told of the game and how carefully they aim: the shots' speed, where the
// firing surface is, the margins a shot keeps from paint and walls, and the careful bot's
// shop visits and planned misses. Shared by AutoPlayer, MonkeyPlayer and their ShotAim.
#pragma once

#include <glm/glm.hpp>

namespace spinshot {

struct AutoPlayerSettings
{
    float projectileSpeed = 20.0f;        // world units per second, as the shots are seen to fly
    glm::vec2 tapPoint{540.0f, 1200.0f};  // screen pixels of the firing surface
    float segmentMarginDegrees = 5.0f;    // the aim must stay on unpainted paint this far each way
    float wallMarginDegrees = 6.0f;       // and miss every wall by this much
    float pathStepSeconds = 0.004f;       // how finely the flight is followed past the walls
    // Seconds a stage's walls are watched before the first shot, to learn how fast they go.
    float wallWatchSeconds = 1.0f;
    // At the start of every level, or later in it once the coins cover the cheapest skin left,
    // visit the shop: buy the cheapest skin the balance covers and select it.
    bool shop = false;
    // Once in the run, before the first shot of its first level: open the menu, the Records
    // panel behind its crown, look at them for a second and close both.
    bool records = false;
    // Once in the run, before the first shot of its first level (after the look at the records):
    // open the menu, turn its paint patterns switch on unless it is on already, close the menu.
    bool patterns = false;
    // Shots per level fired on purpose at a painted segment, once the tier has one: failed
    // shots on demand for the second chance's end-to-end runs and soaks. 0 plays to win.
    int missesPerLevel = 0;
};

}  // namespace spinshot
