#include "engine/core/ContentFile.h"

#include "engine/core/RegularFile.h"
#include "engine/core/WebAddress.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdint>

#include <fcntl.h>

namespace spinshot {

namespace {

// A whole number within [min, max]; unsigned values beyond every int are out of range rather
// than wrapped to negatives.
bool IsWholeInRange(const nlohmann::json& node, int min, int max)
{
    if (!node.is_number_integer())
        return false;
    if (node.is_number_unsigned() &&
        node.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return false;
    auto value = node.get<long long>();
    return value >= min && value <= max;
}

// A number that a float holds without turning into infinity.
bool FitsAFloat(const nlohmann::json& node)
{
    return node.is_number() &&
           std::abs(node.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// What a file set, cut short to keep an error on one readable line however large or deeply
// nested the value is.
void AppendShown(const nlohmann::json& value, int depth, std::string& out)
{
    constexpr std::size_t kMaxShown = 80;
    constexpr int kMaxDepth = 3;
    if (out.size() > kMaxShown)
        return;
    if (value.is_primitive() || value.empty()) {
        out += value.dump();
        return;
    }
    bool object = value.is_object();
    out += object ? '{' : '[';
    if (depth >= kMaxDepth) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= kMaxShown; ++it) {
            out += first ? "" : ",";
            first = false;
            if (object)
                out += nlohmann::json(it.key()).dump() + ":";
            AppendShown(*it, depth + 1, out);
        }
    }
    out += object ? '}' : ']';
}

std::string Shown(const nlohmann::json& value)
{
    constexpr std::size_t kMaxShown = 80;
    std::string text;
    AppendShown(value, 0, text);
    if (text.size() > kMaxShown)
        text = text.substr(0, kMaxShown) + "...";
    return text;
}

}  // namespace

Result<ContentFile> ContentFile::Load(const std::filesystem::path& path)
{
    std::string display = path.string();
    // A folder, a pipe or a device in a settings file's place would hang the start or read
    // without end; a regular file too large for settings would take gigabytes to parse.
    Result<bool> there = RegularFile::Exists(path, FileLinks::Follow);
    if (!there.Ok())
        return Result<ContentFile>::Failure(there.Error());
    if (!there.Value())
        return ContentFile(display, nlohmann::json::object());
    Result<RegularFile> file = RegularFile::Open(path, O_RDONLY, FileLinks::Follow);
    if (!file.Ok())
        return Result<ContentFile>::Failure(file.Error());
    Result<std::string> text = file.Value().ReadAll(kMaxFileBytes);
    if (!text.Ok())
        return Result<ContentFile>::Failure(text.Error());
    return Parse(std::move(display), text.Value());
}

Result<ContentFile> ContentFile::Parse(std::string displayName, std::string_view text)
{
    // The parser takes a NUL for the end of the text and would accept what stands before it,
    // whatever follows; JSON has no place for a raw NUL.
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return Result<ContentFile>::Failure(
            fmt::format("{}: is not valid JSON: a NUL byte at offset {}", displayName, nul));
    nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded())
        return Result<ContentFile>::Failure(fmt::format("{}: is not valid JSON", displayName));
    if (!root.is_object())
        return Result<ContentFile>::Failure(
            fmt::format("{}: expected an object of settings at the top", displayName));
    return ContentFile(std::move(displayName), std::move(root));
}

ContentFile ContentFile::FromJson(std::string displayName, nlohmann::json root)
{
    return ContentFile(std::move(displayName), std::move(root));
}

const nlohmann::json* ContentFile::Find(std::string_view key) const
{
    if (askedKeys.find(key) == askedKeys.end())
        askedKeys.emplace(key);
    const nlohmann::json* node = &root;
    std::size_t start = 0;
    while (start <= key.size()) {
        std::size_t dot = key.find('.', start);
        std::string part(key.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end())
                return nullptr;
            node = &*it;
        } else if (node->is_array() && !part.empty() &&
                   part.find_first_not_of("0123456789") == std::string::npos) {
            std::size_t index = std::stoul(part);
            if (index >= node->size())
                return nullptr;
            node = &(*node)[index];
        } else {
            return nullptr;
        }
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    return node;
}

bool ContentFile::Has(std::string_view key) const
{
    return Find(key) != nullptr;
}

void ContentFile::Fail(std::string_view key, std::string_view expected)
{
    if (error.empty())
        error = fmt::format("{}: key '{}': expected {}", name, key, expected);
}

void ContentFile::FailWith(std::string_view key, std::string_view expected,
                           const nlohmann::json& got)
{
    if (error.empty())
        error = fmt::format("{}: key '{}': expected {}, got {}", name, key, expected, Shown(got));
}

void ContentFile::Read(std::string_view key, float& out, float min, float max)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    std::string expected =
        min == std::numeric_limits<float>::lowest() && max == std::numeric_limits<float>::max()
            ? std::string("a number")
            : fmt::format("a number from {} to {}", min, max);
    if (!node->is_number())
        return FailWith(key, expected, *node);
    // Compared as the float it becomes: a bound such as 0.05 is itself rounded to a float, and
    // the file's 0.05 must meet it.
    auto value = static_cast<float>(node->get<double>());
    if (!std::isfinite(value) || value < min || value > max)
        return FailWith(key, expected, *node);
    out = value;
}

