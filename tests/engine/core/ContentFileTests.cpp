#include "engine/core/ContentFile.h"

#include "tests/engine/prefs/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace spinshot {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

ContentFile Parse(const char* json)
{
    return ContentFile::FromJson("content/test.json", nlohmann::json::parse(json));
}

struct Settings
{
    float speed = 1.5f;
    int lives = 3;
    bool sound = true;
    std::string title = "Spinshot";
    glm::vec4 color{0.1f, 0.2f, 0.3f, 0.4f};
    Curve curve = Curve::Constant(9.0f);
    std::vector<int> prices{10, 20};
};

void ReadAll(ContentFile& file, Settings& s)
{
    file.Read("tower.speed", s.speed, 0.0f, 10.0f);
    file.Read("lives", s.lives, 1, 9);
    file.Read("sound", s.sound);
    file.Read("title", s.title);
    file.ReadColor("color", s.color);
    file.ReadCurve("curve", s.curve);
    file.Read("prices", s.prices, 0, 1000);
}

TEST(ContentFileTest, KeysTheFileLeavesOutKeepTheirDefaults)
{
    ContentFile file = Parse(R"({"lives": 5, "other": "ignored"})");
    Settings s;
    ReadAll(file, s);

    ASSERT_TRUE(file.Ok()) << file.Error();
    EXPECT_EQ(s.lives, 5);
    EXPECT_FLOAT_EQ(s.speed, 1.5f);
    EXPECT_TRUE(s.sound);
    EXPECT_EQ(s.title, "Spinshot");
    EXPECT_EQ(s.color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(s.curve.Evaluate(0.5f), 9.0f);
    EXPECT_EQ(s.prices, (std::vector<int>{10, 20}));
}

TEST(ContentFileTest, ReadsEveryKindOfValueIncludingNestedAndListedKeys)
{
    ContentFile file = Parse(R"({
        "tower": {"speed": 4}, "lives": 9, "sound": false, "title": "Башня",
        "color": [1, 0.5, 0], "curve": [[0, 0, 2, 2], [1, 2, 2, 2]], "prices": [0, 1000],
        "ease": [[0, 0], [1, 2]],
        "themes": [{"wall": "#102030"}, {"wall": "#FF000080"}]
    })");
    Settings s;
    ReadAll(file, s);
    glm::vec4 wall0{0.0f};
    glm::vec4 wall1{0.0f};
    file.ReadColor("themes.0.wall", wall0);
    file.ReadColor("themes.1.wall", wall1);

    ASSERT_TRUE(file.Ok()) << file.Error();
    EXPECT_FLOAT_EQ(s.speed, 4.0f);
    EXPECT_EQ(s.lives, 9);
    EXPECT_FALSE(s.sound);
    EXPECT_EQ(s.title, "Башня");
    EXPECT_EQ(s.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)) << "alpha defaults to opaque";
    EXPECT_NEAR(s.curve.Evaluate(0.25f), 0.5f, 1e-5f);
    Curve ease;
    file.ReadCurve("ease", ease);
    EXPECT_NEAR(ease.Evaluate(0.25f), 2.0f * 0.15625f, 1e-5f) << "keys without slopes are flat";
    EXPECT_EQ(s.prices, (std::vector<int>{0, 1000}));
    EXPECT_EQ(file.ArraySize("themes"), 2u);
    EXPECT_EQ(file.ArraySize("missing"), 0u);
    EXPECT_NEAR(wall0.r, 0x10 / 255.0f, 1e-6f);
    EXPECT_NEAR(wall0.b, 0x30 / 255.0f, 1e-6f);
    EXPECT_EQ(wall0.a, 1.0f);
    EXPECT_NEAR(wall1.a, 0x80 / 255.0f, 1e-6f);
    EXPECT_TRUE(file.Has("themes.1.wall"));
    EXPECT_FALSE(file.Has("themes.2.wall"));
}

struct BadValueCase
{
    const char* name;
    const char* json;
    const char* key;
};

class ContentFileBadValueTest : public testing::TestWithParam<BadValueCase>
{};

