#include "engine/platform/PngFile.h"

#include "engine/core/RegularFile.h"

#include <fmt/format.h>

// Static, so that another library writing PNGs with stb links beside this one.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace spinshot {

namespace {

void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// A name beside the file, hidden and unique to this process, so that a half-written picture
// never stands under the file's own name.
std::filesystem::path PartName(const std::filesystem::path& file)
{
    static std::atomic<unsigned> counter{0};
    std::string name =
        fmt::format(".{}.part-{}-{}", file.filename().string(), getpid(), counter.fetch_add(1));
    return file.has_parent_path() ? file.parent_path() / name : std::filesystem::path(name);
}

// Writes, syncs and closes the part file; any failure there is the file's failure.
Result<bool> Fill(RegularFile& part, const std::string& bytes)
{
    Result<bool> written = part.WriteAll(bytes);
    if (!written.Ok())
        return written;
    Result<bool> synced = part.Sync();
    if (!synced.Ok())
        return synced;
    return part.Close();
}

}  // namespace

Result<bool> PngFile::Write(const RgbaImage& image, const std::filesystem::path& file)
{
    auto fail = [&file](const std::string& why) {
        return Result<bool>::Failure(fmt::format("cannot write {}: {}", file.string(), why));
    };
    std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected)
        return fail(fmt::format("the image is {}x{} with {} bytes", image.width, image.height,
                                image.pixels.size()));
    std::string bytes;
    if (stbi_write_png_to_func(AppendBytes, &bytes, image.width, image.height, 4,
                               image.pixels.data(), image.width * 4) == 0)
        return fail("the picture could not be encoded");

    // The picture replaces the file by a rename, which would also replace a device or a pipe
    // standing under that name (such as /dev/full): only a regular file is replaced.
    Result<bool> there = RegularFile::Exists(file, FileLinks::Follow);
    if (!there.Ok())
        return Result<bool>::Failure("cannot write " + there.Error());

    std::filesystem::path partName = PartName(file);
    Result<RegularFile> part =
        RegularFile::Open(partName, O_WRONLY | O_CREAT | O_EXCL, FileLinks::Refuse, 0666);
    if (!part.Ok())
        return fail(part.Error());
    Result<bool> filled = Fill(part.Value(), bytes);
    std::error_code error;
    if (filled.Ok())
        std::filesystem::rename(partName, file, error);
    if (!filled.Ok() || error) {
        std::error_code ignored;
        std::filesystem::remove(partName, ignored);
        return fail(filled.Ok() ? error.message() : filled.Error());
    }
    return true;
}

Result<RgbaImage> PngFile::Decode(std::span<const std::byte> png, std::string_view name)
{
    if (png.size() > static_cast<std::size_t>(INT_MAX))
        return Result<RgbaImage>::Failure(fmt::format("cannot read {}: too large", name));
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()),
                              static_cast<int>(png.size()), &width, &height, &channels, 4);
    if (pixels == nullptr)
        return Result<RgbaImage>::Failure(
            fmt::format("cannot read {}: {}", name, stbi_failure_reason()));
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace spinshot
