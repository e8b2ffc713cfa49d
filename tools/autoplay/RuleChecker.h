// The rules a level keeps whatever the player's hands do, checked frame by frame from plain
// readings of the game: remainingTiers never below 0, one completion a scene, the saved Level
// one up per completed level and never down, no second-chance offer or counted hit once the
// stage or level is done, and no shot while the offer, the level-complete panel, the shop or an
// ad is up, the game is paused, the tank drives or the tower rises. RuleWatcher feeds it the
// readings of a live game; tests feed it frames by hand.
#pragma once

#include <optional>
#include <string>

namespace spinshot {

// What can be read of the level at one moment of a frame.
struct LevelState
{
    int level = 0;  // the level the scene plays and shows; its completion raises it
    int remainingTiers = 0;
    int tierHits = 0;
    bool levelComplete = false;  // the level-complete panel has been shown in this scene
    bool offerOpen = false;      // the second-chance offer is up
    bool tankDriving = false;
    bool towerRising = false;  // a tower that holds the shots back still moves into place
    bool covered = false;      // the shop or a full-screen ad lies over the play
    bool paused = false;       // the pause overlay is up: game time stands still
};

// One frame's readings.
struct PlayFrame
{
    long long frame = 0;
    int sceneLoad = 0;     // a new value starts a new scene
    bool inLevel = false;  // the game scene is loaded; otherwise only savedLevel means anything
    int savedLevel = 0;    // "Level" in the store
    LevelState end;        // at the end of the frame's game code
    // Once the frame's fixed steps were done, before its presses were handed out: where the
    // frame's shots leave from, together with `end`.
    LevelState beforeShots;
    int shotsFired = 0;  // projectiles that left in this frame
};

struct RuleBreach
{
    std::string rule;
    int level = 0;
    long long frame = 0;

    // "rule broken at level 3, frame 1234: <rule>"
    std::string Line() const;
};

class RuleChecker
{
public:
    // Checks a frame against the frames before it, which must have come in order. The first
    // breach is kept: later frames are not checked and get it back.
    const std::optional<RuleBreach>& Check(const PlayFrame& frame);
    const std::optional<RuleBreach>& Breach() const { return breach; }

private:
    // The rule of the saved Level; empty when it holds.
    std::string SavedLevelProblem(const PlayFrame& frame, bool completedNow);
    std::string LevelProblem(const PlayFrame& frame, bool newScene);
    std::string ShotProblem(const PlayFrame& frame) const;

    std::optional<RuleBreach> breach;
    int sceneLoad = -1;
    int sceneLevel = 0;  // the level played in this scene, as it started
    LevelState last;     // the previous frame's end, in this scene
    int levelRises = 0;
    bool stageSetUp = false;  // a stage of this scene has had tiers
    bool stageDone = false;   // its last tier is cleared and the next stage is not set up yet
    // The saved Level as the rules have it, from the run's first frame in the game scene on:
    // a stored value out of range is corrected as that scene loads.
    std::optional<int> savedLevel;
};

}  // namespace spinshot
