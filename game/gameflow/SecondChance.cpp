#include "game/gameflow/SecondChance.h"

namespace spinshot {

void SecondChance::Offer()
{
    offering = true;
}

void SecondChance::CloseOffer()
{
    counting = false;
    offering = false;
}

void SecondChance::WatchForContinue()
{
    CloseOffer();
}

void SecondChance::RaiseContinued()
{
    Continued.Invoke();
}

void SecondChance::Start() {}

void SecondChance::Update() {}

PanelGroup* SecondChance::Group()
{
    return nullptr;
}

}  // namespace spinshot
