#include "engine/input/PointerInput.h"

#include "engine/core/World.h"

namespace spinshot {

PointerInput::PointerInput(World& world, glm::vec2 screenSize)
    : world(&world), screenSize(screenSize)
{
    world.SetService<PointerInput>(this);
    world.AddFrameHook(FramePhase::PollEvents, [this] {
        if (this->world->Service<PointerInput>() == this)
            BeginFrame();
    });
    queued.reserve(16);
    frameEvents.reserve(16);
}

PointerInput::~PointerInput()
{
    if (world->Service<PointerInput>() == this)
        world->SetService<PointerInput>(nullptr);
}

void PointerInput::Push(const PointerEvent& event)
{
    queued.push_back(event);
}

void PointerInput::BeginFrame()
{
    frameEvents.clear();
    frameEvents.swap(queued);
}

}  // namespace spinshot
