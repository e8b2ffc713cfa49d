#include "game/ui/PrivacyPolicyOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/ui/ExternalPage.h"

namespace spinshot {

void PrivacyPolicyOnStart::Awake()
{
    if (SaveManager::LoadFlag(kAcceptedKey, false))
        GetGameObject().SetActive(false);
    Handle<PrivacyPolicyOnStart> self(this);
    auto wire = [self](const Handle<Button>& button, void (PrivacyPolicyOnStart::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (self)
                    (self.Get()->*handler)();
            });
    };
    wire(policyButton, &PrivacyPolicyOnStart::OpenPolicy);
    wire(acceptButton, &PrivacyPolicyOnStart::Accept);
    wire(declineButton, &PrivacyPolicyOnStart::Decline);
}

void PrivacyPolicyOnStart::OpenPolicy()
{
    ExternalPage::Open(policyUrl, "PrivacyPolicyOnStart.policyUrl");
}

void PrivacyPolicyOnStart::Accept()
{
    SaveManager::SaveValue(kAcceptedKey, 1);
    GetGameObject().SetActive(false);
}

void PrivacyPolicyOnStart::Decline()
{
    if (Device* device = Device::Current())
        device->Quit();
}

}  // namespace spinshot
