#include "game/settings/SecondChanceSettings.h"

#include "game/settings/TextTable.h"

namespace spinshot {

namespace {

// Long enough to see and reach the button; short enough that a refusal is not a wait.
constexpr float kMinOfferSeconds = 0.5f;
constexpr float kMaxOfferSeconds = 30.0f;

}  // namespace

void SecondChanceSettings::Read(ContentFile& content, SecondChanceSettings& out)
{
    content.Read("secondChance.offerDuration", out.offerDuration, kMinOfferSeconds,
                 kMaxOfferSeconds);
    TextTable::ReadText(content, "secondChance.titleText", out.titleText);
    TextTable::ReadText(content, "secondChance.continueText", out.continueText);
    TextTable::ReadText(content, "secondChance.offerText", out.offerText);
    TextTable::ReadText(content, "secondChance.noOfferText", out.noOfferText);
    TextTable::ReadText(content, "secondChance.restartText", out.restartText);
    content.ReadColor("secondChance.dimColor", out.dimColor);
    content.ReadColor("secondChance.cardColor", out.cardColor);
    content.ReadColor("secondChance.textColor", out.textColor);
    content.ReadColor("secondChance.ringColor", out.ringColor);
    content.ReadColor("secondChance.ringTrackColor", out.ringTrackColor);
    content.ReadColor("secondChance.continueColor", out.continueColor);
    content.ReadColor("secondChance.restartColor", out.restartColor);
}

}  // namespace spinshot
