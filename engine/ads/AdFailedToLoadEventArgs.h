// The argument record of a failed-to-load notification: why the network served no ad, naming
// the ad unit.
#pragma once

#include <string>

namespace spinshot {

struct AdFailedToLoadEventArgs
{
    std::string message;
};

}  // namespace spinshot
