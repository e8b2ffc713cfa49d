/*
 * Turns the text of a command-line option into a request, and the request's timing back into text.
 * Both parsers split at colons, give the part before the first one to ParseWhen, and keep the rest
 * as the path. A parser that refuses its text returns nothing and fills in the error, which quotes
 * the bad part or shows the expected form.
 */
#include "tools/capture/ScreenshotRequest.h"

#include <charconv>
#include <limits>
#include <regex>

namespace spinshot {

namespace {

// Small enough that adding an offset to the current frame number, as ScreenshotPlan does, stays
// far from overflowing a long long.
constexpr long long kMaxFrames = 1'000'000'000'000LL;

// A whole decimal number from min to max, or nothing.
template <typename Whole>
std::optional<Whole> WholeFromTo(const std::string& text, Whole min, Whole max)
{
    Whole value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by stop !=
    // end; empty text and numbers too large for the type come back as errors.
    if (error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

std::string WhenExpected()
{
    return "a frame number from 1, or a moment (" + GameMoments::Names() +
           ") with an optional count and frames after it, such as hit3+6";
}

// WHEN into the request's moment, occurrence and frames.
bool ParseWhen(const std::string& text, ScreenshotRequest& request, std::string& error)
{
    // Group 1 is a plain frame number; otherwise 2 is the name, 3 the count and 4 the offset, so
    // hit3+6 gives "hit", "3" and "6". The whole text must match, which rules out 900+6.
    static const std::regex pattern(R"(([0-9]+)|([a-z]+)([0-9]*)(?:\+([0-9]+))?)");
    std::smatch match;
    if (std::regex_match(text, match, pattern)) {
        if (match[1].matched) {
            std::optional<long long> frame = WholeFromTo(match[1].str(), 1LL, kMaxFrames);
            if (frame) {
                request.frames = *frame;
                return true;
            }
        } else if (std::optional<Moment> moment = GameMoments::Named(match[2].str())) {
            // Set before the numbers are checked, so a refused text such as hit0 leaves the
            // request half filled; both callers then drop it.
            request.moment = moment;
            // Group 3 can match as empty, so its length is tested; the optional group 4 may take
            // no part at all, so matched is tested.
            std::optional<int> occurrence =
                match[3].length() == 0
                    ? std::optional<int>(1)
                    : WholeFromTo(match[3].str(), 1, std::numeric_limits<int>::max());
            std::optional<long long> after = match[4].matched
                                                 ? WholeFromTo(match[4].str(), 0LL, kMaxFrames)
                                                 : std::optional<long long>(0);
            if (occurrence && after) {
                request.occurrence = *occurrence;
                request.frames = *after;
                return true;
            }
        }
    }
    error = "'" + text + "' is not a moment: expected " + WhenExpected();
    return false;
}

}  // namespace

std::optional<ScreenshotRequest> ScreenshotRequest::ParseScreenshot(const std::string& text,
                                                                    std::string& error)
{
    // Only the first colon splits, so the path may hold more of them: menu:C:/a.png gives
    // C:/a.png.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) {
        error = "expected WHEN:FILE, WHEN being " + WhenExpected();
        return std::nullopt;
    }
    ScreenshotRequest request;
    if (!ParseWhen(text.substr(0, colon), request, error))
        return std::nullopt;
    request.file = text.substr(colon + 1);
    return request;
}

std::optional<ScreenshotRequest> ScreenshotRequest::ParseClip(const std::string& text,
                                                              std::string& error)
{
    std::size_t first = text.find(':');
    // A missing first colon is passed on as npos, so the one test below covers both colons.
    std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos || second + 1 == text.size()) {
        error = "expected WHEN:COUNT:FOLDER, WHEN being " + WhenExpected();
        return std::nullopt;
    }
    ScreenshotRequest request;
    if (!ParseWhen(text.substr(0, first), request, error))
        return std::nullopt;
    // For 900:30:out the colons are at 3 and 6, which leaves the two characters "30". An empty
    // count is refused by WholeFromTo.
    std::string count = text.substr(first + 1, second - first - 1);
    std::optional<int> pictures = WholeFromTo(count, 1, kMaxClipPictures);
    if (!pictures) {
        error = "'" + count + "' is not a count of pictures: expected a whole number from 1 to " +
                std::to_string(kMaxClipPictures);
        return std::nullopt;
    }
    request.clipPictures = *pictures;
    request.file = text.substr(second + 1);
    return request;
}

// Gives the shortest form that parses to the same timing: hit1+0 comes back as hit, while hit3+6
// stays as it is.
std::string ScreenshotRequest::When() const
{
    if (!moment)
        return std::to_string(frames);
    std::string when(GameMoments::Name(*moment));
    if (occurrence != 1)
        when += std::to_string(occurrence);
    if (frames != 0)
        when += "+" + std::to_string(frames);
    return when;
}

}  // namespace spinshot
