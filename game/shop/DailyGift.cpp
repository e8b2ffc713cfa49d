#include "game/shop/DailyGift.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Calendar.h"
#include "game/core/SaveManager.h"
#include "game/shop/MoneyController.h"
#include "game/ui/GiftChest.h"

#include <optional>

namespace spinshot {

bool DailyGift::Due(int savedDay, LocalDate today)
{
    std::optional<LocalDate> saved = LocalDate::FromNumber(savedDay);
    return !saved || *saved < today;
}

int DailyGift::Claim()
{
    const Calendar* calendar = GetWorld().Service<Calendar>();
    if (calendar == nullptr) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("DailyGift: the world has no calendar; no daily gift is given");
        }
        return 0;
    }
    LocalDate today = calendar->Today();
    int saved = SaveManager::LoadInt(kDayKey, 0);
    if (saved != 0 && !LocalDate::FromNumber(saved))
        Log::Warning("The stored '{}' was {}, which is no day; today's gift is given", kDayKey,
                     saved);
    if (!Due(saved, today))
        return 0;
    SaveManager::SaveValue(kDayKey, today.AsNumber());
    MoneyController::Instance().AddMoney(coins);
    if (GiftChest* opened = chest.Get())
        opened->Open(coins);
    return coins;
}

}  // namespace spinshot
