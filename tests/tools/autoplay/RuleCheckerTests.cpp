// The rule checker fed by hand: a level played by the rules passes frame after frame, and each
// way of breaking a rule is named, with its level and frame, in the frame it happens.
#include "tools/autoplay/RuleChecker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

constexpr int kLevel = 3;

// One level's frames, fed in order: it starts with the first stage's tower risen and two of its
// tiers left, the saved Level at the level played. Each helper changes the next frame.
struct LevelFrames
{
    LevelFrames()
    {
        next.sceneLoad = 1;
        next.inLevel = true;
        next.savedLevel = kLevel;
        next.end.level = kLevel;
        next.end.remainingTiers = 2;
        next.beforeShots = next.end;
    }

    // Feeds `next` as it stands. The frame after it starts where this one ended, with no shot.
    const std::optional<RuleBreach>& Feed()
    {
        ++next.frame;
        const std::optional<RuleBreach>& breach = checker.Check(next);
        next.beforeShots = next.end;
        next.shotsFired = 0;
        return breach;
    }
    // Frames that must keep every rule.
    void Play(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            if (const std::optional<RuleBreach>& breach = Feed())
                ADD_FAILURE() << breach->Line();
    }
    void Shoot() { next.shotsFired = 1; }
    // The stage's last tier is cleared: the tank drives to the next stage.
    void ClearStage()
    {
        next.end.remainingTiers = 0;
        next.end.tierHits = 0;
        next.end.tankDriving = true;
    }
    // The next stage is set up where the tank stopped; its tower rises.
    void SetUpStage()
    {
        next.end.tankDriving = false;
        next.end.remainingTiers = 2;
        next.end.towerRising = true;
    }
    // The last stage's last tier: the level is saved one up and its panel shows.
    void CompleteLevel()
    {
        next.end.remainingTiers = 0;
        next.end.tierHits = 0;
        next.end.level = kLevel + 1;
        next.savedLevel = kLevel + 1;
        next.end.levelComplete = true;
    }
    // The scene loads again ("next level" after a completion, a restart after a fail).
    void Reload()
    {
        ++next.sceneLoad;
        next.end = LevelState{};
        next.end.level = next.savedLevel;
        next.end.remainingTiers = 2;
        next.beforeShots = LevelState{};
    }

    RuleChecker checker;
    PlayFrame next;
};

TEST(RuleCheckerTest, ALevelPlayedByTheRulesKeepsThemAll)
{
    LevelFrames level;
    // The menu first, with a stored level the game corrects as its scene loads.
    level.next.inLevel = false;
    level.next.savedLevel = -20;
    level.Play(5);
    level.next.inLevel = true;
    level.next.savedLevel = kLevel;
    level.next.end.towerRising = true;
    level.next.sceneLoad = 2;
    level.Play(30);
    level.next.end.towerRising = false;
    level.Play();
    for (int hit = 0; hit < 2; ++hit) {
        level.Shoot();
        level.Play(10);
        level.next.end.tierHits = 1;
        level.Play();
    }
    // A failed shot: the offer, a continue, and play goes on.
    level.Shoot();
    level.Play(10);
    level.next.end.offerOpen = true;
    level.Play(60);
    level.next.end.offerOpen = false;
    level.next.end.covered = true;  // the video
    level.Play(120);
    level.next.end.covered = false;
    level.Play();
    // An interstitial that comes up in the frame of a shot, after the shot has left.
    level.Shoot();
    level.next.end.covered = true;
    level.Play();
    level.Play(60);
    level.next.end.covered = false;
    level.next.end.remainingTiers = 1;
    level.next.end.tierHits = 0;
    level.Play();
    level.ClearStage();
    level.Play(90);
    level.SetUpStage();
    level.Play(30);
    level.next.end.towerRising = false;
    level.Shoot();
    level.Play(10);
    level.next.end.offerOpen = true;  // a miss at the new stage
    level.Play();
    level.next.end.offerOpen = false;
    level.Play();
    level.CompleteLevel();
    level.Play(40);
    level.Reload();
    level.Play(10);
    // A failed attempt restarts: same level, same saved Level.
    level.Reload();
    level.Play(10);
    EXPECT_FALSE(level.checker.Breach());
}

struct BreachCase
{
    const char* name;
    std::function<void(LevelFrames&)> before;    // played by the rules, before the frame
    std::function<void(LevelFrames&)> breaking;  // how the next frame breaks a rule
    const char* rule;
    int level = kLevel;  // the level the line names: the one the scene plays
};

void PrintTo(const BreachCase& c, std::ostream* out)
{
    *out << c.name;
}

void Nothing(LevelFrames&) {}

class RuleCheckerBreachTest : public testing::TestWithParam<BreachCase>
{};

