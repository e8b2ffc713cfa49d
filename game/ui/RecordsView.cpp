#include "game/ui/RecordsView.h"

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/PlayerRecords.h"

#include <string_view>

namespace spinshot {

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;

const std::string& InLanguage(const LocElement& text, Language language)
{
    return language == Language::Russian ? text.rusText : text.engText;
}

RecordsView::Shown Counted(int count, const PluralText& words, Language language)
{
    return {std::to_string(count), words.For(count, language)};
}

std::string WithNumber(const std::string& format, int number)
{
    std::string text = format;
    constexpr std::string_view kMark = RecordsSettings::kNumberMark;
    std::size_t at = text.find(kMark);
    if (at == std::string::npos)
        return std::to_string(number);
    return text.replace(at, kMark.size(), std::to_string(number));
}

}  // namespace

std::array<RecordsView::Shown, RecordsView::kRecordCount>
RecordsView::Describe(const Values& values, const RecordsSettings& texts, Language language)
{
    std::array<Shown, kRecordCount> shown;
    shown[BestLevel] = {std::to_string(values.bestLevel), InLanguage(texts.bestLevel, language)};
    shown[LevelsCompleted] = Counted(values.levelsCompleted, texts.levelsCompleted, language);
    shown[Shots] = Counted(values.shots, texts.shots, language);
    shown[Hits] = Counted(values.hits, texts.hits, language);
    shown[Accuracy] = {
        values.accuracyPercent
            ? WithNumber(InLanguage(texts.accuracyValue, language), *values.accuracyPercent)
            : texts.noAccuracy,
        InLanguage(texts.accuracy, language)};
    shown[BestStreak] = Counted(values.bestStreak, texts.bestStreak, language);
    shown[CleanStages] = Counted(values.cleanStages, texts.cleanStages, language);
    int seconds = values.playSeconds;
    if (seconds < kSecondsPerMinute)
        shown[PlayTime] = Counted(seconds, texts.playSeconds, language);
    else if (seconds < kSecondsPerHour)
        shown[PlayTime] = Counted(seconds / kSecondsPerMinute, texts.playMinutes, language);
    else
        shown[PlayTime] = Counted(seconds / kSecondsPerHour, texts.playHours, language);
    return shown;
}

RecordsView::Values RecordsView::Current()
{
    const PlayerRecords& records = PlayerRecords::Instance();
    Values values;
    values.bestLevel = GameController::Instance().Level();
    values.levelsCompleted = records.LevelsCompleted();
    values.shots = records.Shots();
    values.hits = records.Hits();
    values.accuracyPercent = records.AccuracyPercent();
    values.bestStreak = records.BestStreak();
    values.cleanStages = records.CleanStages();
    values.playSeconds = records.PlaySeconds();
    return values;
}

void RecordsView::Refresh()
{
    std::array<Shown, kRecordCount> shown = Describe(Current(), texts, Device::CurrentLanguage());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (Text* number = tiles[i].number.Get())
            number->text = shown[i].number;
        if (Text* caption = tiles[i].caption.Get())
            caption->text = shown[i].caption;
    }
}

}  // namespace spinshot
