#include "game/ui/FPSDisplay.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateLabels.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>

namespace spinshot {

namespace {

// White over a dark outline reads on a bright sky and a dark one alike.
const Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
const Color kOutlineColor{0.0f, 0.0f, 0.0f, 0.75f};
constexpr int kHeightPercent = 2;
constexpr float kOutlineShare = 0.07f;   // of the font size
constexpr float kBesideGapShare = 0.6f;  // of the font size, between the element and the label

}  // namespace

void FPSDisplay::Start()
{
    const PointerInput* screen = GetWorld().Service<PointerInput>();
    if (screen == nullptr)
        return;
    int width = static_cast<int>(screen->ScreenSize().x);
    int height = static_cast<int>(screen->ScreenSize().y);
    // Whole pixels, the fraction dropped.
    int size = height * kHeightPercent / 100;
    overlayRect = {{0.0f, 0.0f}, {static_cast<float>(width), static_cast<float>(size)}};
    overlayStyle.horizontalAlignment = HorizontalAlignment::Left;
    overlayStyle.verticalAlignment = VerticalAlignment::Top;
    overlayStyle.fontSize = static_cast<float>(size);
    overlayStyle.textColor = kTextColor;
    placed = true;
}

void FPSDisplay::Update()
{
    smoothedFrameTime += (Time::UnscaledDeltaTime() - smoothedFrameTime) * kSmoothing;
}

std::string_view FPSDisplay::Format(float frameSeconds, std::array<char, 64>& buffer)
{
    float milliseconds = frameSeconds * 1000.0f;
    // Until a frame took any time the rate is unknown, not infinite.
    auto written =
        frameSeconds > 0.0f
            ? fmt::format_to_n(buffer.data(), buffer.size(), "{:.1f} ms\n{:.0f} fps", milliseconds,
                               1.0f / frameSeconds)
            : fmt::format_to_n(buffer.data(), buffer.size(), "{:.1f} ms\n-- fps", milliseconds);
    return {buffer.data(), std::min(written.size, buffer.size())};
}

void FPSDisplay::LateUpdate()
{
    if (!placed)
        return;
    glm::vec2 at = overlayRect.min;
    if (const RectTransform* beside = besideRect.Get()) {
        Rect rect = beside->ScreenRect();
        at = {rect.max.x + kBesideGapShare * overlayStyle.fontSize, rect.min.y};
    }
    // A buffer of its own, so that a frame's label allocates nothing.
    std::array<char, 64> buffer{};
    std::string_view text = Format(smoothedFrameTime, buffer);
    float outline = std::max(1.0f, kOutlineShare * overlayStyle.fontSize);
    for (glm::vec2 offset : {glm::vec2(-1.0f, -1.0f), glm::vec2(1.0f, -1.0f),
                             glm::vec2(-1.0f, 1.0f), glm::vec2(1.0f, 1.0f)})
        ImmediateLabels::Add(text, at + outline * offset, overlayStyle.fontSize, kOutlineColor);
    ImmediateLabels::Add(text, at, overlayStyle.fontSize, overlayStyle.textColor);
}

}  // namespace spinshot
