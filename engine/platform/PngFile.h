// Writes captured frames as PNG files. The windowed run writes --screenshot with it; tests and
// tools may save any RgbaImage.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

#include <filesystem>

namespace spinshot {

class PngFile
{
public:
    // Writes RGBA8 rows from the top; the error names the file.
    [[nodiscard]] static Result<bool> Write(const RgbaImage& image,
                                            const std::filesystem::path& file);
};

}  // namespace spinshot
