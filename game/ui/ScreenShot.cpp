#include "game/ui/ScreenShot.h"

#include "engine/core/Log.h"
#include "engine/device/ScreenCapture.h"
#include "engine/input/KeyboardInput.h"

#include <system_error>

namespace spinshot {

namespace {

bool FileExists(const std::filesystem::path& file)
{
    // An unreadable folder counts as free: the capture then reports why it cannot write.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

std::string ScreenShot::FileName(int counter)
{
    return "screenshot" + std::to_string(counter) + ".png";
}

void ScreenShot::Update()
{
    const KeyboardInput* keys = KeyboardInput::Current();
    if (keys != nullptr && keys->GetKeyDown(Key::Space))
        TakeShot();
}

void ScreenShot::TakeShot()
{
    // The counter advances whatever becomes of the capture.
    if (folder.empty()) {
        if (!warnedNoFolder)
            Log::Warning("ScreenShot: this run has no data folder, so screenshots are not saved");
        warnedNoFolder = true;
        ++shotCounter;
        return;
    }
    while (FileExists(folder / FileName(shotCounter)))
        ++shotCounter;
    std::filesystem::path file = folder / FileName(shotCounter);
    ++shotCounter;

    ScreenCapture* capture = ScreenCapture::Current();
    if (capture == nullptr) {
        if (!warnedNoCapture)
            Log::Warning("ScreenShot: this run has no screen capture; {} is not saved",
                         file.string());
        warnedNoCapture = true;
        return;
    }
    Result<bool> written = capture->Capture(file, kScale);
    if (!written.Ok())
        Log::Error("ScreenShot: {}", written.Error());
    else if (written.Value())
        Log::Info("ScreenShot: saved {}", file.string());
    else
        Log::Info("ScreenShot: no screen in this run; {} is not written", file.string());
}

}  // namespace spinshot
