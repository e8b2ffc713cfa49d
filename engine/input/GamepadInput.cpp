#include "engine/input/GamepadInput.h"

#include "engine/core/World.h"

namespace spinshot {

namespace {

// Enough for every controller a player plugs in; more take one allocation.
constexpr std::size_t kTypicalPads = 4;

}  // namespace

GamepadInput::GamepadInput(World& world) : world(&world)
{
    world.SetService<GamepadInput>(this);
    // The hook cannot be removed; it does nothing once this queue is gone.
    world.AddFrameHook(FramePhase::PollEvents, [this] {
        if (this->world->Service<GamepadInput>() == this)
            BeginFrame();
    });
    queued.reserve(8);
    frameEvents.reserve(8);
    pads.reserve(kTypicalPads);
}

GamepadInput::~GamepadInput()
{
    if (world->Service<GamepadInput>() == this)
        world->SetService<GamepadInput>(nullptr);
}

GamepadInput* GamepadInput::Current()
{
    return World::Exists() ? World::Current().Service<GamepadInput>() : nullptr;
}

void GamepadInput::Push(const GamepadEvent& event)
{
    queued.push_back(event);
}

bool GamepadInput::GetButton(PadButton button) const
{
    return HeldByAny().test(Index(button));
}

GamepadInput::PadState& GamepadInput::StateOf(int pad)
{
    for (PadState& state : pads)
        if (state.pad == pad)
            return state;
    pads.push_back({pad, {}});
    return pads.back();
}

GamepadInput::Buttons GamepadInput::HeldByAny() const
{
    Buttons any;
    for (const PadState& state : pads)
        any |= state.held;
    return any;
}

void GamepadInput::BeginFrame()
{
    frameEvents.clear();
    frameEvents.swap(queued);
    wentDown.reset();
    wentUp.reset();
    for (const GamepadEvent& event : frameEvents) {
        std::size_t index = Index(event.button);
        bool wasHeld = HeldByAny().test(index);
        StateOf(event.pad).held.set(index, event.action == PadAction::Down);
        bool isHeld = HeldByAny().test(index);
        if (isHeld && !wasHeld)
            wentDown.set(index);
        else if (wasHeld && !isHeld)
            wentUp.set(index);
    }
}

}  // namespace spinshot
