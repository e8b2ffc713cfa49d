/*
 * Holds the requested pictures as a list of pending entries and moves each from unknown, to due at
 * a frame, to taken. AfterFrame drives this once a frame, using counts that GameMoments updates
 * during the Render phase, and Take writes the files. The same pass decides whether the bot must
 * stand still. Done and Missed read the entries' progress without changing it.
 */
#include "tools/capture/ScreenshotPlan.h"

#include "engine/core/World.h"
#include "engine/device/ScreenCapture.h"
#include "engine/time/Time.h"
#include "tools/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>

namespace spinshot {

ScreenshotPlan::ScreenshotPlan(World& world, std::vector<ScreenshotRequest> requests,
                               AutoPlayer* bot)
    : world(&world), bot(bot)
{
    bool anyMoment = std::any_of(requests.begin(), requests.end(),
                                 [](const ScreenshotRequest& request) { return request.moment; });
    // Building it registers the frame hook, so runs that ask only for frame numbers do without
    // one. Elsewhere moments is dereferenced only for a request that has a moment.
    if (anyMoment)
        moments.emplace(world);
    for (ScreenshotRequest& request : requests)
        pending.push_back({std::move(request), std::nullopt, 0});
}

Result<bool> ScreenshotPlan::AfterFrame()
{
    long long frame = Time::FrameCount();
    bool hold = false;
    for (Pending& entry : pending) {
        const ScreenshotRequest& request = entry.request;
        // A single picture has clipPictures 0 but still needs one file.
        int wanted = std::max(request.clipPictures, 1);
        if (entry.taken == wanted)
            continue;
        if (!entry.due) {
            if (!request.moment)
                entry.due = request.frames;
            else if (moments->Count(*request.moment) >= request.occurrence)
                entry.due = frame + request.frames;
        }
        // Follows the step above so that a moment with no offset is pictured in the very frame it
        // is counted.
        if (entry.due && *entry.due <= frame) {
            Result<bool> written = Take(entry);
            if (!written.Ok())
                return written;
        }
        // Looked at after Take, so the hold ends in the same call that writes the picture.
        // Requests by frame number and clips never hold the bot.
        bool waiting = entry.due && entry.taken < wanted;
        if (waiting && request.moment && request.clipPictures == 0)
            hold = true;
    }
    // The bot is told only when the state changes; one hold covers all the pictures waiting at
    // once.
    if (bot != nullptr && hold != holding)
        bot->SetPaused(hold);
    holding = hold;
    return true;
}

Result<bool> ScreenshotPlan::Take(Pending& entry)
{
    const ScreenshotRequest& request = entry.request;
    bool clip = request.clipPictures > 0;
    // Numbered by the pictures already taken, so the first is frame-00000.png.
    std::filesystem::path file =
        clip ? request.file / fmt::format("frame-{:05d}.png", entry.taken) : request.file;
    ScreenCapture* capture = world->Service<ScreenCapture>();
    if (capture == nullptr)
        return Result<bool>::Failure(
            fmt::format("cannot write {}: the run has no screen capture", file.string()));
    Result<bool> written = capture->Capture(file, clip ? 1 : kPictureScale);
    if (!written.Ok())
        return written;
    // Reached only after a successful write, so a failed picture keeps its number and due frame. A
    // clip due at 100 goes on at 102 and 104.
    ++entry.taken;
    *entry.due += kClipFrameStep;
    return true;
}

bool ScreenshotPlan::Done() const
{
    return std::all_of(pending.begin(), pending.end(), [](const Pending& entry) {
        return entry.taken == std::max(entry.request.clipPictures, 1);
    });
}

std::vector<std::string> ScreenshotPlan::Missed() const
{
    std::vector<std::string> lines;
    long long frames = Time::FrameCount();
    for (const Pending& entry : pending) {
        const ScreenshotRequest& request = entry.request;
        int wanted = std::max(request.clipPictures, 1);
        if (entry.taken == wanted)
            continue;
        std::string asked =
            request.clipPictures == 0
                ? fmt::format("--screenshot-at {}:{}", request.When(), request.file.string())
                : fmt::format("--clip-frames {}:{}:{}", request.When(), request.clipPictures,
                              request.file.string());
        std::string reached = fmt::format("the run ended after {} frames", frames);
        // A clip under way reports its progress; a moment not reached reports its count; a request
        // still waiting for its frame gets only the run's length.
        if (request.clipPictures > 0 && entry.taken > 0)
            reached += fmt::format(", with {} of the clip's pictures", entry.taken);
        else if (request.moment && !entry.due)
            reached +=
                fmt::format(", when '{}' had come {} times", GameMoments::Name(*request.moment),
                            moments->Count(*request.moment));
        lines.push_back(asked + ": not written: " + reached);
    }
    return lines;
}

}  // namespace spinshot
