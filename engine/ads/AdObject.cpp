#include "engine/ads/AdObject.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/MobileAds.h"

#include <cassert>

namespace spinshot {

AdObject::AdObject(MobileAds& ads, AdId id) : ads(&ads), id(id)
{
    ads.Register(id, *this);
}

AdObject::~AdObject()
{
    assert(delivering != this &&
           "an ad object was deleted inside its own event: call Destroy there, drop it later");
    Release();
}

AdNetwork* AdObject::Network() const
{
    if (ads == nullptr)
        return nullptr;
    ads->AssertMainThread();
    return &ads->Network();
}

void AdObject::Release()
{
    if (ads == nullptr)
        return;
    ads->AssertMainThread();
    ads->Unregister(id);
    ads->Network().DestroyAd(id);
    ads = nullptr;
}

}  // namespace spinshot
