#include "app/WindowIcon.h"

#include "engine/platform/PngFile.h"

#include <cstddef>
#include <span>

namespace spinshot {

// Written by CMake from packaging/icons (cmake/EmbedFile.cmake).
extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

Result<RgbaImage> WindowIcon::Image()
{
    return PngFile::Decode(
        std::as_bytes(std::span<const unsigned char>(kWindowIconPng, kWindowIconPngSize)),
        "the window icon");
}

}  // namespace spinshot
