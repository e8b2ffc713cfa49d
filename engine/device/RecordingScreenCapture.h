// The screen capture of headless runs and tests: there is no screen, so it writes nothing and
// remembers each file and scale it was asked for.
#pragma once

#include "engine/device/ScreenCapture.h"

#include <vector>

namespace spinshot {

class World;

struct CaptureRequest
{
    std::filesystem::path file;
    int scale = 1;
};

class RecordingScreenCapture final : public ScreenCapture
{
public:
    // Registers itself as the world's screen capture until destroyed.
    explicit RecordingScreenCapture(World& world);
    ~RecordingScreenCapture() override;
    RecordingScreenCapture(const RecordingScreenCapture&) = delete;
    RecordingScreenCapture& operator=(const RecordingScreenCapture&) = delete;

    // Always false: nothing is written.
    [[nodiscard]] Result<bool> Capture(const std::filesystem::path& file, int scale) override;

    // Requests in the order they came.
    const std::vector<CaptureRequest>& Requests() const { return requests; }

private:
    World* world;
    std::vector<CaptureRequest> requests;
};

}  // namespace spinshot
