// Cost of the UI's own work in a frame, without drawing: the event system's dispatch and the
// draw list of a HUD-sized screen (a level label, twelve hit icons, a button, a fading panel).
// A steady frame should lay nothing out again.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/PointerInput.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace spinshot;

RectTransform& Box(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max)
{
    RectTransform& rect =
        GameObject::Create(name, &parent.GetTransform()).AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetOffsetMin(min);
    rect.SetOffsetMax(max);
    return rect;
}

struct Hud
{
    explicit Hud(World& world) : input(world), events(world, input)
    {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>().raycastTarget = false;
        canvas.AddComponent<Canvas>();
        Box(canvas, "Tap", {0, 0}, {1080, 1920});
        Text& level =
            Box(canvas, "Level", {390, 56}, {690, 116}).GetGameObject().AddComponent<Text>();
        level.text = std::to_string(7);
        GameObject& row = Box(canvas, "Icons", {328, 128}, {752, 156}).GetGameObject();
        for (int k = 0; k < 12; ++k) {
            GameObject& icon =
                Box(row, "Icon", {36.0f * k, 0}, {36.0f * k + 28, 28}).GetGameObject();
            Box(icon, "Ring", {0, 0}, {28, 28}).GetGameObject().AddComponent<Image>().shape =
                ImageShape::Ring;
            Box(icon, "Ball", {4, 4}, {24, 24}).GetGameObject().AddComponent<Image>().shape =
                ImageShape::Circle;
        }
        GameObject& panelObject = Box(canvas, "Panel", {0, 0}, {1080, 1920}).GetGameObject();
        panel = &panelObject.AddComponent<PanelGroup>();
        panelObject.AddComponent<Image>();
        GameObject& button = Box(panelObject, "Button", {390, 1500}, {690, 1620}).GetGameObject();
        button.AddComponent<Image>();
        button.AddComponent<Button>();
        world.RunFrame();
        for (RectTransform* rect : world.FindObjectsOfType<RectTransform>())
            rects.push_back(rect);
    }

    int Layouts() const
    {
        int total = 0;
        for (const RectTransform* rect : rects)
            total += rect->LayoutCount();
        return total;
    }

    PointerInput input;
    EventSystem events;
    PanelGroup* panel = nullptr;
    UIDrawList drawList;
    std::vector<RectTransform*> rects;
};

void BM_UISteadyFrame(benchmark::State& state)
{
    FixedStepClock clock(1.0 / 60.0);
    World world(clock);
    Hud hud(world);
    hud.drawList.Gather();
    int before = hud.Layouts();
    for (auto _ : state) {
        world.RunFrame();
        hud.drawList.Gather();
        benchmark::DoNotOptimize(hud.drawList.Items().data());
    }
    state.counters["items"] = static_cast<double>(hud.drawList.Items().size());
    state.counters["layoutsPerFrame"] = benchmark::Counter(
        static_cast<double>(hud.Layouts() - before), benchmark::Counter::kAvgIterations);
}

void BM_UIFadingPanelAndMovingFinger(benchmark::State& state)
{
    FixedStepClock clock(1.0 / 60.0);
    World world(clock);
    Hud hud(world);
    hud.input.Press(1, {540, 1560});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        hud.panel->SetAlpha(static_cast<float>(frame % 60) / 60.0f);
        hud.input.Move(1, {540.0f + static_cast<float>(frame % 7), 1560.0f});
        world.RunFrame();
        hud.drawList.Gather();
        benchmark::DoNotOptimize(hud.drawList.Items().data());
    }
}

BENCHMARK(BM_UISteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIFadingPanelAndMovingFinger)->Unit(benchmark::kMicrosecond);

}  // namespace
