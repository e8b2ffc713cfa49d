// The game as `cmake --install` lays it out: CTest's packaging_install fixture installs this
// build into SPINSHOT_INSTALL_PREFIX first. Every file is in place, the desktop entry and the
// metadata pass their validators, and a copy of the installed tree, started from another folder
// with no way back to the checkout, plays a level.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/packaging/Shell.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

const fs::path kPrefix = SPINSHOT_INSTALL_PREFIX;
const std::string kAppId = SPINSHOT_APP_ID;
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256, 512};

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FilesUnder(const fs::path& root)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), root).string());
    return files;
}

// Width and height from a PNG's header, or {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& file)
{
    std::string bytes = ReadText(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto word = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {word(16), word(20)};
}

class InstalledGame : public ScratchFolder
{
protected:
    // A copy of the installed tree, as a player who moved the install would have it.
    fs::path CopyOfTheInstall()
    {
        fs::path copy = folder / "install";
        fs::copy(kPrefix, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        return copy;
    }
};

TEST_F(InstalledGame, PutsEveryFileInPlaceAndNothingElse)
{
    std::set<std::string> expected = {
        "bin/spinshot",
        "share/applications/" + kAppId + ".desktop",
        "share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "share/metainfo/" + kAppId + ".metainfo.xml",
        "share/man/man6/spinshot.6",
        "share/doc/spinshot/README.md",
        "share/doc/spinshot/LICENSE",
    };
    for (int size : kIconSizes)
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/" + kAppId + ".png");
    for (const std::string& file : FilesUnder(fs::path(SPINSHOT_SOURCE_DIR) / "content"))
        expected.insert("share/spinshot/content/" + file);

    EXPECT_EQ(FilesUnder(kPrefix), expected);
    fs::perms binary = fs::status(kPrefix / "bin/spinshot").permissions();
    EXPECT_NE(binary & fs::perms::others_exec, fs::perms::none);
    for (int size : kIconSizes) {
        fs::path icon = kPrefix / ("share/icons/hicolor/" + std::to_string(size) + "x" +
                                   std::to_string(size) + "/apps/" + kAppId + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    EXPECT_NE(ReadText(kPrefix / "share/doc/spinshot/LICENSE").find("The Spinshot authors"),
              std::string::npos);
}

TEST_F(InstalledGame, DesktopEntryAndMetadataPassTheirValidators)
{
    for (const char* tool : {"desktop-file-validate", "appstreamcli"})
        ASSERT_TRUE(HasCommand(tool))
            << tool << " is missing: scripts/install-deps test installs it";
    fs::path desktop = kPrefix / ("share/applications/" + kAppId + ".desktop");
    ShellResult entry = RunShell("desktop-file-validate " + desktop.string());
    EXPECT_EQ(entry.exitCode, 0) << entry.output;
    EXPECT_EQ(entry.output, "") << "warnings or hints";

    fs::path metainfo = kPrefix / ("share/metainfo/" + kAppId + ".metainfo.xml");
    ShellResult metadata = RunShell("appstreamcli validate --no-net " + metainfo.string());
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output;
    // The latest release is the project's version, filled in by CMake.
    EXPECT_NE(ReadText(metainfo).find("<release version=\"" SPINSHOT_VERSION "\""),
              std::string::npos);
}

TEST_F(InstalledGame, ACopyStartedFarFromTheCheckoutPlaysAHeadlessLevel)
{
    fs::path install = CopyOfTheInstall();
    fs::create_directories(folder / "elsewhere");
    ShellResult run = RunShell(
        "cd " + (folder / "elsewhere").string() + " && " + (install / "bin/spinshot").string() +
        " --headless --autoplay --levels 1 --seed 5 --data-dir " + (folder / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(folder / "data");
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 2);
}

// The checkout's content/ is still on this machine: a binary that fell back on it would play.
TEST_F(InstalledGame, WithoutItsContentItSaysWhereItLookedAndMakesNothing)
{
    fs::path install = CopyOfTheInstall();
    fs::remove_all(install / "share/spinshot/content");
    ShellResult run = RunShell((install / "bin/spinshot").string() +
                               " --headless --frames 5 --data-dir " + (folder / "data").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find((install / "share/spinshot/content").string()), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--content-dir"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(folder / "data"));
}

TEST_F(InstalledGame, TheManPageNamesEveryFlagOfHelp)
{
    ShellResult help = RunShell((kPrefix / "bin/spinshot").string() + " --help");
    ASSERT_EQ(help.exitCode, 0) << help.output;
    std::string manPage = ReadText(kPrefix / "share/man/man6/spinshot.6");
    std::regex flag(R"(--([a-z][a-z-]*))");
    int flags = 0;
    for (auto it = std::sregex_iterator(help.output.begin(), help.output.end(), flag);
         it != std::sregex_iterator(); ++it) {
        // roff writes each hyphen of a flag as \-.
        std::string written = std::regex_replace(it->str(), std::regex("-"), "\\-");
        bool described = manPage.find(".B " + written + "\n") != std::string::npos ||
                         manPage.find(".BI " + written + " ") != std::string::npos;
        EXPECT_TRUE(described) << it->str() << " is not described in packaging/spinshot.6";
        ++flags;
    }
    EXPECT_GT(flags, 10) << help.output;
}

}  // namespace
}  // namespace spinshot