TEST_P(ContentFileBadValueTest, IsAnErrorNamingTheFileAndKeyAndLeavesTheDefault)
{
    ContentFile file = Parse(GetParam().json);
    Settings s;
    ReadAll(file, s);

    ASSERT_FALSE(file.Ok());
    EXPECT_THAT(file.Error(), HasSubstr("content/test.json"));
    EXPECT_THAT(file.Error(), HasSubstr(std::string("'") + GetParam().key + "'"));
    EXPECT_THAT(file.Error(), HasSubstr("expected"));
    Settings defaults;
    EXPECT_FLOAT_EQ(s.speed, defaults.speed);
    EXPECT_EQ(s.lives, defaults.lives);
    EXPECT_EQ(s.title, defaults.title);
    EXPECT_EQ(s.color, defaults.color);
    EXPECT_EQ(s.prices, defaults.prices);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ContentFileBadValueTest,
    testing::Values(BadValueCase{"TextForNumber", R"({"tower": {"speed": "fast"}})", "tower.speed"},
                    BadValueCase{"NumberAboveMax", R"({"tower": {"speed": 10.5}})", "tower.speed"},
                    BadValueCase{"NumberBelowMin", R"({"tower": {"speed": -1}})", "tower.speed"},
                    BadValueCase{"FractionForWhole", R"({"lives": 2.5})", "lives"},
                    BadValueCase{"WholeOutOfRange", R"({"lives": 10})", "lives"},
                    BadValueCase{"HugeWhole", R"({"lives": 18446744073709551615})", "lives"},
                    BadValueCase{"NumberForBool", R"({"sound": 1})", "sound"},
                    BadValueCase{"NumberForText", R"({"title": 5})", "title"},
                    BadValueCase{"ChannelAboveOne", R"({"color": [2, 0, 0]})", "color"},
                    BadValueCase{"TwoChannels", R"({"color": [1, 0]})", "color"},
                    BadValueCase{"BadHexDigit", R"({"color": "#GG0000"})", "color"},
                    BadValueCase{"ShortHex", R"({"color": "#FFF"})", "color"},
                    BadValueCase{"EmptyCurve", R"({"curve": []})", "curve"},
                    BadValueCase{"CurveKeyOfThree", R"({"curve": [[0, 1, 2]]})", "curve"},
                    BadValueCase{"CurveKeyWithText", R"({"curve": [[0, "a"]]})", "curve"},
                    BadValueCase{"CurveValueBeyondAFloat", R"({"curve": [[0, 1e39]]})", "curve"},
                    BadValueCase{"PriceOutOfRange", R"({"prices": [5, 2000]})", "prices"},
                    BadValueCase{"PricesNotAList", R"({"prices": 5})", "prices"}),
    [](const testing::TestParamInfo<BadValueCase>& info) { return info.param.name; });

TEST(ContentFileTest, WholeNumberBeyondEveryIntIsAnErrorNotAWrappedValue)
{
    ContentFile file = Parse(R"({"seed": 18446744073709551615})");
    int seed = 1;
    int count = 1;
    file.Read("seed", seed);
    EXPECT_FALSE(file.Ok());
    EXPECT_EQ(seed, 1);
    ContentFile other = Parse(R"({"count": 4294967296})");
    other.Read("count", count);
    EXPECT_FALSE(other.Ok());
    EXPECT_EQ(count, 1);
}

// A bound is a float, and so is what the file's number becomes: a file may state the bound.
TEST(ContentFileTest, ANumberAtABoundThatNoFloatHoldsExactlyIsInRange)
{
    ContentFile file = Parse(R"({"low": 0.05, "high": 0.3, "beyond": 1e39})");
    float low = 1.0f;
    float high = 0.0f;
    file.Read("low", low, 0.05f, 5.0f);
    file.Read("high", high, 0.0f, 0.3f);
    EXPECT_TRUE(file.Ok()) << file.Error();
    EXPECT_EQ(low, 0.05f);
    EXPECT_EQ(high, 0.3f);
    float beyond = 1.0f;
    file.Read("beyond", beyond);
    EXPECT_FALSE(file.Ok());
    EXPECT_EQ(beyond, 1.0f);
}

TEST(ContentFileTest, TheFirstErrorIsKeptAndOwnChecksReadTheSame)
{
    ContentFile file = Parse(R"({"lives": "x", "sound": 3})");
    Settings s;
    ReadAll(file, s);
    file.Fail("speed", "a positive speed");
    EXPECT_THAT(file.Error(), HasSubstr("'lives'"));
    EXPECT_THAT(file.Error(), testing::Not(HasSubstr("sound")));

    ContentFile clean = Parse("{}");
    clean.Fail("tower.speed", "a speed above the wall's");
    EXPECT_EQ(clean.Error(),
              "content/test.json: key 'tower.speed': expected a speed above the wall's");
}

TEST(ContentFileTest, MissingFileIsFineAndKeepsEveryDefault)
{
    TempDirectory dir;
    Result<ContentFile> loaded = ContentFile::Load(dir.Path() / "absent.json");
    ASSERT_TRUE(loaded.Ok());
    Settings s;
    ReadAll(loaded.Value(), s);
    EXPECT_TRUE(loaded.Value().Ok());
    EXPECT_EQ(s.lives, 3);
}

TEST(ContentFileTest, FileOnDiskIsReadUnderItsPath)
{
    TempDirectory dir;
    std::filesystem::path path = dir.Path() / "tower.json";
    TempDirectory::Write(path, R"({"lives": 4, "sound": "loud"})");

    Result<ContentFile> loaded = ContentFile::Load(path);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    Settings s;
    ReadAll(loaded.Value(), s);
    EXPECT_EQ(s.lives, 4);
    EXPECT_THAT(loaded.Value().Error(), HasSubstr(path.string()));
    EXPECT_THAT(loaded.Value().Error(), HasSubstr("'sound'"));
}

// A value too large to show whole, with nesting deeper than a message should follow.
TEST(ContentFileTest, AnErrorShowsAWrongValueCutToOneShortLine)
{
    nlohmann::json deep = 1;
    for (int i = 0; i < 200; ++i)
        deep = nlohmann::json::array({deep});
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i)
        wide.push_back(i);
    for (const nlohmann::json& title : {deep, wide}) {
        ContentFile file = ContentFile::FromJson("content/test.json", {{"title", title}});
        std::string read;
        file.Read("title", read);
        ASSERT_FALSE(file.Ok());
        EXPECT_THAT(file.Error(), HasSubstr("'title': expected a text, got ["));
        EXPECT_THAT(file.Error(), HasSubstr("..."));
        EXPECT_LT(file.Error().size(), 200u) << file.Error();
    }
}

struct UnknownKeyCase
{
    const char* name;
    const char* json;
    const char* key;   // named in the message
    const char* hint;  // what the message offers instead
};

class ContentFileUnknownKeyTest : public testing::TestWithParam<UnknownKeyCase>
{};

// A key no reader asks for would leave its setting at the default without a word.
TEST_P(ContentFileUnknownKeyTest, IsAnErrorNamingTheFileTheKeyAndTheKeysReadBeside)
{
    ContentFile file = Parse(GetParam().json);
    Settings s;
    ReadAll(file, s);
    glm::vec4 wall{0.0f};
    for (std::size_t i = 0; i < file.ArraySize("themes"); ++i)
        file.ReadColor("themes." + std::to_string(i) + ".wall", wall);
    ASSERT_TRUE(file.Ok()) << file.Error();

    file.RejectUnknownKeys();

    ASSERT_FALSE(file.Ok());
    EXPECT_THAT(file.Error(),
                HasSubstr("content/test.json: key '" + std::string(GetParam().key) + "': unknown"));
    EXPECT_THAT(file.Error(), HasSubstr(GetParam().hint));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ContentFileUnknownKeyTest,
    testing::Values(UnknownKeyCase{"MisspeltInASection", R"({"tower": {"sped": 4}})", "tower.sped",
                                   "expected one of speed"},
                    UnknownKeyCase{"MisspeltAtTheTop", R"({"lives": 2, "titel": "x"})", "titel",
                                   "color, curve, lives, prices, sound, themes, title, tower"},
                    UnknownKeyCase{"ExtraFieldOfARecord",
                                   R"({"themes": [{"wall": "#102030", "wal": "#000000"}]})",
                                   "themes.0.wal", "expected one of wall"},
                    UnknownKeyCase{"SectionNothingReads", R"({"extras": {"speed": 1}})", "extras",
                                   "expected one of"},
                    UnknownKeyCase{"DottedName", R"({"tower.speed": 4})", "tower.speed",
                                   "nest the names as objects"},
                    UnknownKeyCase{"InsideASectionNothingReads",
                                   R"({"tower": {"speed": 1, "x": {"y": 2}}})", "tower.x",
                                   "expected one of speed"}),
    [](const testing::TestParamInfo<UnknownKeyCase>& info) { return info.param.name; });

TEST(ContentFileTest, EveryKeyAReaderAskedForIsKnownWithAllInsideValuesReadWhole)
{
    ContentFile file = Parse(R"({
        "tower": {"speed": 4}, "lives": 9, "sound": false, "title": "Башня",
        "color": [1, 0.5, 0], "curve": [[0, 0, 2, 2], [1, 2, 2, 2]], "prices": [0, 1000],
        "themes": [{"wall": "#102030"}, {"wall": [1, 0, 0, 1]}]
    })");
    Settings s;
    ReadAll(file, s);
    glm::vec4 wall{0.0f};
    for (std::size_t i = 0; i < file.ArraySize("themes"); ++i)
        file.ReadColor("themes." + std::to_string(i) + ".wall", wall);
    // Asked for but absent: still no error.
    EXPECT_FALSE(file.Has("tower.height"));

    file.RejectUnknownKeys();

    EXPECT_TRUE(file.Ok()) << file.Error();
}

