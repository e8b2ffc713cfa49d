// One designer-tuned settings file under content/, read into plain settings structs with
// code defaults. A key the file leaves out keeps the default; a key with a wrong type or
// out-of-range value is an error naming the file, the key and what was expected, and so is a
// key that no reader asks for, once the loader calls RejectUnknownKeys.
#pragma once

#include "engine/core/Curve.h"
#include "engine/core/Result.h"

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

class ContentFile
{
public:
    // The shipped files are a few kilobytes; a file of this size still parses in seconds and
    // about 150 MB, where 500 MB of JSON took 8.6 GB.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

    // A missing file is not an error: every setting keeps its code default. Anything but a
    // regular file of at most kMaxFileBytes (a folder, a pipe, a device, or a link to one) is.
    static Result<ContentFile> Load(const std::filesystem::path& path);
    // The text of a file already in memory; `displayName` stands for the file in errors.
    static Result<ContentFile> Parse(std::string displayName, std::string_view text);
    static ContentFile FromJson(std::string displayName, nlohmann::json root);

    const std::string& Name() const { return name; }
    bool Has(std::string_view key) const;

    // Keys are paths with dots ("tower.speed"). Each reader leaves `out` untouched when the
    // key is absent and records the first error it meets.
    void Read(std::string_view key, float& out, float min = std::numeric_limits<float>::lowest(),
              float max = std::numeric_limits<float>::max());
    void Read(std::string_view key, int& out, int min = std::numeric_limits<int>::min(),
              int max = std::numeric_limits<int>::max());
    void Read(std::string_view key, bool& out);
    void Read(std::string_view key, std::string& out);
    // An address for the device to open (WebAddress: http:// or https://). With
    // `emptyMeansNone`, "" is taken too, for a link the designer leaves out.
    void ReadWebAddress(std::string_view key, std::string& out, bool emptyMeansNone = false);
    // A colour is [r, g, b] or [r, g, b, a] with channels from 0 to 1, or "#RRGGBB[AA]".
    void ReadColor(std::string_view key, glm::vec4& out);
    // A curve is a list of keys [time, value] or [time, value, inSlope, outSlope].
    void ReadCurve(std::string_view key, Curve& out);
    // Lists of plain values, each element checked like a single value.
    void Read(std::string_view key, std::vector<int>& out, int min, int max);
    // For lists of records: the number of elements (0 when absent); records are read with
    // keys such as "themes.2.wall".
    std::size_t ArraySize(std::string_view key);

    // An error of the caller's own check, in the same form as the readers' errors.
    void Fail(std::string_view key, std::string_view expected);
    // Called by a loader after all of its readers: the first key of the file that none of them
    // asked for becomes the error, since a misspelt key would leave its setting at the default
    // without a word. A value read whole (a colour, a curve, a list of numbers) counts with all
    // that is inside it.
    void RejectUnknownKeys();
    bool Ok() const { return error.empty(); }
    // The first error, or an empty string.
    const std::string& Error() const { return error; }

private:
    ContentFile(std::string name, nlohmann::json root)
        : name(std::move(name)), root(std::move(root))
    {}
    const nlohmann::json* Find(std::string_view key) const;
    void FailWith(std::string_view key, std::string_view expected, const nlohmann::json& got);
    // A member of the file: the key of the object or list holding it, and its own name.
    struct KeyPlace
    {
        std::string parent;
        std::string name;
    };
    bool AskedBelow(const std::string& key) const;
    std::optional<KeyPlace> UnknownKeyUnder(const nlohmann::json& node,
                                            const std::string& path) const;
    std::string KeysAskedIn(const std::string& parent) const;

    std::string name;
    nlohmann::json root;
    std::string error;
    // Every key a reader looked up, present in the file or not.
    mutable std::set<std::string, std::less<>> askedKeys;
};

}  // namespace spinshot
