// Fuzz target: arbitrary bytes as content/ads.json, read by the loader the start-up uses. Any
// input may be refused, with a message naming the file; none may crash or hang it, and what it
// accepts is within the ranges the simulated network and the overlays rely on.
#include "engine/ads/AdSettings.h"
#include "engine/core/ContentFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace spinshot {
namespace {

bool Within(float value, float min, float max)
{
    return value >= min && value <= max;
}

void CheckAccepted(const AdSettings& settings)
{
    fuzz::Check(Within(settings.fillRate, 0.0f, 1.0f), "the fill rate is a share");
    fuzz::Check(
        Within(settings.loadDelaySeconds, 0.0f, AdSettings::kMaxLoadDelaySeconds) &&
            Within(settings.videoLengthSeconds, 0.0f, AdSettings::kMaxVideoLengthSeconds) &&
            Within(settings.interstitialCloseDelaySeconds, 0.0f, AdSettings::kMaxCloseDelaySeconds),
        "every duration is within its range");
    fuzz::Check(settings.rewardAmount >= 0.0f, "a reward is never negative");
    const std::string& address = settings.advertiserAddress;
    fuzz::Check(address.starts_with("https://") || address.starts_with("http://"),
                "only a web address goes to the open-URL service");
    const AdOverlayTexts& texts = settings.overlayTexts;
    for (const AdOverlayText* text :
         {&texts.interstitialTitle, &texts.videoTitle, &texts.close, &texts.closeWithoutReward,
          &texts.rewardEarned, &texts.visitAdvertiser, &texts.banner})
        fuzz::Check(!text->ru.empty() && !text->en.empty(), "no overlay text is blank");
}

}  // namespace
}  // namespace spinshot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace spinshot;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<ContentFile> content = ContentFile::Parse(AdSettings::kFileName, text);
    if (!content.Ok()) {
        fuzz::Check(content.Error().starts_with("ads.json: "), "a parse error names the file");
        return 0;
    }
    Result<AdSettings> settings = AdSettings::Read(content.Value());
    if (!settings.Ok()) {
        fuzz::Check(settings.Error().starts_with("ads.json: key '"),
                    "a refused value names the file and the key");
        return 0;
    }
    CheckAccepted(settings.Value());
    return 0;
}
