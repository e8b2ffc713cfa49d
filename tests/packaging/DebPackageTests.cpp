// The Debian package of this build: CTest's packaging_deb fixture makes it with CPack first, in
// SPINSHOT_DEB_FOLDER. Its fields and files are right, apt resolves what it depends on, and
// unpacked into a plain folder it plays a level.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/packaging/Shell.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = SPINSHOT_APP_ID;

class DebPackage : public ScratchFolder
{
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(SPINSHOT_DEB_FOLDER))
            if (entry.path().extension() == ".deb")
                found.push_back(entry.path());
        ASSERT_EQ(found.size(), 1u) << "one package in " << SPINSHOT_DEB_FOLDER;
        deb = fs::absolute(found.front());
    }

    std::string Field(const std::string& name)
    {
        ShellResult field = RunShell("dpkg-deb --field " + deb.string() + " " + name);
        EXPECT_EQ(field.exitCode, 0) << field.output;
        while (!field.output.empty() && field.output.back() == '\n')
            field.output.pop_back();
        return field.output;
    }

    fs::path deb;
};

TEST_F(DebPackage, ItsFieldsNameTheGameAndWhatItNeedsToRunNotTheToolchain)
{
    EXPECT_EQ(Field("Package"), "spinshot");
    EXPECT_EQ(Field("Version"), SPINSHOT_VERSION);
    EXPECT_EQ(Field("Section"), "games");
    EXPECT_EQ(deb.filename().string(),
              "spinshot_" SPINSHOT_VERSION "_" + Field("Architecture") + ".deb");
    std::string depends = Field("Depends");
    for (const char* needed :
         {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsqlite3-0", "libepoxy0",
          "libfontconfig1", "libbullet", "fonts-dejavu-core", "fonts-comfortaa",
          "fonts-material-design-icons-iconfont", "libgl1"})
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
    for (const char* tool :
         {"-dev", "gtest", "gmock", "benchmark", "clang", "valgrind", "xvfb", "cmake", "g++"})
        EXPECT_EQ(depends.find(tool), std::string::npos) << tool << " in " << depends;
    ShellResult info = RunShell("dpkg-deb --info " + deb.string());
    EXPECT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("Description: "), std::string::npos) << info.output;
}

TEST_F(DebPackage, ItHoldsTheInstalledFilesUnderUsr)
{
    ShellResult contents = RunShell("dpkg-deb --contents " + deb.string());
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    for (const std::string& file :
         {std::string("./usr/bin/spinshot"), std::string("./usr/share/spinshot/content/game.json"),
          "./usr/share/applications/" + kAppId + ".desktop",
          "./usr/share/icons/hicolor/512x512/apps/" + kAppId + ".png",
          "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
          "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
          std::string("./usr/share/man/man6/spinshot.6"),
          std::string("./usr/share/doc/spinshot/LICENSE")})
        EXPECT_NE(contents.output.find(" " + file + "\n"), std::string::npos) << file;
    std::istringstream lines(contents.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::string path = line.substr(line.rfind(' ') + 1);
        EXPECT_TRUE(path == "./" || path.rfind("./usr/", 0) == 0 || path == "./usr")
            << "outside /usr: " << line;
    }
}

TEST_F(DebPackage, UnpackedIntoAFolderItPrintsItsVersionAndPlaysAHeadlessLevel)
{
    fs::path root = folder / "root";
    ShellResult unpacked = RunShell("dpkg-deb -x " + deb.string() + " " + root.string());
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
    std::string binary = (root / "usr/bin/spinshot").string();

    ShellResult version = RunShell(binary + " --version");
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_EQ(version.output, "spinshot " SPINSHOT_VERSION "\n");

    ShellResult run = RunShell("cd " + folder.string() + " && " + binary +
                               " --headless --autoplay --levels 1 --seed 9 --data-dir " +
                               (folder / "data").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto store = SqlitePreferenceStore::Open(folder / "data");
    ASSERT_TRUE(store.Ok()) << store.Error();
    EXPECT_EQ(store.Value()->GetInt("spinshot.Level", -1), 2);
}

TEST_F(DebPackage, AptResolvesWhatItDependsOn)
{
    if (!HasCommand("apt-get"))
        GTEST_SKIP() << "apt-get is absent: not a Debian system, nothing to resolve against";
    // A simulation changes nothing and needs neither root nor apt's lock.
    ShellResult simulated = RunShell("apt-get install --simulate --no-install-recommends -o "
                                     "Debug::NoLocking=true " +
                                     deb.string());
    EXPECT_EQ(simulated.exitCode, 0) << simulated.output;
    bool resolved =
        simulated.output.find("Inst spinshot ") != std::string::npos ||
        simulated.output.find("spinshot is already the newest version") != std::string::npos;
    EXPECT_TRUE(resolved) << simulated.output;
}

}  // namespace
}  // namespace spinshot
