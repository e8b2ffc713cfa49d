// The privacy-policy consent panel of the first scene: up at every start until the player
// accepts once; it opens the policy, and declining quits the game. It sits on the panel's
// root and wires its buttons when its object is created.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace spinshot {

class Button;

class PrivacyPolicyOnStart final : public Component
{
public:
    // Saved through SaveValue on acceptance; non-zero switches the panel off at creation.
    static constexpr const char* kAcceptedKey = "PrivacyPolicyOnStart";

    std::string policyUrl;
    Handle<Button> policyButton;
    Handle<Button> acceptButton;
    Handle<Button> declineButton;

    void OpenPolicy();
    // Stores the consent, then switches the panel off.
    void Accept();
    // Asks the device to quit; nothing is stored, so the panel is back at the next start.
    void Decline();

    // Runs before any scene-start step, so a panel accepted before is never seen.
    void Awake() override;
};

}  // namespace spinshot