TEST(ContentFileTest, AReaderErrorComesBeforeAnUnknownKey)
{
    ContentFile file = Parse(R"({"extras": 1, "lives": "many"})");
    Settings s;
    ReadAll(file, s);

    file.RejectUnknownKeys();

    EXPECT_THAT(file.Error(), HasSubstr("'lives': expected a whole number"));
}

TEST(ContentFileTest, TextInMemoryParsesAsAFileWouldUnderItsGivenName)
{
    Result<ContentFile> parsed = ContentFile::Parse("memory.json", R"({"lives": 7})");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    Settings s;
    ReadAll(parsed.Value(), s);
    EXPECT_EQ(s.lives, 7);

    for (const char* text : {"", "{", "[1]", "{\"lives\": 7} trailing"}) {
        Result<ContentFile> bad = ContentFile::Parse("memory.json", text);
        ASSERT_FALSE(bad.Ok()) << text;
        EXPECT_THAT(bad.Error(), HasSubstr("memory.json: ")) << text;
    }
}

// The parser would stop at a NUL and take the text before it: JSON has no place for one.
TEST(ContentFileTest, ANulAndWhatFollowsItAreRefusedLikeAnyTrailingGarbage)
{
    using namespace std::string_view_literals;
    for (std::string_view text :
         {"{\"lives\": 7}\0{\"lives\": 99}"sv, "{\"lives\": 7}\0"sv, "{\"title\": \"a\0b\"}"sv}) {
        Result<ContentFile> parsed = ContentFile::Parse("memory.json", text);
        ASSERT_FALSE(parsed.Ok()) << text.size();
        EXPECT_THAT(parsed.Error(), StartsWith("memory.json: is not valid JSON: a NUL byte at"));
    }
}

