// The names the game's sounds are registered and played under: GameSounds registers a clip
// for each, and the components play them through Audio at their moments.
#pragma once

namespace spinshot {

struct SoundNames
{
    static constexpr const char* kMusic = "music";  // the looping track
    static constexpr const char* kShot = "shot";    // a projectile leaves the muzzle
    static constexpr const char* kPaint = "paint";  // a projectile paints a segment
    static constexpr const char* kFail = "fail";    // a wall or a painted segment was hit
    static constexpr const char* kTierCleared = "tierCleared";
    static constexpr const char* kStageComplete = "stageComplete";
    static constexpr const char* kLevelComplete = "levelComplete";
    static constexpr const char* kCoin = "coin";  // a coin pickup is collected
};

}  // namespace spinshot
