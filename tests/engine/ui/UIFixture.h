// A world with pointer input and an event system, helpers that build canvases and boxes, and
// recorders of the pointer events objects receive, for the UI toolkit's tests.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/WorldFixture.h"

#include <string>
#include <vector>

namespace spinshot::testing_ui {

// Every pointer event the recorders below received, as "<object>.<Event>", oldest first.
inline std::vector<std::string> pointerLog;

inline void LogPointerEvent(const Component& component, const char* event)
{
    pointerLog.push_back(component.GetGameObject().name + "." + event);
}

// Logs presses, clicks and hovering.
class PressRecorder : public Component,
                      public PointerEnterHandler,
                      public PointerExitHandler,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerClickHandler
{
public:
    void OnPointerEnter(const PointerEvent&) override { LogPointerEvent(*this, "Enter"); }
    void OnPointerExit(const PointerEvent&) override { LogPointerEvent(*this, "Exit"); }
    void OnPointerDown(const PointerEvent&) override { LogPointerEvent(*this, "Down"); }
    void OnPointerUp(const PointerEvent&) override { LogPointerEvent(*this, "Up"); }
    void OnPointerClick(const PointerEvent&) override { LogPointerEvent(*this, "Click"); }
};

// Logs drags, and where the last event of a drag was.
class DragRecorder : public Component,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler
{
public:
    glm::vec2 lastPosition{0.0f};

    void OnBeginDrag(const PointerEvent& event) override { Log("BeginDrag", event); }
    void OnDrag(const PointerEvent& event) override { Log("Drag", event); }
    void OnEndDrag(const PointerEvent& event) override { Log("EndDrag", event); }

private:
    void Log(const char* name, const PointerEvent& event)
    {
        LogPointerEvent(*this, name);
        lastPosition = event.position;
    }
};

class UIFixture : public WorldFixture
{
protected:
    static constexpr glm::vec2 kPortrait{1080.0f, 1920.0f};
    static constexpr int kFinger = 1;

    UIFixture() { pointerLog.clear(); }

    GameObject& MakeCanvas(const std::string& name = "Canvas")
    {
        GameObject& object = world.CreateObject(name);
        object.AddComponent<RectTransform>().raycastTarget = false;
        object.AddComponent<Canvas>();
        return object;
    }

    // A fixed-size box from min to max, canvas units from the parent rect's top-left corner.
    GameObject& Box(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
                    glm::vec2 pivot = {0.5f, 0.5f})
    {
        GameObject& object = GameObject::Create(name, &parent.GetTransform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot(pivot);
        rect.SetOffsetMin(min);
        rect.SetOffsetMax(max);
        return object;
    }

    // Press and release a finger at the point, a frame each.
    void Tap(glm::vec2 point, int pointer = kFinger)
    {
        input.Press(pointer, point);
        Step();
        input.Release(pointer, point);
        Step();
    }

    // A drag of a finger from `from` to `to` in `moves` equal moves, one frame each, then the
    // release at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int moves, int pointer = kFinger)
    {
        input.Press(pointer, from);
        Step();
        for (int i = 1; i <= moves; ++i) {
            input.Move(pointer, from + (to - from) * (static_cast<float>(i) / moves));
            Step();
        }
        input.Release(pointer, to);
        Step();
    }

    PointerInput input{world, kPortrait};
    EventSystem eventSystem{world, input};
};

}  // namespace spinshot::testing_ui