// Settings files are a few kilobytes: one far larger is refused before it is read whole.
TEST(ContentFileTest, AFileUpToTheSizeLimitLoadsAndOneByteMoreIsRefused)
{
    TempDirectory dir;
    std::filesystem::path path = dir.Path() / "large.json";
    std::string text = R"({"lives": 5})";
    text.resize(ContentFile::kMaxFileBytes, ' ');
    TempDirectory::Write(path, text);

    Result<ContentFile> atLimit = ContentFile::Load(path);
    ASSERT_TRUE(atLimit.Ok()) << atLimit.Error();
    Settings s;
    ReadAll(atLimit.Value(), s);
    EXPECT_EQ(s.lives, 5);

    TempDirectory::Write(path, text + " ");
    Result<ContentFile> overLimit = ContentFile::Load(path);
    ASSERT_FALSE(overLimit.Ok());
    EXPECT_EQ(overLimit.Error(), path.string() + ": is larger than 16 MiB, the most it may hold");
}

// A folder or a pipe where the file should be is an error at once, never a hang or an abort.
TEST(ContentFileTest, AnythingButARegularFileIsRefusedWithTheFileNamed)
{
    alarm(20);
    TempDirectory dir;
    std::filesystem::create_directory(dir.Path() / "folder.json");
    ASSERT_EQ(mkfifo((dir.Path() / "pipe.json").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.Path() / "device.json");

    for (const char* name : {"folder.json", "pipe.json", "device.json"}) {
        std::filesystem::path path = dir.Path() / name;
        Result<ContentFile> loaded = ContentFile::Load(path);
        ASSERT_FALSE(loaded.Ok()) << name;
        EXPECT_THAT(loaded.Error(), StartsWith(path.string() + ": is a ")) << name;
        EXPECT_THAT(loaded.Error(), HasSubstr("not a regular file")) << name;
    }
    alarm(0);
}

struct AddressCase
{
    const char* name;
    const char* address;
    bool web;  // taken as an address for the device to open
};

class ContentFileWebAddressTest : public testing::TestWithParam<AddressCase>
{};

TEST_P(ContentFileWebAddressTest, OnlyAWebAddressIsTakenAndNeverAnOptionOfTheOpener)
{
    const AddressCase& c = GetParam();
    for (bool emptyMeansNone : {false, true}) {
        ContentFile file =
            ContentFile::FromJson("content/test.json", nlohmann::json{{"link", c.address}});
        std::string address = "https://default.example/";
        file.ReadWebAddress("link", address, emptyMeansNone);
        bool taken = c.web || (emptyMeansNone && std::string_view(c.address).empty());
        EXPECT_EQ(file.Ok(), taken) << file.Error();
        EXPECT_EQ(address, taken ? c.address : "https://default.example/");
        if (!taken) {
            EXPECT_THAT(file.Error(), StartsWith("content/test.json: key 'link': expected an "
                                                 "http:// or https:// address without spaces"));
            EXPECT_EQ(file.Error().find("or \"\" for none") != std::string::npos, emptyMeansNone)
                << file.Error();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ContentFileWebAddressTest,
    testing::Values(AddressCase{"Https", "https://spinshot.example/news?from=menu#top", true},
                    AddressCase{"Http", "http://a", true}, AddressCase{"Empty", "", false},
                    AddressCase{"SchemeOnly", "https://", false},
                    AddressCase{"AFile", "file:///etc/passwd", false},
                    AddressCase{"AnotherApp", "steam://run/1", false},
                    AddressCase{"Script", "javascript:alert(1)", false},
                    AddressCase{"AnOption", "--manual", false},
                    AddressCase{"AnOptionWithAnAddress", "-ohttps://a.example", false},
                    AddressCase{"LeadingSpace", " https://a.example", false},
                    AddressCase{"InnerSpace", "https://a.example/a b", false},
                    AddressCase{"LineBreak", "https://a.example/\n--manual", false},
                    AddressCase{"Delete", "https://a.example/\x7f", false},
                    AddressCase{"CapitalScheme", "HTTPS://A.EXAMPLE", false},
                    AddressCase{"NoSlashes", "https:a.example", false}),
    [](const testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

TEST(ContentFileTest, AnAddressThatIsNoTextIsAnErrorNamingTheKey)
{
    ContentFile file = Parse(R"({"link": ["https://a.example"]})");
    std::string address;
    file.ReadWebAddress("link", address, true);
    EXPECT_THAT(file.Error(), HasSubstr("key 'link': expected an http:// or https:// address"));
    EXPECT_TRUE(address.empty());
}

struct BadFileCase
{
    const char* name;
    const char* text;
};

class ContentFileBadFileTest : public testing::TestWithParam<BadFileCase>
{};

TEST_P(ContentFileBadFileTest, FailsToLoadWithTheFileNamed)
{
    TempDirectory dir;
    std::filesystem::path path = dir.Path() / "broken.json";
    TempDirectory::Write(path, GetParam().text);

    Result<ContentFile> loaded = ContentFile::Load(path);

    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.Error(), HasSubstr(path.string()));
}

INSTANTIATE_TEST_SUITE_P(Files, ContentFileBadFileTest,
                         testing::Values(BadFileCase{"TrailingComma", R"({"lives": 4,})"},
                                         BadFileCase{"Truncated", R"({"lives": )"},
                                         BadFileCase{"Empty", ""},
                                         BadFileCase{"ListAtTheTop", "[1, 2]"}),
                         [](const testing::TestParamInfo<BadFileCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace spinshot
