// One picture, or one clip of pictures, that the command line asked a windowed run to take:
// `--screenshot-at WHEN:FILE` and `--clip-frames WHEN:COUNT:FOLDER`. WHEN is a frame number
// (900: after the run's 900th frame) or a moment of the game with an optional count and offset
// in frames (hit3+6: six frames after the third hit; fail: the frame of the first failed shot).
#pragma once

#include "tools/capture/GameMoments.h"

#include <filesystem>
#include <optional>
#include <string>

namespace spinshot {

struct ScreenshotRequest
{
    static constexpr int kMaxClipPictures = 10000;

    std::optional<Moment> moment;  // none: `frames` is the frame number
    int occurrence = 1;            // which coming of the moment, from 1
    long long frames = 1;          // after the moment, or the frame number from 1
    std::filesystem::path file;    // the picture, or the clip's folder
    int clipPictures = 0;          // 0 for a single picture

    // `WHEN:FILE`; the error says what was expected.
    static std::optional<ScreenshotRequest> ParseScreenshot(const std::string& text,
                                                            std::string& error);
    // `WHEN:COUNT:FOLDER`, COUNT from 1 to kMaxClipPictures.
    static std::optional<ScreenshotRequest> ParseClip(const std::string& text, std::string& error);
    // The WHEN part as written.
    std::string When() const;
};

}  // namespace spinshot
