// The one kind of address the game hands to the system's opener (a browser): http:// or
// https://. Never a file path or another program's scheme, and never a text the opener could
// take for one of its options (as one starting with '-' would be). Settings check their
// addresses with it when they load; the device checks again before it opens one.
#pragma once

#include <string_view>

namespace spinshot {

class WebAddress
{
public:
    // An http:// or https:// address with something after the scheme and no spaces or
    // control characters.
    static bool IsWeb(std::string_view address);
};

}  // namespace spinshot
