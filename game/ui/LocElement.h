// One entry of the game's text table: a key and its Russian and English texts.
#pragma once

#include <string>

namespace spinshot {

struct LocElement
{
    std::string key;  // compared exactly, case included
    std::string rusText;
    std::string engText;
};

}  // namespace spinshot
