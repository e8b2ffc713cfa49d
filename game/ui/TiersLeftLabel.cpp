#include "game/ui/TiersLeftLabel.h"

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/MovePlayer.h"

namespace spinshot {

void TiersLeftLabel::Update()
{
    const GameController& controller = GameController::Instance();
    int left = controller.RemainingTiers();
    bool shown = controller.Tower() != nullptr && !controller.BetweenStages() &&
                 MovePlayer::Instance().moveState == MoveState::Standing && left > framedTiers;
    if (badge && badge->ActiveSelf() != shown)
        badge->SetActive(shown);
    if (!shown || left == shownCount || !label)
        return;
    shownCount = left;
    shownText = Device::CurrentLanguage() == Language::Russian ? text.rusText : text.engText;
    std::size_t mark = shownText.find(kCountMark);
    std::string count = std::to_string(left);
    if (mark != std::string::npos)
        shownText.replace(mark, std::char_traits<char>::length(kCountMark), count);
    else
        shownText = count;
    label->text = shownText;
}

}  // namespace spinshot
