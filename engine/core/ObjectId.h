// Identity of a scene object or component: which world made it, its slot, and the slot's
// generation. A destroyed object's id never matches a live one again.
#pragma once

#include <cstdint>
#include <vector>

namespace spinshot {

struct ObjectId
{
    std::uint32_t world = 0;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// Slots of the current world's objects; handles ask it whether their target still lives.
class ObjectRegistry
{
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    ObjectId Allocate();
    // The id reads dead from now on; its slot is reused after Release.
    void Kill(ObjectId id);
    void Release(ObjectId id);

    // False for ids of another world, of a destroyed object, or when no world exists.
    static bool IsAlive(ObjectId id);
    // Serial of the current world (0 when none): tells one run of the game from the next.
    static std::uint32_t CurrentWorldSerial();

private:
    struct Slot
    {
        std::uint32_t generation = 0;
        bool alive = false;
    };
    std::uint32_t worldSerial;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
};

}  // namespace spinshot
