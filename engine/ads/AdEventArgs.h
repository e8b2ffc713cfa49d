// The argument record of an ad notification that carries no data (loaded, opening, started,
// closed, left application); listeners get it beside the ad object that sent it.
#pragma once

namespace spinshot {

struct AdEventArgs
{};

}  // namespace spinshot
