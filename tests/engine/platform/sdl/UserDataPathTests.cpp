// UserDataPath: the folder --help names without making it is the one SDL makes for the store.
#include "engine/platform/sdl/UserDataPath.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace spinshot {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test, and puts it back as it was.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name)
    {
        if (const char* before = std::getenv(name))
            previous = before;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

struct DataHomeCase
{
    const char* name;
    bool xdgDataHomeSet;
};

class UserDataPathTest : public testing::TestWithParam<DataHomeCase>
{
protected:
    TempDirectory directory;
};

TEST_P(UserDataPathTest, NamesTheFolderThatSdlMakesAndMakesNothingItself)
{
    fs::path home = directory.Path() / "home";
    fs::path dataHome = directory.Path() / "data";
    ScopedVariable homeVariable("HOME", home.string());
    ScopedVariable dataHomeVariable("XDG_DATA_HOME", GetParam().xdgDataHomeSet
                                                         ? std::optional(dataHome.string())
                                                         : std::nullopt);

    Result<fs::path> named = UserDataPath::Named("Spinshot", "spinshot");
    ASSERT_TRUE(named.Ok()) << named.Error();
    EXPECT_TRUE(fs::is_empty(directory.Path())) << "Named made a folder";

    Result<fs::path> made = UserDataPath::For("Spinshot", "spinshot");
    ASSERT_TRUE(made.Ok()) << made.Error();
    EXPECT_EQ(named.Value(), made.Value());
    EXPECT_TRUE(fs::is_directory(named.Value()));
    fs::path base = GetParam().xdgDataHomeSet ? dataHome : home / ".local/share";
    EXPECT_EQ(named.Value(), base / "Spinshot/spinshot/");
}

INSTANTIATE_TEST_SUITE_P(DataHomes, UserDataPathTest,
                         testing::Values(DataHomeCase{"XdgDataHome", true},
                                         DataHomeCase{"HomeOnly", false}),
                         [](const testing::TestParamInfo<DataHomeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(UserDataPath, WithNeitherVariableItSaysSo)
{
    ScopedVariable home("HOME", std::nullopt);
    ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    Result<fs::path> named = UserDataPath::Named("Spinshot", "spinshot");
    ASSERT_FALSE(named.Ok());
    EXPECT_NE(named.Error().find("neither XDG_DATA_HOME nor HOME"), std::string::npos);
}

}  // namespace
}  // namespace spinshot
