#include "tests/reliability/StoreCommits.h"

#include <fmt/format.h>

#include <sstream>

namespace spinshot {

std::optional<StoreCommits::Begin> StoreCommits::ParseBegin(const std::string& line)
{
    std::istringstream words(line);
    std::string word;
    Begin begin;
    if (!(words >> word) || word != "begin" || !(words >> begin.number))
        return std::nullopt;
    while (words >> word) {
        std::size_t equals = word.find('=');
        if (equals == std::string::npos)
            return std::nullopt;
        begin.written[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return begin;
}

namespace {

std::optional<long long> ParseEnd(const std::string& line, const char* expected)
{
    std::istringstream words(line);
    std::string word;
    long long number = 0;
    if (!(words >> word) || word != expected || !(words >> number))
        return std::nullopt;
    return number;
}

}  // namespace

std::optional<long long> StoreCommits::ParseDone(const std::string& line)
{
    return ParseEnd(line, "done");
}

std::optional<long long> StoreCommits::ParseFailed(const std::string& line)
{
    return ParseEnd(line, "failed");
}

std::set<int> StoreCommits::OwnedSkins(const StoreRows& rows)
{
    std::set<int> owned;
    for (const auto& [key, value] : rows)
        if (key.starts_with(kSkinPrefix))
            owned.insert(std::stoi(key.substr(kSkinPrefix.size())));
    return owned;
}

std::string StoreCommits::StepProblem(const StoreRows& from, const StoreRows& to,
                                      const std::vector<int>& prices)
{
    int levelBefore = StoreContents::IntOf(from, kLevelKey, 1);
    int levelAfter = StoreContents::IntOf(to, kLevelKey, 1);
    if (levelAfter < levelBefore)
        return fmt::format("Level went back from {} to {}", levelBefore, levelAfter);
    std::set<int> ownedBefore = OwnedSkins(from);
    std::set<int> ownedAfter = OwnedSkins(to);
    int price = 0;
    std::string bought;
    for (int skin : ownedAfter) {
        if (ownedBefore.contains(skin))
            continue;
        if (skin < 0 || skin >= static_cast<int>(prices.size()))
            return fmt::format("skin {} has no price", skin);
        price += prices[static_cast<std::size_t>(skin)];
        bought += " " + std::to_string(skin);
    }
    for (int skin : ownedBefore)
        if (!ownedAfter.contains(skin))
            return fmt::format("skin {} was owned and is not any more", skin);
    int coins = StoreContents::IntOf(to, kMoneyKey, 0);
    int debit = StoreContents::IntOf(from, kMoneyKey, 0) - coins;
    if (coins < 0)
        return fmt::format("the balance went down to {}", coins);
    if (!bought.empty() && debit != price)
        return fmt::format("skins{} came with a debit of {} coins but cost {}", bought, debit,
                           price);
    if (bought.empty() && debit > 0)
        return fmt::format("{} coins went without a skin bought", debit);
    return std::string();
}

std::string StoreCommits::Describe(const StoreRows& rows)
{
    std::string text;
    for (const auto& [key, value] : rows)
        text += " " + key + "=" + value;
    return text.empty() ? " (empty)" : text;
}

}  // namespace spinshot
