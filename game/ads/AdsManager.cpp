#include "game/ads/AdsManager.h"

namespace spinshot {

void AdsManager::ShowInterstitial() {}

bool AdsManager::IsRewardedReady()
{
    return false;
}

void AdsManager::ShowRewarded(std::function<void()>, std::function<void()>) {}

void AdsManager::OnDestroy() {}

}  // namespace spinshot
