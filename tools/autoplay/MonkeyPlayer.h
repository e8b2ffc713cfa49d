// The careless bot behind --autoplay --monkey: it plays as a person who does not wait for the
// game. It taps at random intervals, double taps, holds for up to three seconds, presses every
// button on screen at random moments and during fades (the menu and its sound, music and paint
// patterns switches, the records and their close, the shop, its carousel and its buy and select
// button, the coins video, restart, home, next level and the next skin's bar, the offer's
// buttons, the ads' close buttons, the rate stars, the consent),
// and goes back home or restarts now and then. It never presses a button that leaves the game
// (the links, the policy, an advertiser, a banner, a rating sent to the store) nor one that
// quits it (decline). Most of its shots still wait for ShotAim, so that levels complete.
// Everything goes through the pointer queue; everything random comes from its own generator,
// so a seed repeats the run exactly. It plans at the start of each frame and sends its presses
// at the end, once it has seen what the frame brought up.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Rect.h"
#include "tools/autoplay/AutoPlayerSettings.h"
#include "tools/autoplay/SceneLookup.h"
#include "tools/autoplay/ShotAim.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace spinshot {

class Button;
class GameObject;
class PointerInput;
class World;

class MonkeyPlayer
{
public:
    MonkeyPlayer(World& world, PointerInput& input, AutoPlayerSettings settings,
                 std::uint64_t seed);
    MonkeyPlayer(const MonkeyPlayer&) = delete;
    MonkeyPlayer& operator=(const MonkeyPlayer&) = delete;

private:
    // What the screen shows, as far as the next press is concerned.
    enum class Screen
    {
        Unknown,
        Consent,
        RatePrompt,
        Popup,
        Menu,
        AdComing,  // the ad network covers the screen and the overlay is not drawn yet
        Ad,
        Offer,
        LevelComplete,
        Shop,
        Records,
        Play
    };
    // One step of a gesture, due `delaySeconds` after the step before it.
    struct Step
    {
        enum class Kind
        {
            Press,
            Move,
            Release,
            AwaitAim,  // until a shot fired now would land on unpainted paint, or give up
            Wait
        };
        Kind kind = Kind::Wait;
        double delaySeconds = 0.0;
        glm::vec2 point{0.0f};
        double patienceSeconds = 0.0;  // how long an AwaitAim waits before giving up
    };

    // One of the things the bot may do next, drawn by weight; a button pressed less often
    // weighs more.
    struct Choice
    {
        double weight = 0.0;
        const Button* button = nullptr;
        std::function<void()> act;
    };

    void Think();
    // Runs the gesture's steps that are due, until one must wait or gives the gesture up.
    void RunSteps();
    // The script's first step becomes the next one due.
    void NextStep();
    // At the end of the frame: the press armed by the script, if it is still safe.
    void SendPress();
    void Abandon();
    Screen Look();
    void Plan(Screen screen);
    void Choose(const std::vector<Choice>& choices);
    void PlanPlay();
    void PlanMenu(Screen screen);
    void PlanAd();
    void PlanOffer();
    void PlanLevelComplete();
    void PlanShop();
    void PlanRecords();

    // Gestures, appended to the script.
    void Tap(glm::vec2 point, double holdSeconds);
    void Press(const Button* button, double holdSeconds);
    void Shot(double holdSeconds);
    void DoubleTap();
    void Drag(glm::vec2 from, glm::vec2 to, double seconds);
    void Wait(double seconds);

    // Active and not faded out: it shows, whether or not a panel lies over it.
    bool Visible(const Button* button) const;
    // A point of the rect, away from its edges.
    glm::vec2 PointIn(const Rect& rect);
    // A point on the free firing surface around the tap point, or anywhere on the screen away
    // from every button and every ad: a press on nothing in particular.
    glm::vec2 FiringPoint();
    glm::vec2 StrayPoint();
    // A press at `point` now reaches nothing that leaves or quits the game.
    bool SafeToPress(glm::vec2 point);
    std::vector<Rect> ForbiddenRects();
    Button* Child(const GameObject* parent, const char* name) const;

    double Uniform(double from, double to);
    bool Chance(double probability);
    // An index drawn with the weights given; the weights must not all be 0.
    std::size_t Pick(const std::vector<double>& weights);

    World* world;
    SceneLookup lookup;
    PointerInput* input;
    AutoPlayerSettings settings;
    ShotAim aim;
    std::mt19937_64 random;

    double now = 0.0;  // seconds of real time since the bot started
    std::deque<Step> script;
    double stepDue = 0.0;
    double aimGivesUpAt = 0.0;
    Screen plannedFor = Screen::Unknown;
    bool pressArmed = false;
    glm::vec2 pressAt{0.0f};
    bool fingerDown = false;
    glm::vec2 fingerAt{0.0f};
    int sceneLoads = -1;
    // A restart or a trip home from play comes at most once per completed level, so that
    // levels still get played to their end.
    bool mischiefLeft = true;
    std::size_t liveProjectiles = 0;
    // How often each button was chosen, by its object's name: the same in every scene load.
    std::map<std::string, int> presses;
};

}  // namespace spinshot
