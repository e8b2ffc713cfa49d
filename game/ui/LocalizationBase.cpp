#include "game/ui/LocalizationBase.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <set>

namespace spinshot {

namespace {

void WarnOnce(std::string_view key, std::string_view why)
{
    static std::set<std::string, std::less<>> warned;
    // Looked up first: emplace would build a node at every call just to throw it away.
    if (warned.contains(key))
        return;
    warned.emplace(key);
    Log::Warning("no text for \"{}\": {}", key, why);
}

}  // namespace

void LocalizationBase::Awake()
{
    activeTable = Handle<LocalizationBase>(this);
}

std::string LocalizationBase::Translate(std::string_view key)
{
    const LocalizationBase* table = activeTable.Get();
    if (table == nullptr) {
        WarnOnce(key, "the scene has no text table");
        return {};
    }
    for (const LocElement& entry : table->entries)
        if (entry.key == key)
            return Device::CurrentLanguage() == Language::Russian ? entry.rusText : entry.engText;
    WarnOnce(key, "the key is not in the text table");
    return {};
}

}  // namespace spinshot
