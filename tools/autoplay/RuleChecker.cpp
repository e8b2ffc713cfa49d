#include "tools/autoplay/RuleChecker.h"

#include <fmt/format.h>

namespace spinshot {

std::string RuleBreach::Line() const
{
    return fmt::format("rule broken at level {}, frame {}: {}", level, frame, rule);
}

const std::optional<RuleBreach>& RuleChecker::Check(const PlayFrame& frame)
{
    if (breach)
        return breach;
    bool newScene = frame.sceneLoad != sceneLoad;
    if (newScene) {
        sceneLoad = frame.sceneLoad;
        sceneLevel = frame.end.level;
        last = LevelState{};
        levelRises = 0;
        stageSetUp = false;
        stageDone = false;
    }
    // The panel shows in the same call that raises and saves the level.
    bool completedNow = frame.inLevel && frame.end.levelComplete && !last.levelComplete;
    std::string problem = frame.inLevel ? LevelProblem(frame, newScene) : std::string();
    if (problem.empty())
        problem = SavedLevelProblem(frame, completedNow);
    if (problem.empty() && frame.inLevel && frame.shotsFired > 0)
        problem = ShotProblem(frame);
    if (!problem.empty())
        breach = RuleBreach{problem, frame.inLevel ? sceneLevel : frame.savedLevel, frame.frame};
    last = frame.end;
    return breach;
}

std::string RuleChecker::SavedLevelProblem(const PlayFrame& frame, bool completedNow)
{
    if (!savedLevel) {
        if (frame.inLevel)
            savedLevel = frame.savedLevel;
        return {};
    }
    int was = *savedLevel;
    int now = frame.savedLevel;
    if (now == was) {
        if (completedNow)
            return fmt::format("the level was complete, but the saved Level stayed at {}", was);
        return {};
    }
    savedLevel = now;
    if (now < was)
        return fmt::format("the saved Level fell from {} to {}", was, now);
    if (!completedNow)
        return fmt::format("the saved Level rose from {} to {} with no level completed", was, now);
    if (now != was + 1)
        return fmt::format("the saved Level rose from {} to {} at one completed level", was, now);
    return {};
}

std::string RuleChecker::LevelProblem(const PlayFrame& frame, bool newScene)
{
    const LevelState& now = frame.end;
    if (now.remainingTiers < 0)
        return fmt::format("remainingTiers fell below 0, to {}", now.remainingTiers);
    if (!newScene && now.level != last.level) {
        if (now.level < last.level)
            return fmt::format("the level played fell from {} to {} within a scene", last.level,
                               now.level);
        levelRises += now.level - last.level;
        if (levelRises > 1)
            return "the level was completed more than once in one scene";
    }
    if (now.remainingTiers > 0) {
        stageSetUp = true;
        stageDone = false;
    } else if (stageSetUp) {
        stageDone = true;
    }
    // A shot in flight as the offer opens, or as its stage or level is done, is spent: it
    // neither counts nor fails.
    if (stageDone && now.tierHits > 0)
        return "a hit counted after the stage was complete";
    bool offerOpened = now.offerOpen && !last.offerOpen;
    if (now.offerOpen && now.levelComplete)
        return last.offerOpen && !last.levelComplete
                   ? "the level completed while the second-chance offer was open"
                   : "an offer opened after the level was complete";
    if (offerOpened && stageDone)
        return "an offer opened after the stage was complete";
    if (!newScene && last.offerOpen && now.offerOpen &&
        (now.tierHits > last.tierHits || now.remainingTiers < last.remainingTiers))
        return "a hit counted while the second-chance offer was open";
    return {};
}

std::string RuleChecker::ShotProblem(const PlayFrame& frame) const
{
    // A condition that held both once the fixed steps were done and at the frame's end held
    // when the shot left; one that began later in the frame (an ad shown from Update) did not.
    const LevelState& before = frame.beforeShots;
    const LevelState& end = frame.end;
    if (before.offerOpen && end.offerOpen)
        return "a shot left while the second-chance offer was open";
    if (before.levelComplete && end.levelComplete)
        return "a shot left after the level was complete";
    // From the clear of a stage's last tier until the next stage is set up.
    if (stageSetUp && before.remainingTiers <= 0 && end.remainingTiers <= 0)
        return "a shot left after the stage was complete, before the next tower had risen";
    if (before.tankDriving && end.tankDriving)
        return "a shot left while the tank was driving";
    if (before.towerRising && end.towerRising)
        return "a shot left while the tower was rising";
    if (before.covered && end.covered)
        return "a shot left while the shop or an ad covered the play";
    if (before.paused && end.paused)
        return "a shot left while the game was paused";
    return {};
}

}  // namespace spinshot
