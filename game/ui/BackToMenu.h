// Sits on a button (the game screen's home button) and loads the menu scene when it is
// pressed; it wires the button on its own object when the scene starts.
#pragma once

#include "engine/core/Component.h"

namespace spinshot {

class BackToMenu final : public Component
{
public:
    static constexpr const char* kMenuSceneName = "Menu";

    // Loads the menu scene at the end of the frame.
    void GoToMenu();

    void Start() override;
};

}  // namespace spinshot
