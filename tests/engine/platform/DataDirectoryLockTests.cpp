// The data folder's lock: one holder at a time, whether the other would-be holder is in this
// process, a child or a program the holder started, and free again once the holder is gone,
// even after kill -9.
#include "engine/platform/DataDirectoryLock.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

class DataDirectoryLockTest : public testing::Test
{
protected:
    fs::path DataDir() const { return directory.Path() / "data"; }

    // A child process that takes the lock, says so on a pipe and waits to be killed.
    pid_t StartChildHolder()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return -1;
        pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            DataDirectoryLock lock = DataDirectoryLock::Acquire(DataDir());
            char held = lock.Status() == LockStatus::Held ? 'y' : 'n';
            if (write(ends[1], &held, 1) != 1)
                _exit(3);
            pause();
            _exit(0);
        }
        close(ends[1]);
        char held = 'n';
        bool told = child > 0 && read(ends[0], &held, 1) == 1;
        close(ends[0]);
        EXPECT_TRUE(told && held == 'y') << "the child could not take the lock";
        return child;
    }

    static void KillAndReap(pid_t child)
    {
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
    }

    TempDirectory directory;
};

TEST_F(DataDirectoryLockTest, TakesAMissingFolderAndRefusesASecondHolderUntilReleased)
{
    {
        DataDirectoryLock first = DataDirectoryLock::Acquire(DataDir() / "nested");
        ASSERT_EQ(first.Status(), LockStatus::Held) << first.Problem();
        EXPECT_TRUE(first.Problem().empty());
        EXPECT_TRUE(fs::is_regular_file(DataDir() / "nested" / DataDirectoryLock::kFileName));

        DataDirectoryLock second = DataDirectoryLock::Acquire(DataDir() / "nested");
        EXPECT_EQ(second.Status(), LockStatus::InUse);
        const std::string& why = second.Problem();
        EXPECT_NE(why.find("already running"), std::string::npos) << why;
        EXPECT_NE(why.find((DataDir() / "nested" / DataDirectoryLock::kFileName).string()),
                  std::string::npos)
            << why;
        EXPECT_NE(why.find("process " + std::to_string(getpid())), std::string::npos) << why;
    }
    DataDirectoryLock again = DataDirectoryLock::Acquire(DataDir() / "nested");
    EXPECT_EQ(again.Status(), LockStatus::Held) << again.Problem();
}

TEST_F(DataDirectoryLockTest, AMovedLockHoldsItsFolderAndDropsTheOneItHeldBefore)
{
    DataDirectoryLock kept = DataDirectoryLock::Acquire(DataDir() / "other");
    ASSERT_EQ(kept.Status(), LockStatus::Held) << kept.Problem();
    {
        DataDirectoryLock taken = DataDirectoryLock::Acquire(DataDir());
        ASSERT_EQ(taken.Status(), LockStatus::Held) << taken.Problem();
        kept = std::move(taken);
    }
    EXPECT_EQ(DataDirectoryLock::Acquire(DataDir()).Status(), LockStatus::InUse);
    EXPECT_EQ(DataDirectoryLock::Acquire(DataDir() / "other").Status(), LockStatus::Held);
}

TEST_F(DataDirectoryLockTest, AnotherProcessHoldsItUntilItIsKilled)
{
    pid_t child = StartChildHolder();
    ASSERT_GT(child, 0);

    DataDirectoryLock refused = DataDirectoryLock::Acquire(DataDir());
    EXPECT_EQ(refused.Status(), LockStatus::InUse);
    EXPECT_NE(refused.Problem().find("process " + std::to_string(child)), std::string::npos)
        << refused.Problem();

    KillAndReap(child);
    DataDirectoryLock after = DataDirectoryLock::Acquire(DataDir());
    EXPECT_EQ(after.Status(), LockStatus::Held) << after.Problem();
}

