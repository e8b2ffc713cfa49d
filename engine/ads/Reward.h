// What a watched rewarded video earns, as the network reports it: a type and an amount.
#pragma once

#include <string>

namespace spinshot {

struct Reward
{
    std::string type;
    double amount = 0.0;
};

}  // namespace spinshot
