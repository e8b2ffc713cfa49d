// The bonus coins of levels 4, 8...: GameController makes this object active at each stage
// completion, and each activation lays fresh pickups along the road the tank drives next, from
// where it stands to the next stage point. Once the tank stands at that point the object puts
// itself away, so that the next stage completion activates it again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace spinshot {

class BonusStretch final : public Component
{
public:
    // The pickups stand between these fractions of the stretch: clear of the tank where it
    // starts and of the tower's framing where it stops.
    static constexpr float kFirstAt = 0.2f;
    static constexpr float kLastAt = 0.85f;

    Template coinTemplate;         // a pickup with a Bonus, about its own centre
    int coinCount = 6;             // pickups laid per activation
    int coinValue = 5;             // the money of each laid pickup
    float heightAboveRoad = 0.0f;  // of each pickup's centre, world units

    struct Placement
    {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // facing along the road there
    };
    // Where `count` pickups stand along the path of two straight legs, evenly from kFirstAt to
    // kLastAt of its length (one pickup stands halfway). The road pieces use it as well.
    static std::vector<Placement> Spread(const std::array<glm::vec3, 3>& path, int count);

    // The pickups laid by the last activation that are still on the road.
    int LaidCount() const;

    void OnEnable() override;
    void Update() override;

private:
    // Puts the previous activation's uncollected pickups away.
    void ClearLaid();

    std::vector<Handle<GameObject>> laid;
    bool tankDrove = false;
};

}  // namespace spinshot
