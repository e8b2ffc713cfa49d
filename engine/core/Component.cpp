#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace spinshot {

Transform& Component::GetTransform() const
{
    return owner->GetTransform();
}

World& Component::GetWorld() const
{
    return owner->GetWorld();
}

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    if (destroyed || !awoken || !owner->ActiveInHierarchy())
        return;
    if (value)
        GetWorld().EnableComponent(*this);
    else
        GetWorld().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return !destroyed && enabled && owner->ActiveInHierarchy();
}

void Component::StartRoutine(Routine& routine)
{
    if (!destroyed && owner->ActiveInHierarchy())
        GetWorld().Routines().Start(*this, routine);
}

void Component::StartRoutine(Routine&& routine)
{
    if (destroyed || !owner->ActiveInHierarchy())
        return;
    // Finished routines are dropped here rather than while one of them is still resuming.
    ownedRoutines.remove_if([](const Routine& kept) { return kept.Done() || !kept.Running(); });
    ownedRoutines.push_back(std::move(routine));
    GetWorld().Routines().Start(*this, ownedRoutines.back());
}

void Component::StopRoutine(Routine& routine)
{
    GetWorld().Routines().Stop(routine);
}

void Component::StopAllRoutines()
{
    GetWorld().Routines().StopAll(*this);
}

void Component::Invoke(std::function<void()> call, float delaySeconds)
{
    GetWorld().AddDelayedCall(*this, std::move(call), delaySeconds);
}

}  // namespace spinshot
