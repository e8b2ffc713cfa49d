#include "engine/core/ObjectId.h"

#include <cassert>

namespace spinshot {

namespace {

ObjectRegistry* currentRegistry = nullptr;
std::uint32_t lastWorldSerial = 0;

}  // namespace

ObjectRegistry::ObjectRegistry() : worldSerial(++lastWorldSerial)
{
    // Slot 0 stays unused, so a default ObjectId is never alive.
    slots.push_back({});
    currentRegistry = this;
}

ObjectRegistry::~ObjectRegistry()
{
    if (currentRegistry == this)
        currentRegistry = nullptr;
}

ObjectId ObjectRegistry::Allocate()
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    Slot& slot = slots[index];
    ++slot.generation;
    slot.alive = true;
    return {worldSerial, index, slot.generation};
}

void ObjectRegistry::Kill(ObjectId id)
{
    assert(id.world == worldSerial && "an id of another world was killed");
    Slot& slot = slots[id.index];
    if (slot.generation == id.generation)
        slot.alive = false;
}

void ObjectRegistry::Release(ObjectId id)
{
    Slot& slot = slots[id.index];
    if (slot.generation == id.generation && !slot.alive) {
        ++slot.generation;
        freeSlots.push_back(id.index);
    }
}

std::uint32_t ObjectRegistry::CurrentWorldSerial()
{
    return currentRegistry != nullptr ? currentRegistry->worldSerial : 0;
}

bool ObjectRegistry::IsAlive(ObjectId id)
{
    ObjectRegistry* registry = currentRegistry;
    if (registry == nullptr || id.world != registry->worldSerial || id.index == 0)
        return false;
    const Slot& slot = registry->slots[id.index];
    return slot.alive && slot.generation == id.generation;
}

}  // namespace spinshot