TEST_P(RuleCheckerBreachTest, NamesTheRuleTheLevelAndTheFrame)
{
    const BreachCase& c = GetParam();
    LevelFrames level;
    level.Play(5);
    c.before(level);
    level.Play(3);
    ASSERT_FALSE(level.checker.Breach());
    c.breaking(level);
    long long frame = level.next.frame + 1;
    const std::optional<RuleBreach>& breach = level.Feed();
    ASSERT_TRUE(breach) << "the frame broke no rule the checker knows";
    EXPECT_EQ(breach->rule, c.rule);
    EXPECT_EQ(breach->level, c.level);
    EXPECT_EQ(breach->frame, frame);
    EXPECT_EQ(breach->Line(), "rule broken at level " + std::to_string(c.level) + ", frame " +
                                  std::to_string(frame) + ": " + c.rule);
    // The first breach stays, whatever comes after it.
    level.next.end = LevelState{};
    level.Feed();
    ASSERT_TRUE(level.checker.Breach());
    EXPECT_EQ(level.checker.Breach()->frame, frame);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuleCheckerBreachTest,
    testing::Values(
        BreachCase{"TiersBelowZero", Nothing,
                   [](LevelFrames& t) { t.next.end.remainingTiers = -1; },
                   "remainingTiers fell below 0, to -1"},
        BreachCase{"LevelCompletedTwice", [](LevelFrames& t) { t.CompleteLevel(); },
                   [](LevelFrames& t) {
                       t.next.end.level = kLevel + 2;
                       t.next.savedLevel = kLevel + 2;
                   },
                   "the level was completed more than once in one scene"},
        BreachCase{"SavedLevelFell", Nothing, [](LevelFrames& t) { t.next.savedLevel = 2; },
                   "the saved Level fell from 3 to 2"},
        BreachCase{"SavedLevelFellAtAReload", [](LevelFrames& t) { t.Reload(); },
                   [](LevelFrames& t) {
                       t.Reload();
                       t.next.savedLevel = 1;
                       t.next.end.level = 1;
                   },
                   "the saved Level fell from 3 to 1", 1},
        BreachCase{"SavedLevelRoseWithoutACompletion", Nothing,
                   [](LevelFrames& t) { t.next.savedLevel = kLevel + 1; },
                   "the saved Level rose from 3 to 4 with no level completed"},
        BreachCase{"SavedLevelRoseByTwo", Nothing,
                   [](LevelFrames& t) {
                       t.CompleteLevel();
                       t.next.savedLevel = kLevel + 2;
                   },
                   "the saved Level rose from 3 to 5 at one completed level"},
        BreachCase{"SavedLevelStayed", Nothing,
                   [](LevelFrames& t) {
                       t.CompleteLevel();
                       t.next.savedLevel = kLevel;
                   },
                   "the level was complete, but the saved Level stayed at 3"},
        BreachCase{"OfferAfterTheLevel", [](LevelFrames& t) { t.CompleteLevel(); },
                   [](LevelFrames& t) { t.next.end.offerOpen = true; },
                   "an offer opened after the level was complete"},
        BreachCase{"LevelCompletedUnderTheOffer",
                   [](LevelFrames& t) { t.next.end.offerOpen = true; },
                   [](LevelFrames& t) { t.CompleteLevel(); },
                   "the level completed while the second-chance offer was open"},
        BreachCase{"OfferAfterTheStage", [](LevelFrames& t) { t.ClearStage(); },
                   [](LevelFrames& t) { t.next.end.offerOpen = true; },
                   "an offer opened after the stage was complete"},
        BreachCase{"HitAfterTheStage", [](LevelFrames& t) { t.ClearStage(); },
                   [](LevelFrames& t) { t.next.end.tierHits = 1; },
                   "a hit counted after the stage was complete"},
        BreachCase{"HitUnderTheOffer", [](LevelFrames& t) { t.next.end.offerOpen = true; },
                   [](LevelFrames& t) { t.next.end.tierHits = 1; },
                   "a hit counted while the second-chance offer was open"},
        BreachCase{"TierClearedUnderTheOffer",
                   [](LevelFrames& t) {
                       t.next.end.tierHits = 2;
                       t.next.end.offerOpen = true;
                   },
                   [](LevelFrames& t) {
                       t.next.end.tierHits = 0;
                       t.next.end.remainingTiers = 1;
                   },
                   "a hit counted while the second-chance offer was open"},
        BreachCase{"ShotUnderTheOffer", [](LevelFrames& t) { t.next.end.offerOpen = true; },
                   [](LevelFrames& t) { t.Shoot(); },
                   "a shot left while the second-chance offer was open"},
        BreachCase{"ShotAfterTheLevel", [](LevelFrames& t) { t.CompleteLevel(); },
                   [](LevelFrames& t) { t.Shoot(); }, "a shot left after the level was complete"},
        BreachCase{"ShotAfterTheStage", [](LevelFrames& t) { t.ClearStage(); },
                   [](LevelFrames& t) { t.Shoot(); },
                   "a shot left after the stage was complete, before the next tower had risen"},
        BreachCase{"ShotWhileTheTankDrives", [](LevelFrames& t) { t.next.end.tankDriving = true; },
                   [](LevelFrames& t) { t.Shoot(); }, "a shot left while the tank was driving"},
        BreachCase{"ShotWhileTheTowerRises",
                   [](LevelFrames& t) {
                       t.ClearStage();
                       t.Play(10);
                       t.SetUpStage();
                   },
                   [](LevelFrames& t) { t.Shoot(); }, "a shot left while the tower was rising"},
        BreachCase{"ShotUnderTheShopOrAnAd", [](LevelFrames& t) { t.next.end.covered = true; },
                   [](LevelFrames& t) { t.Shoot(); },
                   "a shot left while the shop or an ad covered the play"},
        BreachCase{"ShotWhilePaused", [](LevelFrames& t) { t.next.end.paused = true; },
                   [](LevelFrames& t) { t.Shoot(); }, "a shot left while the game was paused"}),
    [](const testing::TestParamInfo<BreachCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spinshot
