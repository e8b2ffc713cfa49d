// An animation state machine's parameters: bools and triggers with fixed, case-sensitive
// names. A trigger stays set until the machine consumes it on its next update; setting an
// unknown parameter logs a warning once and does nothing, as a misspelt name should.
#pragma once

#include "engine/core/Component.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace spinshot {

class Animator final : public Component
{
public:
    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How many times the trigger has been consumed since the object was created.
    int TriggerFiredCount(std::string_view name) const;

    void Update() override;

private:
    void WarnUnknown(std::string_view name);

    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
    std::map<std::string, int, std::less<>> firedCounts;
    std::set<std::string, std::less<>> warned;
};

}  // namespace spinshot
