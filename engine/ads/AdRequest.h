// What an ad request asks the network for. The game's requests are default ones (no targeting,
// no test devices, no extras), made as a mobile SDK's are: AdRequest::Builder().Build().
#pragma once

namespace spinshot {

class AdRequest
{
public:
    class Builder
    {
    public:
        AdRequest Build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

}  // namespace spinshot
