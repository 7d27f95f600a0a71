#pragma once
// Pointer data and the handler interfaces the EventSystem delivers to. A component implements the
// interfaces it cares about; each notification goes to every enabled handler on the nearest object
// up the parent chain (from the object under the pointer) that has one.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

// One pointer (mouse or the first finger). Positions are screen pixels, origin top-left, y down.
class PointerEventData {
public:
    enum class InputButton : int32_t { Left = 0, Right = 1, Middle = 2 };

    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since the previous event
    InputButton button = InputButton::Left;
    int32_t pointerId = -1;              // -1 mouse, otherwise the finger
    Handle<GameObject> pointerEnter;     // object under the pointer
    Handle<GameObject> pointerPress;     // object that took the press (or that will take the click)
    Handle<GameObject> rawPointerPress;  // object under the pointer at the press
    Handle<GameObject> pointerDrag;      // object that takes drag events
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // an IInitializePotentialDragHandler may clear it
    float clickTime = 0;           // unscaled time of the last click
    int32_t clickCount = 0;

    GameObject* PointerPress() const { return pointerPress.Get(); }
    GameObject* PointerDrag() const { return pointerDrag.Get(); }
    GameObject* PointerEnter() const { return pointerEnter.Get(); }
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keys besides typed text: the editing keys a text field takes, and the keys that move the keyboard
// focus (Tab, BackTab = Shift+Tab, the arrows) and press what it is on (Return, Space).
enum class UIKey : int32_t {
    Backspace = 0,
    Delete = 1,
    Return = 2,
    Left = 3,
    Right = 4,
    Home = 5,
    End = 6,
    Escape = 7,
    Up = 8,
    Down = 9,
    Tab = 10,
    BackTab = 11,
    Space = 12,
    // With Shift: the caret moves and the selection follows it.
    SelectLeft = 13,
    SelectRight = 14,
    SelectHome = 15,
    SelectEnd = 16,
    // Ctrl+A.
    SelectAll = 17
};

// The selected object gets keyboard text (UTF-8) and editing keys.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(UIKey key) = 0;
};

// A control that takes the arrows and Return / Space itself while it has the keyboard focus (a
// grid's cursor, a slider).
class IKeyNavigationHandler {
public:
    virtual ~IKeyNavigationHandler() = default;
    // True when the key was used; an unused arrow moves the focus on to the nearest control that way,
    // an unused Return / Space taps the control.
    virtual bool OnNavigationKey(UIKey key) = 0;
    // Whether Tab stops here now (a control switched off says no).
    virtual bool AcceptsFocus() const { return true; }
    // Whether it shows its own focus (then no ring is drawn around it).
    virtual bool DrawsOwnFocus() const { return false; }
};

namespace detail {
void LogHandlerFailure(const GameObject* object);
}

namespace ExecuteEvents {
// Calls fn(handler) on every enabled T on `object`; true when there was at least one.
template <class T, class F>
bool Execute(GameObject* object, F&& fn) {
    if (!object || !object->ActiveInHierarchy()) return false;
    bool any = false;
    Handle<GameObject> guard(object);
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        auto* t = dynamic_cast<T*>(c);
        if (!t || !c->IsActiveAndEnabled()) continue;
        any = true;
        try {
            fn(*t);
        } catch (...) {
            detail::LogHandlerFailure(object);  // a failing handler never stops the dispatch
        }
        if (!guard) break;  // a handler destroyed the object
    }
    return any;
}
// The nearest object from `object` up the parent chain with an enabled T, or null.
template <class T>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c)) return o;
        }
    return nullptr;
}
// Execute on the nearest handler up the chain; returns the object that handled it, or null.
template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& fn) {
    GameObject* target = GetEventHandler<T>(object);
    if (target) Execute<T>(target, fn);
    return target;
}
}  // namespace ExecuteEvents

}  // namespace engine
