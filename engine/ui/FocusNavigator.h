// The keys' and game controllers' way through the UI: a focus that the arrows and a pad's d-pad
// move over the buttons a finger could press now, Enter or a pad's A pressing the focused one,
// and Backspace or a pad's B pressing the button that backs out. With no button focused, Enter,
// the Up arrow and A press the screen's KeyPressSurface (a one-finger game's firing surface) for
// as long as they are held. Every press goes through the event system as a pointer of its own,
// so each rule a finger meets holds for keys and pads alike. A ring over the focused element
// shows where the focus is while keys or a pad are in use; a pointer's press or move hides it.
// The start-up makes one after the event system and keeps it for the run.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/MoveHandler.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace spinshot {

class EventSystem;
class FocusHint;
class GameObject;
class Image;
class PointerInput;
class RectTransform;
class World;

// The focus ring's look; the game reads it from its settings.
struct FocusRingStyle
{
    Color color{1.0f, 0.84f, 0.2f, 1.0f};
    float thickness = 8.0f;  // canvas units of the ring's own canvas
    float margin = 10.0f;    // canvas units between the element's edge and the ring's
};

// Rules, in screen pixels:
// - Reachable: a button that is active, interactable, and the click target of a press at its
//   rect's centre (nothing drawn over it takes that press); a MoveHandler whose centre no other
//   element covers; never one whose FocusHint says `skip`. While a full-screen ad covers the
//   screen nothing of the game is: the ring stands on the ad's close button once it can close,
//   and Enter, A, Backspace and B press it.
// - The focus stays on its element while that stays reachable. When it is lost, with the
//   KeyPressSurface reachable the focus goes back to the play (none); otherwise to a reachable
//   element whose FocusHint says `first`, else the nearest one, else the first from the top.
// - A move goes to the reachable element whose centre lies ahead in that direction (within about
//   63 degrees of it) and scores best by closeness and alignment (distance ahead over squared
//   distance). Where none lies
//   ahead, the focus goes back to the play while the surface is reachable, and stays otherwise.
//   The first move while the ring is hidden only shows the ring where the focus already is.
// - Enter and A press where the focus is, or on the surface without one; the Up arrow does so
//   only without one (with a focus it moves). Releasing the last key that holds the press
//   releases it there: a button clicks, a held fire stops. A move while a button is held lets
//   it go without a click.
class FocusNavigator
{
public:
    // Over every game canvas and the ad overlay, whose close button it shows too.
    static constexpr int kSortOrder = 1001;
    // The pointer id of the keys' and pads' presses; no finger or mouse has it.
    static constexpr int kPointerId = -1;

    // Reads the world's KeyboardInput and GamepadInput, whichever exist, in the input phase
    // after the event system's dispatch; builds its ring, kept across scene loads.
    FocusNavigator(World& world, EventSystem& events, PointerInput& pointers,
                   FocusRingStyle style = {});
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The focused element as of this frame's input phase; null for the play or none.
    GameObject* Focused() const { return focused.Get(); }
    bool RingShown() const;
    // Where the ring is drawn, in screen pixels; empty while it is hidden.
    std::optional<Rect> RingRect() const;

private:
    struct Candidate
    {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        FocusHint* hint = nullptr;
        bool button = false;  // else a MoveHandler
        Rect screen;
    };
    enum Source : unsigned
    {
        kEnter = 1u << 0,
        kArrowUp = 1u << 1,
        kPadA = 1u << 2,
    };

    void OnFrame();
    void ReadKeys();
    void ReadPad();
    // Fills `reachable` and finds the surface; drops or replaces a focus that lost its reach.
    void Resolve();
    void GatherReachable();
    bool IsReachable(const Candidate& candidate) const;
    const Candidate* Find(const GameObject* object) const;
    const Candidate* ChooseDefault(std::optional<glm::vec2> near) const;
    const Candidate* Ahead(glm::vec2 from, MoveDirection direction, const GameObject* skip) const;
    void Move(MoveDirection direction);
    void PressDown(Source source);
    void PressUp(Source source);
    void Back();
    void Click(glm::vec2 point);
    // Lets a held button go without its click.
    void CancelPress();
    void SetFocus(const Candidate* candidate);
    void BuildRing();
    // Presses a covering ad's close button; false when no ad covers the screen.
    bool PressAdClose();
    void PlaceRing();
    void PlaceRingAround(const Rect& area, const Image* look, glm::vec2 perUnit);

    World* world;
    EventSystem* events;
    PointerInput* pointers;
    FocusRingStyle style;
    Handle<GameObject> focused;
    std::optional<glm::vec2> lastFocusCentre;
    bool keysInUse = false;
    std::vector<Candidate> candidates;  // scratch: every focusable element on the canvases
    std::vector<Candidate> reachable;
    std::optional<glm::vec2> surfacePoint;  // where a press of the play lands, when reachable
    std::optional<Rect> adClose;            // a covering ad's close button, once it can close
    unsigned pressSources = 0;
    bool pressing = false;
    bool pressingButton = false;
    glm::vec2 pressPoint{0.0f};
    Handle<GameObject> ringRoot;
    Handle<GameObject> ringObject;
    Handle<RectTransform> ringRect;
    Handle<Image> ringImage;
};

}  // namespace spinshot
