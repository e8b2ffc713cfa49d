#include "engine/core/WebAddress.h"

#include <algorithm>

namespace spinshot {

bool WebAddress::IsWeb(std::string_view address)
{
    for (std::string_view scheme : {"https://", "http://"})
        if (address.size() > scheme.size() && address.starts_with(scheme))
            return std::none_of(address.begin(), address.end(), [](char letter) {
                auto code = static_cast<unsigned char>(letter);
                return code <= 0x20 || code == 0x7F;
            });
    return false;
}

}  // namespace spinshot
