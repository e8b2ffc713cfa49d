#include "engine/animation/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace spinshot {

void Animator::AddBool(std::string name, bool initial)
{
    bools[std::move(name)] = initial;
}

void Animator::AddTrigger(std::string name)
{
    firedCounts[name] = 0;
    triggers[std::move(name)] = false;
}

void Animator::SetBool(std::string_view name, bool value)
{
    auto it = bools.find(name);
    if (it == bools.end())
        return WarnUnknown(name);
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const
{
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void Animator::SetTrigger(std::string_view name)
{
    auto it = triggers.find(name);
    if (it == triggers.end())
        return WarnUnknown(name);
    it->second = true;
}

bool Animator::IsTriggerSet(std::string_view name) const
{
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

int Animator::TriggerFiredCount(std::string_view name) const
{
    auto it = firedCounts.find(name);
    return it != firedCounts.end() ? it->second : 0;
}

void Animator::Update()
{
    for (auto& [name, set] : triggers) {
        if (!set)
            continue;
        set = false;
        ++firedCounts.find(name)->second;
    }
}

void Animator::WarnUnknown(std::string_view name)
{
    if (warned.insert(std::string(name)).second)
        Log::Warning("Animator on '{}' has no parameter '{}'", GetGameObject().name, name);
}

}  // namespace spinshot
