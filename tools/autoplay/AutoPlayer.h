// A bot that plays as a person would: it looks only at what is on screen (the tank, where its
// barrel points, the turning tower and walls and the colours of the segments) and taps the
// screen through the pointer queue. It never calls game code, so every shot it fires goes
// through the same input path as a finger. Runs at the start of each frame.
#pragma once

#include "engine/core/Handle.h"
#include "tools/autoplay/AutoPlayerSettings.h"
#include "tools/autoplay/SceneLookup.h"
#include "tools/autoplay/ShotAim.h"

#include <glm/glm.hpp>

#include <vector>

namespace spinshot {

class Component;
class GameObject;
class PointerInput;
class World;

class AutoPlayer
{
public:
    AutoPlayer(World& world, PointerInput& input, AutoPlayerSettings settings = {});
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Presses that fired a shot, and shots that flew at all, since the bot started.
    int Taps() const { return taps; }
    // A paused bot presses and releases nothing, but goes on watching the scene, so that it
    // knows how things turn when it plays on. A press it holds stays down meanwhile.
    void SetPaused(bool value) { paused = value; }

private:
    void Think();
    // While a full-screen ad shows, waits for its countdown to end and presses its close button,
    // and aims nothing; false when no ad shows.
    bool WatchAd();
    // While the second-chance offer shows, presses its Continue when a video is on offer, else
    // its Restart, and aims nothing; false when no offer shows.
    bool AnswerOffer();
    // Once the level-complete panel has shown a moment, presses its "next level" button, as a
    // player does to play on; false while the panel is not up.
    bool PlayNextLevel();
    // In the menu scene, presses the consent's accept button while the consent is up, else the
    // play button, each a moment after it shows, as a player does; false outside the menu.
    bool LeaveMenu();
    // With settings.shop, once per scene, at its start or as soon as the coins cover the
    // cheapest skin left: opens the shop, drags each card to the middle to read its price, buys
    // the cheapest skin it can afford and selects it (which closes the shop), or closes the
    // shop when there is none; false while it waits and once done.
    bool VisitShop();
    // With settings.records, once in the run, while the first level waits for its first shot:
    // opens the menu, presses its crown, looks at the Records panel for a second, closes it
    // and the menu; false while it has nothing to do.
    bool LookAtRecords();
    // With settings.patterns, once in the run, while the first level waits for its first shot:
    // opens the menu, turns its paint patterns switch on and closes the menu; false while it has
    // nothing to do.
    bool TurnPatternsOn();
    // Whether card `index` stands still in the carousel's middle; if not, and the carousel has
    // come to rest, starts a drag that brings it there.
    bool CentreCard(int index);
    // Presses at `point` now and releases there in the next frame.
    void TapInShop(glm::vec2 point);
    // TapInShop on the middle of an element on the screen; false, and no tap, for one that is
    // inactive or has no rect.
    bool TapOn(const Component& element);
    // Whether the next shot should fail on purpose.
    bool WantsMiss();

    World* world;
    SceneLookup lookup;
    PointerInput* input;
    AutoPlayerSettings settings;
    ShotAim aim;
    // What a shop visit has done so far in this scene.
    struct ShopVisit
    {
        enum class Step
        {
            Open,
            WaitOpen,
            Scan,
            Buy,
            Select,
            Close,
            Done
        };
        Step step = Step::Open;
        int frames = 0;
        int waitFrames = 0;
        int card = 0;
        int target = -1;
        std::vector<int> affordablePrices;  // by card: the price, or -1 if owned or too dear
        int cheapest = -1;                  // the smallest price of a skin not owned
        bool pressed = false;
        glm::vec2 point{0.0f};
        // A drag of the carousel: pressed at `from`, moved a step a frame to `to`, held still,
        // released.
        bool dragging = false;
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        glm::vec2 at{0.0f};
        int holdFrames = 0;
        float lastContentX = 0.0f;
    };
    ShopVisit shopVisit;
    // How far the look at the records has come; done for the whole run once it is.
    enum class RecordsLook
    {
        OpenMenu,
        PressCrown,
        Look,
        Close,
        CloseMenu,
        Done
    };
    RecordsLook recordsLook = RecordsLook::OpenMenu;
    int recordsFrames = 0;        // since the look began
    int recordsLookedFrames = 0;  // at the panel, once it has faded in
    // How far turning the patterns on has come; done for the whole run once it is.
    enum class PatternsStep
    {
        OpenMenu,
        PressSwitch,
        CloseMenu,
        Done
    };
    PatternsStep patternsStep = PatternsStep::OpenMenu;
    int patternsFrames = 0;  // since the first step
    int patternsWait = 0;    // frames before the next tap
    // The cheapest skin not owned at the last look into the shop, kept from scene to scene; 0
    // before the first look and after a purchase.
    int cheapestLeft = 0;
    bool paused = false;
    bool pressed = false;
    int taps = 0;
    int sceneLoads = -1;
    Handle<GameObject> shotInFlight;
    bool waitingForShot = false;
    int waitFrames = 0;
    bool adPressed = false;
    glm::vec2 adPressPoint{0.0f};
    bool nextLevelPressed = false;
    glm::vec2 nextLevelPoint{0.0f};
    int levelCompleteFrames = 0;
    bool offerPressed = false;
    glm::vec2 offerPoint{0.0f};
    int missLevel = 0;  // the level the misses below were fired in
    int missesFired = 0;
    bool menuPressed = false;
    glm::vec2 menuPoint{0.0f};
    int menuFrames = 0;
};

}  // namespace spinshot
