#include "game/ui/BackToMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace spinshot {

void BackToMenu::Start()
{
    Button* button = GetGameObject().GetComponent<Button>();
    if (button == nullptr) {
        Log::Error("BackToMenu on '{}' has no button beside it", GetGameObject().name);
        return;
    }
    button->onClick.AddListener([self = Handle<BackToMenu>(this)] {
        if (self)
            self->GoToMenu();
    });
}

void BackToMenu::GoToMenu()
{
    GetWorld().LoadScene(kMenuSceneName);
}

}  // namespace spinshot
