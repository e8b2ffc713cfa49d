#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr char32_t kBad = Utf8::kReplacement;

struct DecodeCase
{
    const char* name;
    std::string bytes;
    std::size_t length;  // bytes of `bytes` the decoder may see; the rest lies past the end
    std::vector<char32_t> expected;
};

std::vector<char32_t> DecodeAll(std::string_view text)
{
    std::vector<char32_t> decoded;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t before = at;
        decoded.push_back(Utf8::Next(text, at));
        EXPECT_GT(at, before) << "no progress";
        EXPECT_LE(at, text.size()) << "read past the end";
    }
    return decoded;
}

class Utf8DecodeTest : public testing::TestWithParam<DecodeCase>
{};

TEST_P(Utf8DecodeTest, DecodesEveryCodePointAndReplacesBadBytes)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeAll(std::string_view(c.bytes).substr(0, c.length)), c.expected);
}

DecodeCase Case(const char* name, std::string bytes, std::vector<char32_t> expected)
{
    const std::size_t length = bytes.size();
    return {name, std::move(bytes), length, std::move(expected)};
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    testing::Values(Case("Ascii", "Lv 1", {U'L', U'v', U' ', U'1'}),
                    Case("TwoBytes", "\xD0\xA3\xD1\x80", {U'У', U'р'}),
                    Case("ThreeBytes", "\xE2\x82\xAC", {0x20AC}),
                    Case("FourBytes", "\xF0\x9F\x98\x80", {0x1F600}),
                    Case("Highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}),
                    Case("LoneContinuation", "a\x80z", {U'a', kBad, U'z'}),
                    Case("OverlongTwoBytes", "\xC0\xAF", {kBad, kBad}),
                    Case("OverlongThreeBytes", "\xE0\x80\xAF", {kBad, kBad, kBad}),
                    Case("Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}),
                    Case("AboveHighest", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}),
                    Case("NeverALead", "\xF5\xFF", {kBad, kBad}),
                    Case("CutShortBeforeAscii", "\xE2\x82!", {kBad, U'!'}),
                    Case("CutShortBeforeLead", "\xD0\xD0\xAF", {kBad, U'Я'}),
                    Case("CutShortAtEnd", "ok\xF0\x9F\x98", {U'o', U'k', kBad}),
                    // The continuation that would complete the sequence lies just past the end.
                    DecodeCase{"EndCutsTheSequence", "\xE2\x82\xAC", 2, {kBad}},
                    DecodeCase{"EndAfterTheLead", "\xD0\xAF", 1, {kBad}}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace spinshot
