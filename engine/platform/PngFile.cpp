#include "engine/platform/PngFile.h"

#include <fmt/format.h>

// Static, so that another library writing PNGs with stb links beside this one.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstddef>

namespace spinshot {

Result<bool> PngFile::Write(const RgbaImage& image, const std::filesystem::path& file)
{
    std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected)
        return Result<bool>::Failure(
            fmt::format("cannot write {}: the image is {}x{} with {} bytes", file.string(),
                        image.width, image.height, image.pixels.size()));
    if (stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                       image.width * 4) == 0)
        return Result<bool>::Failure(
            fmt::format("cannot write {}: the file could not be created or filled", file.string()));
    return true;
}

}  // namespace spinshot
