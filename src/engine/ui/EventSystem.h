#pragma once
// EventSystem: turns the pointer into UI events. One pointer is followed: the mouse, or the first
// finger down (later fingers are ignored while it is down). The pointer is raycast against the UI as
// it was last laid out: the top-most raycast target wins, honouring canvas order, hierarchy order,
// canvas groups and clip rects. Press, release, click and drag events then go to the nearest handler
// up the parent chain. A click needs a release over the pressed object and no drag in between.
//
// The keyboard has a focus of its own: Tab and Shift+Tab walk it through the controls the pointer
// could press now (so a dialog on top keeps it to its own buttons), in reading order; the arrows hand
// it to the nearest control that way (or to a control that takes them itself, IKeyNavigationHandler);
// Return and Space press the focused control with a tap at its centre, through the same path as the
// pointer. A text field that has the selection takes the editing keys first. A pointer press hides the
// focus until the next key. While the keyboard has the focus, a dialog opening over the focused
// control takes the focus to its own first control, and the control comes back when the dialog goes;
// a focused control that goes away hands the focus to the first control left.
//
// Backends queue input with QueuePointer / QueueText / QueueKey; the "dispatch pointer events" frame
// stage (DispatchQueued) delivers it. Tests call SimulatePointer, which delivers at once.
//
// Thread safety: main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class GameObject;

enum class PointerPhase : int32_t { Down = 0, Move = 1, Up = 2 };

struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;           // screen pixels, origin top-left
    int32_t pointerId = -1;  // -1 mouse, otherwise the finger
    PointerEventData::InputButton button = PointerEventData::InputButton::Left;
};

class EventSystem {
public:
    static EventSystem& Instance();

    // Input from the backend, delivered in order by the next DispatchQueued.
    void QueuePointer(const PointerInput& input);
    void QueueText(std::string utf8);
    void QueueKey(UIKey key);
    // The frame stage: delivers everything queued since the last call.
    void DispatchQueued();
    // Delivers one pointer event now (tests, scripted input).
    void SimulatePointer(PointerPhase phase, Vec2 pixel, int32_t pointerId = -1);
    // Delivers typed text / an editing key to the selected object now.
    void SimulateText(const std::string& utf8);
    void SimulateKey(UIKey key);

    // Top-most raycast target under a screen pixel, or null.
    GameObject* Raycast(Vec2 pixel);
    // Every raycast target under the pixel, top-most first.
    std::vector<GameObject*> RaycastAll(Vec2 pixel);

    // Distance in pixels the pointer must move from the press before a drag begins (default 10).
    int PixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels < 0 ? 0 : pixels; }

    // The object that receives keyboard text (an input field after a tap).
    GameObject* CurrentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // The keyboard focus (null: none, or no key pressed since the last pointer press).
    GameObject* FocusedGameObject() const { return m_Focus.Get(); }
    void SetFocusedGameObject(GameObject* object);
    // The controls the keyboard can reach now, in reading order (rows top to bottom, each left to
    // right): enabled click or key-navigation handlers, interactable, and hit at their centre (or
    // just off it).
    std::vector<GameObject*> FocusableObjects();
    bool IsFocusable(GameObject* object);
    // Presses and releases the centre of a focusable object, as a tap would; false when it is not.
    bool Submit(GameObject* object);
    // The pointer id of those taps.
    static constexpr int32_t kKeyboardPointer = -2;

    // Whether a pointer is down now, and its data.
    bool IsPointerDown() const { return m_Down; }
    const PointerEventData& CurrentPointer() const { return m_Data; }
    // Presses delivered so far (never reset): a control that waits for "the next press anywhere"
    // compares it with the count it saw.
    uint64_t PressCount() const { return m_PressCount; }
    // Drops the pointer state, the selection and the queue (tests, scene changes).
    void Reset();

private:
    EventSystem() = default;
    struct Queued {
        enum class Kind { Pointer, Text, Key } kind;
        PointerInput pointer;
        std::string text;
        UIKey key = UIKey::Return;
    };
    void Process(const PointerInput& input);
    void Press(const PointerInput& input);
    void Move(const PointerInput& input);
    void Release(const PointerInput& input);
    void UpdateHover(GameObject* current);
    void Deliver(const Queued& q);
    void NavigationKey(UIKey key);
    // Moves the keyboard focus, keeping in mind a control a dialog covers.
    void FocusOn(GameObject* object);
    // Once a frame while the keyboard has the focus: moves it off a covered or vanished control.
    void KeepFocus();
    // Where the pointer would press the object now (world space); false when it cannot.
    bool PressPoint(GameObject* object, Vec2& world);
    // Whether the object is on screen and hit at its centre, though perhaps not pressable now.
    bool Uncovered(GameObject* object);
    void MoveFocus(UIKey arrow);
    // The object whose handlers a raycast hit on `hit` makes a focus stop, or null.
    static GameObject* FocusTarget(GameObject* hit);

    std::vector<Queued> m_Queue;
    PointerEventData m_Data;
    Handle<GameObject> m_Selected;
    Handle<GameObject> m_Focus;
    Handle<GameObject> m_Covered;  // the focused control a dialog opened over
    bool m_KeyboardFocus = false;  // a key set the focus, and no pointer press since
    bool m_Down = false;
    int m_DragThreshold = 10;
    uint64_t m_PressCount = 0;
};

}  // namespace engine
