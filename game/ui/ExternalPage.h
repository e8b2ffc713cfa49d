// Opens an external address (a store page, a social page, the privacy policy) in the device's
// browser, for the menu's and the panels' link buttons.
#pragma once

#include <string_view>

namespace spinshot {

class ExternalPage
{
public:
    // An empty address is a scene that set none: it logs once per `what` (the field's owner
    // and name) and opens nothing. Without a device nothing opens either.
    static void Open(std::string_view url, std::string_view what);
};

}  // namespace spinshot
