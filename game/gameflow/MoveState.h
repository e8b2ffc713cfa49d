// Whether the player's tank stands at a stage point or drives between them. MovePlayer keeps
// it; the shooter fires only while the tank stands.
#pragma once

namespace spinshot {

enum class MoveState : int
{
    Standing = 0,
    Driving = 1,
};

}  // namespace spinshot