void ContentFile::Read(std::string_view key, int& out, int min, int max)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    std::string expected =
        min == std::numeric_limits<int>::min() && max == std::numeric_limits<int>::max()
            ? std::string("a whole number")
            : fmt::format("a whole number from {} to {}", min, max);
    if (!IsWholeInRange(*node, min, max))
        return FailWith(key, expected, *node);
    out = node->get<int>();
}

void ContentFile::Read(std::string_view key, bool& out)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    if (!node->is_boolean())
        return FailWith(key, "true or false", *node);
    out = node->get<bool>();
}

void ContentFile::Read(std::string_view key, std::string& out)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    if (!node->is_string())
        return FailWith(key, "a text", *node);
    out = node->get<std::string>();
}

void ContentFile::ReadWebAddress(std::string_view key, std::string& out, bool emptyMeansNone)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    std::string_view expected =
        emptyMeansNone ? "an http:// or https:// address without spaces, or \"\" for none"
                       : "an http:// or https:// address without spaces";
    if (!node->is_string())
        return FailWith(key, expected, *node);
    const std::string& address = node->get_ref<const std::string&>();
    if (!WebAddress::IsWeb(address) && !(emptyMeansNone && address.empty()))
        return FailWith(key, expected, *node);
    out = address;
}

namespace {

bool ParseHexColor(const std::string& text, glm::vec4& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return false;
    glm::vec4 color(1.0f);
    for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel)
        color[static_cast<int>(channel)] =
            static_cast<float>(std::stoi(text.substr(1 + channel * 2, 2), nullptr, 16)) / 255.0f;
    out = color;
    return true;
}

}  // namespace

void ContentFile::ReadColor(std::string_view key, glm::vec4& out)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    constexpr std::string_view kExpected =
        "a colour: [r, g, b] or [r, g, b, a] with channels from 0 to 1, or \"#RRGGBB\"";
    if (node->is_string()) {
        if (!ParseHexColor(node->get<std::string>(), out))
            FailWith(key, kExpected, *node);
        return;
    }
    if (!node->is_array() || (node->size() != 3 && node->size() != 4))
        return FailWith(key, kExpected, *node);
    glm::vec4 color(1.0f);
    for (std::size_t i = 0; i < node->size(); ++i) {
        const nlohmann::json& channel = (*node)[i];
        if (!channel.is_number() || channel.get<double>() < 0.0 || channel.get<double>() > 1.0)
            return FailWith(key, kExpected, *node);
        color[static_cast<int>(i)] = channel.get<float>();
    }
    out = color;
}

