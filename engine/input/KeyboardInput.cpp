#include "engine/input/KeyboardInput.h"

#include "engine/core/World.h"

namespace spinshot {

KeyboardInput::KeyboardInput(World& world) : world(&world)
{
    world.SetService<KeyboardInput>(this);
    // The hook cannot be removed; it does nothing once this queue is gone.
    world.AddFrameHook(FramePhase::PollEvents, [this] {
        if (this->world->Service<KeyboardInput>() == this)
            BeginFrame();
    });
    queued.reserve(8);
    frameEvents.reserve(8);
}

KeyboardInput::~KeyboardInput()
{
    if (world->Service<KeyboardInput>() == this)
        world->SetService<KeyboardInput>(nullptr);
}

KeyboardInput* KeyboardInput::Current()
{
    return World::Exists() ? World::Current().Service<KeyboardInput>() : nullptr;
}

void KeyboardInput::Push(const KeyEvent& event)
{
    queued.push_back(event);
}

void KeyboardInput::BeginFrame()
{
    frameEvents.clear();
    frameEvents.swap(queued);
    wentDown.reset();
    wentUp.reset();
    for (const KeyEvent& event : frameEvents) {
        std::size_t index = Index(event.key);
        bool down = event.action == KeyAction::Down;
        if (down == held.test(index))
            continue;
        held.set(index, down);
        (down ? wentDown : wentUp).set(index);
    }
}

}  // namespace spinshot
