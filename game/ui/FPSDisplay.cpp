#include "game/ui/FPSDisplay.h"

#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateLabels.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace spinshot {

namespace {

const Color kTextColor{0.0f, 0.0f, 0.5f, 1.0f};  // dark blue
constexpr int kHeightPercent = 2;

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

void FPSDisplay::LateUpdate()
{
    if (!placed)
        return;
    float milliseconds = smoothedFrameTime * 1000.0f;
    float framesPerSecond = 1.0f / smoothedFrameTime;
    // A buffer of its own, so that a frame's label allocates nothing.
    std::array<char, 64> text{};
    auto written = fmt::format_to_n(text.data(), text.size(), "{:.1f} ms ({:.0f} fps)",
                                    milliseconds, framesPerSecond);
    ImmediateLabels::Add(std::string_view(text.data(), std::min(written.size, text.size())),
                         overlayRect.min, overlayStyle.fontSize, overlayStyle.textColor);
}

}  // namespace spinshot
