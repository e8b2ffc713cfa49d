// The pictures a run was asked to take at frames or at moments of the game (`--screenshot-at`,
// `--clip-frames`): after each frame it has the world's screen capture write those that are due.
// A picture goes at twice the screen's size, as --screenshot does; a clip's pictures, one every
// second frame (30 a second of game time), at the screen's size, as FOLDER/frame-00000.png on.
// While a picture waits for its frame after its moment has come, the bot is paused (it goes on
// watching), so that the picture shows that moment and not the bot's next press; clips show the
// play as it goes.
#pragma once

#include "engine/core/Result.h"
#include "tools/capture/GameMoments.h"
#include "tools/capture/ScreenshotRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace spinshot {

class AutoPlayer;
class World;

class ScreenshotPlan
{
public:
    static constexpr int kPictureScale = 2;
    static constexpr int kClipFrameStep = 2;

    // Make it before the first frame: the moments are watched from then on. The bot may be
    // null.
    ScreenshotPlan(World& world, std::vector<ScreenshotRequest> requests, AutoPlayer* bot);
    ScreenshotPlan(const ScreenshotPlan&) = delete;
    ScreenshotPlan& operator=(const ScreenshotPlan&) = delete;

    // After each frame: writes the pictures now due. A picture that cannot be written, or a
    // world with no screen capture, fails with a one-line reason naming the file.
    [[nodiscard]] Result<bool> AfterFrame();
    // Every picture asked for has been written.
    bool Done() const;
    // One line for each request not written in full, saying how far the run came.
    std::vector<std::string> Missed() const;

private:
    struct Pending
    {
        ScreenshotRequest request;
        std::optional<long long> due;  // the frame of the next picture, once known
        int taken = 0;
    };

    [[nodiscard]] Result<bool> Take(Pending& pending);

    World* world;
    AutoPlayer* bot;
    bool holding = false;                // the bot is paused for a picture
    std::optional<GameMoments> moments;  // only when a request names a moment
    std::vector<Pending> pending;
};

}  // namespace spinshot
