// How big the reliability harnesses run: their quick sizes in `make test`, their full sizes
// when SPINSHOT_PROOF=full is set (`make proof-store`).
#pragma once

#include <cstdlib>
#include <string_view>

namespace spinshot {

inline bool FullProof()
{
    const char* value = std::getenv("SPINSHOT_PROOF");
    return value != nullptr && std::string_view(value) == "full";
}

}  // namespace spinshot
