// Whether the player has the game in front of them: its window focused, shown and not
// minimised, or (on a phone) the app in the foreground. The platform layer reports changes;
// game code that pauses on the way out asks whether the game is active, and how often it has
// gone inactive, so that a focus lost and regained between two looks is not missed. The
// start-up makes one after the world.
#pragma once

namespace spinshot {

class World;

class AppActivity
{
public:
    // Registers itself as the world's service; the game starts active.
    explicit AppActivity(World& world);
    ~AppActivity();
    AppActivity(const AppActivity&) = delete;
    AppActivity& operator=(const AppActivity&) = delete;

    // Platform layer and tests. Repeats of the same state change nothing.
    void SetActive(bool active);
    bool Active() const { return active; }
    // Times the game went from active to inactive since it started.
    long long Interruptions() const { return interruptions; }

    // The current world's one, or null when there is no world or it has none.
    static AppActivity* Current();

private:
    World* world;
    bool active = true;
    long long interruptions = 0;
};

}  // namespace spinshot
