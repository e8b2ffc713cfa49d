// The pictures a run was asked for come at their frames and moments: a picture at twice the
// screen's size, a clip's pictures one every second frame at its size and numbered for a video
// tool; the bot holds still between a moment and its picture, and plays on after it; what a run
// did not reach is reported.
#include "tools/capture/ScreenshotPlan.h"

#include "engine/device/RecordingScreenCapture.h"
#include "engine/time/Time.h"
#include "game/gameflow/SecondChance.h"
#include "tests/tools/capture/CaptureFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace spinshot {
namespace {

ScreenshotRequest Shot(const std::string& text)
{
    std::string error;
    std::optional<ScreenshotRequest> request = ScreenshotRequest::ParseScreenshot(text, error);
    EXPECT_TRUE(request) << text << ": " << error;
    return request.value_or(ScreenshotRequest{});
}

ScreenshotRequest Clip(const std::string& text)
{
    std::string error;
    std::optional<ScreenshotRequest> request = ScreenshotRequest::ParseClip(text, error);
    EXPECT_TRUE(request) << text << ": " << error;
    return request.value_or(ScreenshotRequest{});
}

class ScreenshotPlanTest : public test::CaptureFixture
{
protected:
    // Steps frames with the plan, `frames` at most or until it is done; each capture's frame,
    // by file.
    std::map<std::string, long long> Run(ScreenshotPlan& plan, int frames)
    {
        std::map<std::string, long long> taken;
        std::size_t seen = 0;
        for (int i = 0; i < frames && !plan.Done(); ++i) {
            Step();
            Result<bool> written = plan.AfterFrame();
            EXPECT_TRUE(written.Ok()) << written.Error();
            for (; seen < capture.Requests().size(); ++seen)
                taken[capture.Requests()[seen].file.string()] = Time::FrameCount();
        }
        return taken;
    }

    RecordingScreenCapture capture{world};
};

TEST_F(ScreenshotPlanTest, PicturesAndClipsComeAtTheirFrames)
{
    Open(GameScene::kSceneName);
    ScreenshotPlan plan(world, {Shot("5:a.png"), Clip("10:3:clip")}, &*bot);
    std::map<std::string, long long> taken = Run(plan, 100);
    std::map<std::string, long long> expected{{"a.png", 5},
                                              {"clip/frame-00000.png", 10},
                                              {"clip/frame-00001.png", 12},
                                              {"clip/frame-00002.png", 14}};
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(plan.Done());
    EXPECT_EQ(Time::FrameCount(), 14) << "done at the last picture";
    ASSERT_EQ(capture.Requests().size(), 4u);
    EXPECT_EQ(capture.Requests()[0].scale, ScreenshotPlan::kPictureScale);
    EXPECT_EQ(capture.Requests()[1].scale, 1) << "a clip's pictures are at the screen's size";
    EXPECT_TRUE(plan.Missed().empty());
}

// Without the hold the bot would press Restart at once (no video is ready), and the picture
// would show the reloaded level instead of the offer.
TEST_F(ScreenshotPlanTest, APictureAfterAFailShowsTheOfferAndTheBotPlaysOnAfterIt)
{
    AutoPlayerSettings settings;
    settings.missesPerLevel = 1;
    Open(GameScene::kSceneName, settings);
    ScreenshotPlan plan(world, {Shot("fail+40:fail.png")}, &*bot);
    long long failFrame = 0;
    int taps = 0;
    int loads = world.SceneLoadCount();
    for (int frame = 0; frame < 60 * 60 && capture.Requests().empty(); ++frame) {
        Step();
        ASSERT_TRUE(plan.AfterFrame().Ok());
        if (failFrame == 0 && SecondChance::Instance().IsOffering()) {
            failFrame = Time::FrameCount();
            taps = bot->Taps();
        }
        if (failFrame != 0) {
            ASSERT_EQ(bot->Taps(), taps) << "the bot fired while the picture waited";
        }
    }
    ASSERT_NE(failFrame, 0) << "no shot failed";
    ASSERT_EQ(capture.Requests().size(), 1u);
    EXPECT_EQ(Time::FrameCount(), failFrame + 40);
    EXPECT_TRUE(SecondChance::Instance().IsOffering()) << "the offer was answered before";
    EXPECT_EQ(world.SceneLoadCount(), loads);

    int frames = 0;
    for (; frames < 30 && world.SceneLoadCount() == loads; ++frames) {
        Step();
        ASSERT_TRUE(plan.AfterFrame().Ok());
    }
    EXPECT_EQ(world.SceneLoadCount(), loads + 1) << "the bot did not press Restart after it";
}

TEST_F(ScreenshotPlanTest, WhatTheRunDidNotReachIsSaidOneLineARequest)
{
    Open(GameScene::kSceneName);
    ScreenshotPlan plan(
        world, {Shot("complete2+6:done.png"), Shot("900:late.png"), Clip("5:3:clip")}, &*bot);
    Run(plan, 8);
    std::vector<std::string> expected{
        "--screenshot-at complete2+6:done.png: not written: the run ended after 8 frames, when "
        "'complete' had come 0 times",
        "--screenshot-at 900:late.png: not written: the run ended after 8 frames",
        "--clip-frames 5:3:clip: not written: the run ended after 8 frames, with 2 of the "
        "clip's pictures"};
    EXPECT_EQ(plan.Missed(), expected);
    EXPECT_FALSE(plan.Done());
}

TEST_F(ScreenshotPlanTest, WithoutAScreenCaptureThePictureFailsNamingTheFile)
{
    Open(GameScene::kSceneName);
    world.SetService<ScreenCapture>(nullptr);
    ScreenshotPlan plan(world, {Shot("1:a.png")}, nullptr);
    Step();
    Result<bool> written = plan.AfterFrame();
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), "cannot write a.png: the run has no screen capture");
}

}  // namespace
}  // namespace spinshot
