// PngFile: a picture is written whole or not at all. A file that cannot be written in full (a
// full disk, a device such as /dev/full, a folder in its place) is a failure naming it, and
// leaves neither a truncated picture nor a part file behind; an earlier file of that name
// stays as it was.
#include "engine/platform/PngFile.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <csignal>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Noise, so that the picture compresses to about its raw size: far more than a small limit.
RgbaImage Noise(int width, int height)
{
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::mt19937 random(7);
    for (std::uint8_t& byte : image.pixels)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class PngFileTest : public testing::Test
{
protected:
    TempDirectory directory;
    fs::path shot = directory.Path() / "shot.png";
    RgbaImage image = Noise(64, 48);
};

TEST_F(PngFileTest, WritesThePictureWholeUnderItsNameAndNothingElse)
{
    TempDirectory::Write(shot, "an earlier picture");

    Result<bool> written = PngFile::Write(image, shot);

    ASSERT_TRUE(written.Ok()) << written.Error();
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"shot.png"});
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a PNG";
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), pixels));
    stbi_image_free(pixels);
}

// A full disk, without filling one: writes past the process's file size limit fail as a full
// disk's do, part of the way through.
TEST_F(PngFileTest, APictureThatDoesNotFitIsRefusedAndTheEarlierFileStays)
{
    TempDirectory::Write(shot, "an earlier picture");
    RgbaImage large = Noise(256, 256);
    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 16 * 1024;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    Result<bool> written = PngFile::Write(large, shot);

    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_FALSE(written.Ok());
    EXPECT_THAT(written.Error(), StartsWith("cannot write " + shot.string() + ": "));
    EXPECT_THAT(written.Error(), HasSubstr("File too large"));
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"shot.png"}) << "no part file";
    EXPECT_EQ(TempDirectory::Read(shot), "an earlier picture");
}

// A rename over /dev/full would replace the device itself; writing into it fills nothing.
TEST_F(PngFileTest, ADeviceIsNeitherWrittenNorReplaced)
{
    Result<bool> written = PngFile::Write(image, "/dev/full");

    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), "cannot write /dev/full: is a character device, not a regular file");
    struct stat device = {};
    ASSERT_EQ(stat("/dev/full", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
    for (const std::string& name : Names("/dev"))
        EXPECT_FALSE(name.starts_with(".full")) << name;
}

TEST_F(PngFileTest, AFolderInThePicturesPlaceStaysAnEmptyFolder)
{
    fs::create_directory(shot);

    Result<bool> written = PngFile::Write(image, shot);

    ASSERT_FALSE(written.Ok());
    EXPECT_THAT(written.Error(), HasSubstr("is a directory"));
    EXPECT_TRUE(fs::is_directory(shot));
    EXPECT_TRUE(fs::is_empty(shot));
    EXPECT_EQ(Names(directory.Path()), std::vector<std::string>{"shot.png"});
}

TEST_F(PngFileTest, AMissingFolderIsNamedAndNotMade)
{
    fs::path inMissing = directory.Path() / "missing" / "shot.png";

    Result<bool> written = PngFile::Write(image, inMissing);

    ASSERT_FALSE(written.Ok());
    EXPECT_THAT(written.Error(), StartsWith("cannot write " + inMissing.string() + ": "));
    EXPECT_TRUE(fs::is_empty(directory.Path()));
}

TEST_F(PngFileTest, DecodesWhatItWroteAndNamesAPictureItCannotRead)
{
    ASSERT_TRUE(PngFile::Write(image, shot).Ok());
    std::string bytes = TempDirectory::Read(shot);

    Result<RgbaImage> decoded = PngFile::Decode(std::as_bytes(std::span(bytes)), "the shot");
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded.Value().width, 64);
    EXPECT_EQ(decoded.Value().height, 48);
    EXPECT_EQ(decoded.Value().pixels, image.pixels);

    bytes.resize(bytes.size() / 2);
    Result<RgbaImage> cut = PngFile::Decode(std::as_bytes(std::span(bytes)), "the shot");
    ASSERT_FALSE(cut.Ok());
    EXPECT_THAT(cut.Error(), StartsWith("cannot read the shot: "));
}

}  // namespace
}  // namespace spinshot
