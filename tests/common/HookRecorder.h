// A component that logs every hook call as "<object name>.<Hook>" into one list shared by all
// recorders, so that a test can check the order of callbacks across objects. A test acts
// inside a hook (destroys, creates, deactivates) through onHook.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace spinshot {

class HookRecorder : public Component
{
public:
    // Every call of every recorder, oldest first. WorldFixture empties it for each test.
    static inline std::vector<std::string> calls;

    // Runs after each recorded call, with the hook's name ("Awake", "Update"...). Set it inside
    // BeginDeferAwake/EndDeferAwake to act in Awake or OnEnable.
    std::function<void(std::string_view hook)> onHook;

    // The recorded calls of the named hooks only, in order: tests of the wake-up order leave
    // out the per-frame hooks this way.
    static std::vector<std::string> CallsOf(std::initializer_list<std::string_view> hooks)
    {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            std::string_view hook = std::string_view(call).substr(call.rfind('.') + 1);
            if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end())
                found.push_back(call);
        }
        return found;
    }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view hook)
    {
        calls.push_back(GetGameObject().name + "." + std::string(hook));
        if (onHook)
            onHook(hook);
    }
};

}  // namespace spinshot
