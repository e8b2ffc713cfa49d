#include "game/ui/Localizations.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace spinshot {

void Localizations::Start()
{
    language = Device::CurrentLanguage();
    bool russian = language == Language::Russian;
    if (kind == LocalizedKind::Picture) {
        if (Image* image = GetGameObject().GetComponent<Image>())
            image->sprite = russian ? rusSprite : engSprite;
    } else if (kind == LocalizedKind::Label) {
        if (Text* label = GetGameObject().GetComponent<Text>())
            label->text = russian ? rusLabel : engLabel;
    }
}

}  // namespace spinshot
