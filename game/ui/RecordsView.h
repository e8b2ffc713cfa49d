// The Records panel's tiles: each record's number and the words under it, in the player's
// language, with the counted ones in the plural form their number takes. UIController calls
// Refresh as the panel opens; the numbers come from PlayerRecords and the level being played.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/settings/RecordsSettings.h"

#include <array>
#include <optional>
#include <string>

namespace spinshot {

class Text;
enum class Language;

class RecordsView final : public Component
{
public:
    // The tiles, in the order they are laid out.
    enum Record
    {
        BestLevel,
        LevelsCompleted,
        Shots,
        Hits,
        Accuracy,
        BestStreak,
        CleanStages,
        PlayTime,
        kRecordCount
    };

    struct Values
    {
        int bestLevel = 1;
        int levelsCompleted = 0;
        int shots = 0;
        int hits = 0;
        std::optional<int> accuracyPercent;  // none before the first shot
        int bestStreak = 0;
        int cleanStages = 0;
        int playSeconds = 0;
    };

    struct Shown
    {
        std::string number;
        std::string caption;
    };

    struct Tile
    {
        Handle<Text> number;
        Handle<Text> caption;
    };

    std::array<Tile, kRecordCount> tiles;
    RecordsSettings texts;

    // What each tile shows for these values in the language.
    static std::array<Shown, kRecordCount>
    Describe(const Values& values, const RecordsSettings& texts, Language language);
    // The records as they stand now.
    static Values Current();

    void Refresh();
};

}  // namespace spinshot
