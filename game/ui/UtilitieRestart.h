// Sits on any button and loads the active scene again when it is pressed; it finds and wires
// the button on its own object when the scene starts.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace spinshot {

class Button;

class UtilitieRestart final : public Component
{
public:
    Handle<Button> button;  // the button on its own object, found at Start

    // Loads the active scene again, by its name, at the end of the frame.
    void ReloadScene();

    void Start() override;
};

}  // namespace spinshot
