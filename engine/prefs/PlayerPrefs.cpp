#include "engine/prefs/PlayerPrefs.h"

#include <cassert>

namespace spinshot {

namespace {

PreferenceStore* currentStore = nullptr;

}  // namespace

void PlayerPrefs::SetStore(PreferenceStore* store)
{
    currentStore = store;
}

PreferenceStore& PlayerPrefs::Store()
{
    assert(currentStore != nullptr &&
           "PlayerPrefs::Store before SetStore: the platform sets the store at start-up");
    return *currentStore;
}

bool PlayerPrefs::HasStore()
{
    return currentStore != nullptr;
}

}  // namespace spinshot