TEST_F(DataDirectoryLockTest, AProgramStartedByTheHolderDoesNotKeepTheFolderLocked)
{
    pid_t program = -1;
    {
        DataDirectoryLock lock = DataDirectoryLock::Acquire(DataDir());
        ASSERT_EQ(lock.Status(), LockStatus::Held) << lock.Problem();
        // The pipe closes in the child when its exec succeeds: the read below waits for that.
        int execed[2];
        ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
        program = fork();
        ASSERT_NE(program, -1);
        if (program == 0) {
            execl("/bin/sleep", "sleep", "60", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(execed[1]);
        char ignored = 0;
        ASSERT_EQ(read(execed[0], &ignored, 1), 0);
        close(execed[0]);
    }
    DataDirectoryLock after = DataDirectoryLock::Acquire(DataDir());
    EXPECT_EQ(after.Status(), LockStatus::Held) << after.Problem();
    KillAndReap(program);
}

TEST_F(DataDirectoryLockTest, AFolderThatCannotBeMadeIsUnavailableAndNamed)
{
    TempDirectory::Write(directory.Path() / "plain-file", "not a folder");
    fs::path impossible = directory.Path() / "plain-file" / "data";

    DataDirectoryLock lock = DataDirectoryLock::Acquire(impossible);

    EXPECT_EQ(lock.Status(), LockStatus::Unavailable);
    EXPECT_NE(lock.Problem().find((impossible / DataDirectoryLock::kFileName).string()),
              std::string::npos)
        << lock.Problem();
}

enum class InPlace
{
    LinkToAFile,
    LinkToNothing,
    NamedPipe,
    Folder
};

class DataDirectoryLockInPlace : public DataDirectoryLockTest,
                                 public testing::WithParamInterface<InPlace>
{
protected:
    // Opening a pipe that blocked would hang the run: the test dies instead.
    void SetUp() override { alarm(20); }
    void TearDown() override { alarm(0); }
};

// The holder writes its process id into the lock file: through a link it would empty and
// overwrite another program's file, and a pipe would hold the start.
TEST_P(DataDirectoryLockInPlace, IsUnavailableNamedAndLeftAsItWas)
{
    fs::create_directories(DataDir());
    fs::path file = DataDir() / DataDirectoryLock::kFileName;
    fs::path outside = directory.Path() / "someone-elses";
    switch (GetParam()) {
    case InPlace::LinkToAFile:
        TempDirectory::Write(outside, "theirs");
        fs::create_symlink(outside, file);
        break;
    case InPlace::LinkToNothing:
        fs::create_symlink(outside, file);
        break;
    case InPlace::NamedPipe:
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        break;
    case InPlace::Folder:
        fs::create_directory(file);
        break;
    }
    fs::file_type before = fs::symlink_status(file).type();

    DataDirectoryLock lock = DataDirectoryLock::Acquire(DataDir());

    EXPECT_EQ(lock.Status(), LockStatus::Unavailable);
    EXPECT_NE(lock.Problem().find(file.string()), std::string::npos) << lock.Problem();
    EXPECT_EQ(fs::symlink_status(file).type(), before);
    if (GetParam() == InPlace::LinkToAFile) {
        EXPECT_EQ(TempDirectory::Read(outside), "theirs");
    }
    if (GetParam() == InPlace::LinkToNothing) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside))) << "nothing is made through it";
    }
}

std::string NameOf(const testing::TestParamInfo<InPlace>& info)
{
    static const char* const names[] = {"LinkToAFile", "LinkToNothing", "NamedPipe", "Folder"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Places, DataDirectoryLockInPlace,
                         testing::Values(InPlace::LinkToAFile, InPlace::LinkToNothing,
                                         InPlace::NamedPipe, InPlace::Folder),
                         NameOf);

// A lock file of an earlier run in a folder that has since become read-only still locks.
TEST_F(DataDirectoryLockTest, AnEarlierLockFileInAReadOnlyFolderStillLocks)
{
    {
        DataDirectoryLock first = DataDirectoryLock::Acquire(DataDir());
    }
    fs::permissions(DataDir(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(DataDir() / DataDirectoryLock::kFileName, fs::perms::owner_read);
    if (access((DataDir() / DataDirectoryLock::kFileName).c_str(), W_OK) == 0) {
        fs::permissions(DataDir(), fs::perms::owner_all);
        GTEST_SKIP() << "this user writes whatever the permissions say (root)";
    }
    DataDirectoryLock lock = DataDirectoryLock::Acquire(DataDir());
    DataDirectoryLock second = DataDirectoryLock::Acquire(DataDir());
    fs::permissions(DataDir(), fs::perms::owner_all);
    EXPECT_EQ(lock.Status(), LockStatus::Held) << lock.Problem();
    EXPECT_EQ(second.Status(), LockStatus::InUse);
}

}  // namespace
}  // namespace spinshot
