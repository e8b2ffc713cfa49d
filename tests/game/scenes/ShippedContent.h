// Where the settings files shipped with the game live in this checkout, for tests that load
// them as the game does.
#pragma once

#include <filesystem>

namespace spinshot::test {

// This header sits in tests/game/scenes/; the content folder is at the checkout's top.
inline std::filesystem::path ShippedContent(const char* fileName)
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
           "content" / fileName;
}

}  // namespace spinshot::test
