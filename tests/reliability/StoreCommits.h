// The commits a game run reports through SPINSHOT_COMMIT_REPORT_FD ("begin N key=kind:value ...",
// then "done N", or "failed N" for one the store keeps pending), read back, and the rules every
// step from one commit to the next keeps: Level never goes back, no skin is lost, and coins move
// only with a skin bought at its price. The kill -9 harness and the long soak both check a run by
// them.
#pragma once

#include "tests/reliability/StoreContents.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

class StoreCommits
{
public:
    static constexpr const char* kLevelKey = "spinshot.Level";
    static constexpr const char* kMoneyKey = "spinshot.Money";
    static constexpr std::string_view kSkinPrefix = "spinshot.Item";

    struct Begin
    {
        long long number = 0;
        StoreRows written;  // every key the run has written, as the commit leaves it ("-": deleted)
    };

    static std::optional<Begin> ParseBegin(const std::string& line);
    static std::optional<long long> ParseDone(const std::string& line);
    static std::optional<long long> ParseFailed(const std::string& line);
    // The skins a store owns: those with a key, as the shop asks.
    static std::set<int> OwnedSkins(const StoreRows& rows);
    // What is wrong with going from one committed state to the next, given each skin's price:
    // empty when nothing is.
    static std::string StepProblem(const StoreRows& from, const StoreRows& to,
                                   const std::vector<int>& prices);
    // The rows on one line, for a failure's message.
    static std::string Describe(const StoreRows& rows);
};

}  // namespace spinshot
