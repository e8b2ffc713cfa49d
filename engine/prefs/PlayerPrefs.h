// The process-wide preference store, so that engine and game code read and write preferences
// without wiring. The platform layer (or a test) sets the store at start-up and clears it at exit.
#pragma once

namespace spinshot {

class PreferenceStore;

class PlayerPrefs
{
public:
    // The store is not owned; nullptr clears it. The store must outlive its use through here.
    static void SetStore(PreferenceStore* store);
    static PreferenceStore& Store();
    static bool HasStore();
};

}  // namespace spinshot
