// Writes captured frames as PNG files, and reads PNG pictures built into the program. The
// windowed run writes --screenshot with it and decodes its window icon; tests and tools may save
// any RgbaImage.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>

namespace spinshot {

class PngFile
{
public:
    // Writes RGBA8 rows from the top, whole or not at all: into a part file beside it, synced,
    // then renamed over `file`, so that a full disk leaves no cut picture and an earlier file of
    // that name as it was. Only a regular file is replaced (never a device such as /dev/full).
    // The error names the file.
    [[nodiscard]] static Result<bool> Write(const RgbaImage& image,
                                            const std::filesystem::path& file);
    // Decodes a PNG held in memory into RGBA8; the error names the picture by `name`.
    [[nodiscard]] static Result<RgbaImage> Decode(std::span<const std::byte> png,
                                                  std::string_view name);
};

}  // namespace spinshot