void ContentFile::ReadCurve(std::string_view key, Curve& out)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    constexpr std::string_view kExpected =
        "a curve: a non-empty list of keys [time, value] or [time, value, inSlope, outSlope] of "
        "numbers within a float's range";
    if (!node->is_array() || node->empty())
        return FailWith(key, kExpected, *node);
    std::vector<CurveKey> keys;
    for (const nlohmann::json& entry : *node) {
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4))
            return FailWith(key, kExpected, *node);
        for (const nlohmann::json& number : entry)
            if (!FitsAFloat(number))
                return FailWith(key, kExpected, *node);
        CurveKey curveKey{entry[0].get<float>(), entry[1].get<float>(), 0.0f, 0.0f};
        if (entry.size() == 4) {
            curveKey.inTangent = entry[2].get<float>();
            curveKey.outTangent = entry[3].get<float>();
        }
        keys.push_back(curveKey);
    }
    out = Curve(std::move(keys));
}

void ContentFile::Read(std::string_view key, std::vector<int>& out, int min, int max)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return;
    std::string expected = fmt::format("a list of whole numbers from {} to {}", min, max);
    if (!node->is_array())
        return FailWith(key, expected, *node);
    std::vector<int> values;
    for (const nlohmann::json& entry : *node) {
        if (!IsWholeInRange(entry, min, max))
            return FailWith(key, expected, *node);
        values.push_back(entry.get<int>());
    }
    out = std::move(values);
}

std::size_t ContentFile::ArraySize(std::string_view key)
{
    const nlohmann::json* node = Find(key);
    if (node == nullptr)
        return 0;
    if (!node->is_array()) {
        FailWith(key, "a list", *node);
        return 0;
    }
    return node->size();
}

bool ContentFile::AskedBelow(const std::string& key) const
{
    std::string prefix = key + ".";
    auto it = askedKeys.lower_bound(prefix);
    return it != askedKeys.end() && it->starts_with(prefix);
}

std::optional<ContentFile::KeyPlace> ContentFile::UnknownKeyUnder(const nlohmann::json& node,
                                                                  const std::string& path) const
{
    auto check = [&](const std::string& part,
                     const nlohmann::json& child) -> std::optional<KeyPlace> {
        std::string key = path.empty() ? part : path + "." + part;
        // A name with a dot in it cannot be reached by any key.
        if (part.find('.') != std::string::npos)
            return KeyPlace{path, part};
        if (AskedBelow(key))
            return UnknownKeyUnder(child, key);
        if (askedKeys.contains(key))
            return std::nullopt;
        return KeyPlace{path, part};
    };
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            if (std::optional<KeyPlace> unknown = check(it.key(), *it))
                return unknown;
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            if (std::optional<KeyPlace> unknown = check(std::to_string(i), node[i]))
                return unknown;
    }
    return std::nullopt;
}

// The names the readers asked for directly inside `parent` (the top when empty), sorted.
std::string ContentFile::KeysAskedIn(const std::string& parent) const
{
    std::string prefix = parent.empty() ? std::string() : parent + ".";
    std::set<std::string, std::less<>> names;
    for (auto it = askedKeys.lower_bound(prefix); it != askedKeys.end() && it->starts_with(prefix);
         ++it)
        names.insert(it->substr(prefix.size(), it->find('.', prefix.size()) - prefix.size()));
    return fmt::format("{}", fmt::join(names, ", "));
}

void ContentFile::RejectUnknownKeys()
{
    if (!error.empty())
        return;
    std::optional<KeyPlace> unknown = UnknownKeyUnder(root, "");
    if (!unknown)
        return;
    std::string key =
        unknown->parent.empty() ? unknown->name : unknown->parent + "." + unknown->name;
    std::string known = KeysAskedIn(unknown->parent);
    if (unknown->name.find('.') != std::string::npos)
        error = fmt::format("{}: key '{}': unknown: no key is read from a name with a dot in it; "
                            "nest the names as objects instead",
                            name, key);
    else if (known.empty())
        error = fmt::format("{}: key '{}': unknown: the game reads nothing there", name, key);
    else
        error = fmt::format("{}: key '{}': unknown: expected one of {}", name, key, known);
}

}  // namespace spinshot
