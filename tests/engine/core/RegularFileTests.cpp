// RegularFile: only a regular file opens; a folder, a named pipe, a device, a socket, or a link
// when links are refused, is named in the error without waiting, and nothing is made or
// changed through a link. Reads stop at their limit.
#include "engine/core/RegularFile.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

class RegularFileTest : public testing::Test
{
protected:
    // Opening a pipe that blocked would hang the run: the test dies instead.
    void SetUp() override { alarm(20); }
    void TearDown() override { alarm(0); }

    fs::path At(const char* name) const { return directory.Path() / name; }

    TempDirectory directory;
};

void MakeFile(const fs::path& file, const fs::path&)
{
    TempDirectory::Write(file, "theirs");
}
void MakeFolder(const fs::path& file, const fs::path&)
{
    fs::create_directory(file);
}
void MakePipe(const fs::path& file, const fs::path&)
{
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
}
void MakeSocket(const fs::path& file, const fs::path&)
{
    int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(file.string().size(), sizeof address.sun_path);
    file.string().copy(address.sun_path, file.string().size());
    ASSERT_EQ(bind(socketDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(socketDescriptor);
}
void LinkTo(void (*make)(const fs::path&, const fs::path&), const fs::path& file,
            const fs::path& outside)
{
    if (make != nullptr)
        make(outside, outside);
    fs::create_symlink(outside, file);
}

// What a case puts in the file's place (`file`), and where a link of it points (`outside`).
struct PlaceCase
{
    const char* name;
    std::function<void(const fs::path& file, const fs::path& outside)> make;
    int flags;
    FileLinks links;
    const char* refusal;  // nullptr: it opens
};

class RegularFilePlace : public RegularFileTest, public testing::WithParamInterface<PlaceCase>
{};

TEST_P(RegularFilePlace, OpensOnlyARegularFileAndNamesWhatElseIsThere)
{
    const PlaceCase& c = GetParam();
    fs::path file = At("settings.json");
    fs::path outside = At("outside");
    ASSERT_NO_FATAL_FAILURE(c.make(file, outside));
    fs::file_type outsideBefore = fs::symlink_status(outside).type();

    Result<RegularFile> opened = RegularFile::Open(file, c.flags, c.links);

    if (c.refusal == nullptr) {
        ASSERT_TRUE(opened.Ok()) << opened.Error();
        EXPECT_GE(opened.Value().Descriptor(), 0);
        return;
    }
    ASSERT_FALSE(opened.Ok());
    EXPECT_THAT(opened.Error(), StartsWith(file.string() + ": "));
    EXPECT_THAT(opened.Error(), HasSubstr(c.refusal));
    EXPECT_EQ(fs::symlink_status(outside).type(), outsideBefore)
        << "nothing is made or replaced through a link";
    if (outsideBefore == fs::file_type::regular) {
        EXPECT_EQ(TempDirectory::Read(outside), "theirs");
    }
}

constexpr int kCreate = O_WRONLY | O_CREAT | O_APPEND;

INSTANTIATE_TEST_SUITE_P(
    Places, RegularFilePlace,
    testing::Values(
        PlaceCase{"File", MakeFile, O_RDONLY, FileLinks::Follow, nullptr},
        PlaceCase{"Nothing", [](const fs::path&, const fs::path&) {}, kCreate, FileLinks::Refuse,
                  nullptr},
        PlaceCase{"FollowedLinkToAFile",
                  [](const fs::path& f, const fs::path& o) { LinkTo(MakeFile, f, o); }, O_RDONLY,
                  FileLinks::Follow, nullptr},
        PlaceCase{"RefusedLinkToAFile",
                  [](const fs::path& f, const fs::path& o) { LinkTo(MakeFile, f, o); }, kCreate,
                  FileLinks::Refuse, "is a symbolic link"},
        PlaceCase{"RefusedLinkToNothing",
                  [](const fs::path& f, const fs::path& o) { LinkTo(nullptr, f, o); }, kCreate,
                  FileLinks::Refuse, "is a symbolic link"},
        PlaceCase{"Folder", MakeFolder, O_RDONLY, FileLinks::Follow, "is a directory"},
        PlaceCase{"FolderToWrite", MakeFolder, kCreate, FileLinks::Refuse, "is a directory"},
        PlaceCase{"LinkToAFolder",
                  [](const fs::path& f, const fs::path& o) { LinkTo(MakeFolder, f, o); }, O_RDONLY,
                  FileLinks::Follow, "is a directory"},
        PlaceCase{"PipeToRead", MakePipe, O_RDONLY, FileLinks::Follow, "is a named pipe"},
        PlaceCase{"PipeToWrite", MakePipe, kCreate, FileLinks::Refuse, "is a named pipe"},
        PlaceCase{"PipeToReadAndWrite", MakePipe, O_RDWR | O_CREAT, FileLinks::Refuse,
                  "is a named pipe"},
        PlaceCase{"LinkToAPipe",
                  [](const fs::path& f, const fs::path& o) { LinkTo(MakePipe, f, o); }, O_RDONLY,
                  FileLinks::Follow, "is a named pipe"},
        PlaceCase{"LinkToADevice",
                  [](const fs::path& f, const fs::path&) { fs::create_symlink("/dev/zero", f); },
                  O_RDONLY, FileLinks::Follow, "is a character device"},
        PlaceCase{"Socket", MakeSocket, O_RDONLY, FileLinks::Follow, "is a socket"}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST_F(RegularFileTest, ADeviceIsRefusedByItsOwnName)
{
    Result<RegularFile> opened = RegularFile::Open("/dev/null", O_WRONLY, FileLinks::Follow);
    ASSERT_FALSE(opened.Ok());
    EXPECT_EQ(opened.Error(), "/dev/null: is a character device, not a regular file");
}

TEST_F(RegularFileTest, ExistsTellsAFileFromNothingAndNamesAnythingElse)
{
    TempDirectory::Write(At("file"), "x");
    fs::create_directory(At("folder"));
    fs::create_symlink(At("file"), At("link"));

    Result<bool> file = RegularFile::Exists(At("file"), FileLinks::Refuse);
    Result<bool> nothing = RegularFile::Exists(At("absent"), FileLinks::Follow);
    Result<bool> followed = RegularFile::Exists(At("link"), FileLinks::Follow);
    Result<bool> folder = RegularFile::Exists(At("folder"), FileLinks::Follow);
    Result<bool> refused = RegularFile::Exists(At("link"), FileLinks::Refuse);

    ASSERT_TRUE(file.Ok() && nothing.Ok() && followed.Ok());
    EXPECT_TRUE(file.Value());
    EXPECT_FALSE(nothing.Value());
    EXPECT_TRUE(followed.Value());
    ASSERT_FALSE(folder.Ok());
    EXPECT_THAT(folder.Error(), HasSubstr("is a directory"));
    ASSERT_FALSE(refused.Ok());
    EXPECT_THAT(refused.Error(), HasSubstr("is a symbolic link"));
}

TEST_F(RegularFileTest, ReadsUpToItsLimitAndRefusesOneByteMore)
{
    TempDirectory::Write(At("ten"), "0123456789");

    Result<RegularFile> atLimit = RegularFile::Open(At("ten"), O_RDONLY, FileLinks::Follow);
    ASSERT_TRUE(atLimit.Ok()) << atLimit.Error();
    Result<std::string> whole = atLimit.Value().ReadAll(10);
    ASSERT_TRUE(whole.Ok()) << whole.Error();
    EXPECT_EQ(whole.Value(), "0123456789");

    Result<RegularFile> overLimit = RegularFile::Open(At("ten"), O_RDONLY, FileLinks::Follow);
    ASSERT_TRUE(overLimit.Ok()) << overLimit.Error();
    Result<std::string> refused = overLimit.Value().ReadAll(9);
    ASSERT_FALSE(refused.Ok());
    EXPECT_EQ(refused.Error(),
              At("ten").string() + ": is larger than 9 bytes, the most it may hold");
}

TEST_F(RegularFileTest, AppendsEveryByteAndClosesOnce)
{
    TempDirectory::Write(At("log"), "first\n");
    Result<RegularFile> opened = RegularFile::Open(At("log"), kCreate, FileLinks::Refuse);
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    ASSERT_TRUE(opened.Value().WriteAll("second\n").Ok());
    ASSERT_TRUE(opened.Value().Sync().Ok());
    ASSERT_TRUE(opened.Value().Close().Ok());
    EXPECT_EQ(opened.Value().Descriptor(), -1);
    EXPECT_EQ(TempDirectory::Read(At("log")), "first\nsecond\n");
}

// Emptying the file before it is checked is what wrote through links before: never allowed.
TEST_F(RegularFileTest, TruncatingOnOpenIsAProgrammerMistake)
{
    TempDirectory::Write(At("outside"), "theirs");
    fs::create_symlink(At("outside"), At("link"));
    EXPECT_DEBUG_DEATH(
        { (void)RegularFile::Open(At("link"), O_WRONLY | O_TRUNC, FileLinks::Refuse); }, "O_TRUNC");
    EXPECT_EQ(TempDirectory::Read(At("outside")), "theirs");
}

}  // namespace
}  // namespace spinshot
