// What --screenshot-at and --clip-frames take: a frame number or a moment with a count and an
// offset, then the file or the count and folder; anything else is refused saying what was
// expected.
#include "tools/capture/ScreenshotRequest.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace spinshot {
namespace {

struct GoodCase
{
    const char* text;
    bool clip;
    std::optional<Moment> moment;
    int occurrence;
    long long frames;
    const char* file;
    int pictures;
};

void PrintTo(const GoodCase& c, std::ostream* out)
{
    *out << c.text;
}

class ScreenshotRequestGood : public testing::TestWithParam<GoodCase>
{};

TEST_P(ScreenshotRequestGood, ReadsEveryPartAndWritesItsMomentBack)
{
    const GoodCase& c = GetParam();
    std::string error;
    std::optional<ScreenshotRequest> request =
        c.clip ? ScreenshotRequest::ParseClip(c.text, error)
               : ScreenshotRequest::ParseScreenshot(c.text, error);
    ASSERT_TRUE(request) << error;
    EXPECT_EQ(request->moment, c.moment);
    EXPECT_EQ(request->occurrence, c.occurrence);
    EXPECT_EQ(request->frames, c.frames);
    EXPECT_EQ(request->file, c.file);
    EXPECT_EQ(request->clipPictures, c.pictures);
    std::string text = c.text;
    EXPECT_EQ(request->When(), text.substr(0, text.find(':')));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScreenshotRequestGood,
    testing::Values(GoodCase{"900:shot.png", false, std::nullopt, 1, 900, "shot.png", 0},
                    GoodCase{"hit:a.png", false, Moment::Hit, 1, 0, "a.png", 0},
                    GoodCase{"hit3+6:a.png", false, Moment::Hit, 3, 6, "a.png", 0},
                    GoodCase{"complete+60:/tmp/x:y.png", false, Moment::Complete, 1, 60,
                             "/tmp/x:y.png", 0},
                    GoodCase{"ready2:210:clip", true, Moment::Ready, 2, 0, "clip", 210},
                    GoodCase{"30:1:out/frames", true, std::nullopt, 1, 30, "out/frames", 1}));

struct BadCase
{
    const char* text;
    bool clip;
    const char* says;
};

void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.text;
}

class ScreenshotRequestBad : public testing::TestWithParam<BadCase>
{};

TEST_P(ScreenshotRequestBad, IsRefusedSayingWhatWasExpected)
{
    const BadCase& c = GetParam();
    std::string error;
    std::optional<ScreenshotRequest> request =
        c.clip ? ScreenshotRequest::ParseClip(c.text, error)
               : ScreenshotRequest::ParseScreenshot(c.text, error);
    EXPECT_FALSE(request);
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScreenshotRequestBad,
    testing::Values(BadCase{"900", false, "expected WHEN:FILE"},
                    BadCase{"900:", false, "expected WHEN:FILE"},
                    BadCase{"0:a.png", false, "'0' is not a moment"},
                    BadCase{"boom+3:a.png", false, "'boom+3' is not a moment"},
                    BadCase{"hit-3:a.png", false, "such as hit3+6"},
                    BadCase{"hit0:a.png", false, "'hit0' is not a moment"},
                    BadCase{"Hit:a.png", false, "consent, menu, game"},
                    BadCase{"99999999999999999999:a.png", false, "is not a moment"},
                    BadCase{"hit:clip", true, "expected WHEN:COUNT:FOLDER"},
                    BadCase{"hit:0:clip", true, "'0' is not a count of pictures"},
                    BadCase{"hit:10001:clip", true, "from 1 to 10000"},
                    BadCase{"hit:3:", true, "expected WHEN:COUNT:FOLDER"}));

}  // namespace
}  // namespace spinshot
