#include "game/ui/ExternalPage.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

#include <set>
#include <string>

namespace spinshot {

void ExternalPage::Open(std::string_view url, std::string_view what)
{
    if (url.empty()) {
        static std::set<std::string, std::less<>> warned;
        if (warned.emplace(what).second)
            Log::Warning("{} is empty; the button opens nothing", what);
        return;
    }
    if (Device* device = Device::Current())
        device->OpenUrl(url);
}

}  // namespace spinshot
