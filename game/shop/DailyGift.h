// The daily gift: the first level completed on a day of the player's calendar pays a number of
// coins, once per day. The day paid is saved as "DailyGiftDay" (YYYYMMDD) in the same frame as
// the coins, so neither lands without the other. A day once paid stays paid: a saved day after
// today (the clock set back, or a day in the future) counts as today's gift given, so moving
// the clock back and forth never pays a day twice. The level-complete panel's UIController
// calls Claim as the panel shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/LocalDate.h"

namespace spinshot {

class GiftChest;

class DailyGift final : public Component
{
public:
    static constexpr const char* kDayKey = "DailyGiftDay";

    int coins = 25;           // paid through the saturating balance
    Handle<GiftChest> chest;  // opened with the coins when the gift pays

    // Whether today's gift is still to give with `savedDay` stored: a saved number that names
    // no day (none saved, or a damaged store) gives it.
    static bool Due(int savedDay, LocalDate today);

    // Pays the gift when it is due today by the world's Calendar; the coins paid, else 0. With
    // no calendar, no gift is given (logged once).
    int Claim();
};

}  // namespace spinshot
