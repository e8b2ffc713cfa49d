// The spinshot command line: what the player or a test asked for. Main parses it first.
#pragma once

#include "tools/capture/ScreenshotRequest.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spinshot {

struct CommandLine
{
    bool headless = false;
    // The window on the headless run's fixed 1/60 s clock, unpaced, with the ads on the frame
    // clock, no sound and no mouse or touch from the window: the same seed, data and frame give
    // the same picture every time.
    bool fixedStep = false;
    long long frames = 0;  // 0: run until quit
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string contentDir;
    bool autoplay = false;
    int levels = 0;         // with autoplay: level completions to play, 0 for no limit
    bool shop = false;      // with autoplay: buy and select a skin at the start of each level
    bool records = false;   // with autoplay: look at the Records panel before the first shot
    bool patterns = false;  // with autoplay: turn the paint patterns on before the first shot
    int botMisses = 0;      // with autoplay: shots per level failed on purpose
    bool monkey = false;    // with autoplay: the careless bot instead of the careful one
    bool stats = false;
    int windowWidth = 540;  // window coordinates; portrait by default
    int windowHeight = 960;
    std::string screenshot;  // PNG written after the run's frames; needs the window
    // --screenshot-at and --clip-frames, in the order given; need the window.
    std::vector<ScreenshotRequest> captures;
    std::optional<float> adFillRate;      // overrides content/ads.json: share of requests filled
    std::optional<float> adDelaySeconds;  // overrides content/ads.json: real time to load an ad
    std::string language;  // "ru" or "en" instead of the system's; empty: the system's
    bool showFps = false;  // the frame time and rate in the top-left corner

    // Parses argv. On --help or a bad value it prints and sets exitCode (0 for help, 2 for a
    // bad value); the caller exits with it.
    static CommandLine Parse(int argc, char** argv, std::optional<int>& exitCode);
};

}  // namespace spinshot
