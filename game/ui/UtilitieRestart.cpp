#include "game/ui/UtilitieRestart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace spinshot {

void UtilitieRestart::Start()
{
    button = Handle<Button>(GetGameObject().GetComponent<Button>());
    if (!button) {
        Log::Error("UtilitieRestart on '{}' has no button beside it", GetGameObject().name);
        return;
    }
    button->onClick.AddListener([self = Handle<UtilitieRestart>(this)] {
        if (self)
            self->ReloadScene();
    });
}

void UtilitieRestart::ReloadScene()
{
    GetWorld().LoadScene(GetWorld().ActiveSceneName());
}

}  // namespace spinshot
