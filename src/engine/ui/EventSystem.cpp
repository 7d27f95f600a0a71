/*
 * Turns queued pointer, text and key input into handler calls. Pointer input goes from Deliver
 * through Process into Press, Move or Release, which share one m_Data record from press to
 * release. Keys go first to the selected object's text handler, then to NavigationKey, which moves
 * the focus or has Submit feed a synthetic tap through Process. Focus and pointer both hit-test
 * the raycast targets of UISystem, so they agree on what is reachable. Handlers may destroy
 * objects, so state that outlives an event is kept in handles.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace detail {
void LogHandlerFailure(const GameObject* object) {
    Log::Error("ui", "an event handler on \"" + (object ? object->Name() : std::string("?")) + "\" threw");
}
}  // namespace detail

namespace {
// World-space centre and size of an object's rect.
bool WorldBox(GameObject* object, Vec2& centre, Vec2& size) {
    auto* rt = object ? object->TransformAs<RectTransform>() : nullptr;
    if (!rt) return false;
    auto c = rt->WorldCorners();
    // Corners 0 and 2 are taken as opposite ones: (10,20) and (110,60) give centre (60,40) and
    // size (100,40).
    centre = (c[0].xy() + c[2].xy()) * 0.5f;
    size = {std::fabs(c[2].x - c[0].x), std::fabs(c[2].y - c[0].y)};
    return true;
}

// Where a control is tried for a press: its centre, then a little off it (a centre on the line
// between two of its cells or behind a gap in it still finds the control).
std::array<Vec2, 5> ProbePoints(Vec2 centre, Vec2 size) {
    // A fifth of the size keeps the extra probes well inside: a 100 x 40 box is probed 20 and 8
    // off its centre.
    const Vec2 q{size.x * 0.2f, size.y * 0.2f};
    return {centre, centre + Vec2{q.x, q.y}, centre + Vec2{-q.x, q.y}, centre + Vec2{q.x, -q.y},
            centre + Vec2{-q.x, -q.y}};
}
}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

void EventSystem::QueuePointer(const PointerInput& input) {
    // Fields of the other kinds get fillers; the Return here is not read, since Deliver looks at
    // the key for Kind::Key alone.
    m_Queue.push_back({Queued::Kind::Pointer, input, {}, UIKey::Return});
}

void EventSystem::QueueText(std::string utf8) {
    m_Queue.push_back({Queued::Kind::Text, {}, std::move(utf8), UIKey::Return});
}

void EventSystem::QueueKey(UIKey key) {
    m_Queue.push_back({Queued::Kind::Key, {}, {}, key});
}

void EventSystem::DispatchQueued() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Queued> batch = std::move(m_Queue);
    // Must come before the loop: clearing afterwards would drop the input that handlers queue
    // during delivery.
    m_Queue.clear();
    for (const Queued& q : batch) Deliver(q);
    // Runs after the batch, and on frames without input too, so it judges the screen as the
    // handlers left it.
    KeepFocus();
}

void EventSystem::SetFocusedGameObject(GameObject* object) {
    FocusOn(object);
    // An explicit choice forgets the covered control, so KeepFocus won't jump back to it. FocusOn
    // alone leaves it remembered, which lets the keyboard move about inside a dialog.
    m_Covered.Reset();
}

void EventSystem::FocusOn(GameObject* object) {
    m_Focus = Handle<GameObject>(object);
    // Focusing null also idles KeepFocus, which would otherwise pick a new control on the next
    // frame.
    m_KeyboardFocus = object != nullptr;
}

// Looser than PressPoint: it asks whether the top hit lies in the object's subtree, not whether
// the control accepts input, so a disabled but visible control still counts.
bool EventSystem::Uncovered(GameObject* object) {
    Vec2 centre, size;
    if (!object || !object->ActiveInHierarchy() || !WorldBox(object, centre, size)) return false;
    for (Vec2 p : ProbePoints(centre, size)) {
        GameObject* hit = Raycast(RectTransform::WorldToScreen(p));
        while (hit && hit != object) hit = hit->Parent();
        if (hit) return true;
    }
    return false;
}

void EventSystem::KeepFocus() {
    // During a press the focus stays put, so it can't shift between the down and the up.
    if (!m_KeyboardFocus || m_Down) return;
    GameObject* focus = m_Focus.Get();
    if (focus && IsFocusable(focus)) return;
    if (focus && Uncovered(focus)) return;  // switched off for a moment (a tap guard)
    GameObject* covered = m_Covered.Get();
    // Reached when the current focus is neither pressable nor visible. If focus went from A to B
    // as a dialog opened, losing B brings A back once A can be pressed again.
    if (covered && IsFocusable(covered)) {
        m_Focus = m_Covered;  // the dialog over it went
        m_Covered.Reset();
        return;
    }
    std::vector<GameObject*> stops = FocusableObjects();
    if (stops.empty()) return;  // nothing to go to yet (a screen still coming in): try next frame
    // A control already remembered is kept: when a second dialog covers the first, the return
    // still leads to the control below both. An inactive control is not remembered, as it is gone
    // rather than covered.
    if (focus && focus->ActiveInHierarchy() && !covered) m_Covered = m_Focus;
    m_Focus = Handle<GameObject>(stops.front());
}

void EventSystem::Deliver(const Queued& q) {
    switch (q.kind) {
        case Queued::Kind::Pointer:
            Process(q.pointer);
            break;
        case Queued::Kind::Text:
            SimulateText(q.text);
            break;
        case Queued::Kind::Key:
            SimulateKey(q.key);
            break;
    }
}

void EventSystem::SimulatePointer(PointerPhase phase, Vec2 pixel, int32_t pointerId) {
    PointerInput in;
    in.phase = phase;
    in.position = pixel;
    in.pointerId = pointerId;
    // Bypasses the queue and KeepFocus; the button stays at its default, Left.
    Process(in);
}

void EventSystem::SimulateText(const std::string& utf8) {
    // Goes to the selected object itself, not up its parents; with nothing selected the text is
    // dropped.
    ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(),
                                              [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SimulateKey(UIKey key) {
    const bool tab = key == UIKey::Tab || key == UIKey::BackTab;
    // OnKey reports nothing back, so an enabled text handler uses up the key even if it ignores
    // it: arrows don't move the focus while a text field is selected. Tab skips this step so that
    // it can leave the field.
    if (!tab && ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(),
                                                          [&](ITextInputHandler& h) { h.OnKey(key); }))
        return;
    NavigationKey(key);
}

// The nearest object with a key-navigation or click handler decides. On one object, key navigation
// outranks click, whatever the component order.
GameObject* EventSystem::FocusTarget(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        IKeyNavigationHandler* nav = nullptr;
        bool click = false;
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            if (!nav) nav = dynamic_cast<IKeyNavigationHandler*>(c);
            click = click || dynamic_cast<IPointerClickHandler*>(c) != nullptr;
        }
        // A refusal ends the search instead of climbing on, so a switched-off control doesn't pass
        // its focus stop to a clickable parent.
        if (nav) return nav->AcceptsFocus() ? o : nullptr;
        if (click) {
            const Button* button = o->GetComponent<Button>();
            return !button || button->IsInteractable() ? o : nullptr;
        }
    }
    return nullptr;
}

bool EventSystem::IsFocusable(GameObject* object) {
    Vec2 at;
    return PressPoint(object, at);
}

bool EventSystem::PressPoint(GameObject* object, Vec2& world) {
    if (!object || !object->ActiveInHierarchy()) return false;
    Vec2 centre, size;
    if (!WorldBox(object, centre, size)) return false;
    // Hit where the pointer would press it: covered controls (the screen under a dialog) drop out.
    const auto& targets = UISystem::Instance().RaycastTargets();
    for (Vec2 p : ProbePoints(centre, size)) {
        // Walks from the top-most target down; testing before the decrement lets the unsigned
        // index stop after 0 without wrapping.
        for (size_t i = targets.size(); i-- > 0;) {
            const UIRaycastTarget& t = targets[i];
            Graphic* g = t.graphic.Get();
            if (!g || !t.Contains(p)) continue;
            // The top live target settles this probe. If it leads elsewhere, what lies beneath is
            // covered here, so the next probe is tried.
            if (FocusTarget(g->GetGameObject()) != object) break;
            world = p;
            return true;
        }
    }
    return false;
}

std::vector<GameObject*> EventSystem::FocusableObjects() {
    std::vector<GameObject*> found;
    const auto& targets = UISystem::Instance().RaycastTargets();
    for (const UIRaycastTarget& t : targets) {
        Graphic* g = t.graphic.Get();
        GameObject* o = g ? FocusTarget(g->GetGameObject()) : nullptr;
        // A control with several raycast graphics, such as a background and a label, turns up
        // repeatedly but must be one stop.
        if (o && std::find(found.begin(), found.end(), o) == found.end()) found.push_back(o);
    }
    struct Stop {
        GameObject* object;
        Vec2 centre, size;
    };
    std::vector<Stop> stops;
    for (GameObject* o : found) {
        Stop s{o, {}, {}};
        // Being in the target list doesn't mean being reachable, so covered controls are dropped
        // here by the same test that Submit uses.
        if (WorldBox(o, s.centre, s.size) && IsFocusable(o)) stops.push_back(s);
    }
    // Reading order: a control starts a new row when its centre lies below the middle of the row's
    // first control's lower half; each row runs left to right. World y runs upward.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.centre.y > b.centre.y; });
    std::vector<GameObject*> out;
    // With a first control 40 high at y 300, the row reaches down to above 280: centres at 300 and
    // 290 share it, and one at 275 starts the next. The limit is measured from the row's first
    // control, so a slightly sloping line can't chain into one endless row.
    for (size_t i = 0; i < stops.size();) {
        size_t j = i + 1;
        while (j < stops.size() && stops[i].centre.y - stops[j].centre.y < stops[i].size.y * 0.5f) ++j;
        std::stable_sort(stops.begin() + ptrdiff_t(i), stops.begin() + ptrdiff_t(j),
                         [](const Stop& a, const Stop& b) { return a.centre.x < b.centre.x; });
        for (size_t k = i; k < j; ++k) out.push_back(stops[k].object);
        i = j;
    }
    return out;
}

bool EventSystem::Submit(GameObject* object) {
    Vec2 at;
    // m_Data describes a single pointer, so a tap can't be slipped in while another press is under
    // way.
    if (m_Down || !PressPoint(object, at)) return false;
    PointerInput in;
    // The own id tells Press to keep the focus, and lets the matching Up through Process. Since it
    // isn't the mouse's -1, Release also clears the hover afterwards.
    in.pointerId = kKeyboardPointer;
    in.position = RectTransform::WorldToScreen(at);
    in.phase = PointerPhase::Down;
    Process(in);
    in.phase = PointerPhase::Up;
    Process(in);
    // True means the tap was delivered; a handler of the Down may still have prevented the click.
    return true;
}

void EventSystem::NavigationKey(UIKey key) {
    const bool arrow = key == UIKey::Up || key == UIKey::Down || key == UIKey::Left || key == UIKey::Right;
    const bool press = key == UIKey::Return || key == UIKey::Space;
    const bool tab = key == UIKey::Tab || key == UIKey::BackTab;
    // Editing keys such as Home or Escape end here when no text handler took them.
    if (!arrow && !press && !tab) return;
    GameObject* focus = m_Focus.Get();
    if (focus && !IsFocusable(focus)) {
        // Still on screen and uncovered but switched off for a moment (a tap guard): the key waits.
        if (!tab && Uncovered(focus)) return;
        focus = nullptr;
    }
    if (tab) {
        // Tab leaves a text field for the control after it.
        if (!focus && IsFocusable(m_Selected.Get())) focus = m_Selected.Get();
        // Deselecting comes before the stops are gathered, because OnDeselect handlers may change
        // what can be focused.
        if (m_Selected) SetSelectedGameObject(nullptr);
        std::vector<GameObject*> stops = FocusableObjects();
        if (stops.empty()) return;
        auto at = std::find(stops.begin(), stops.end(), focus);
        size_t i = 0;
        if (at != stops.end()) {
            const size_t n = stops.size(), k = size_t(at - stops.begin());
            // Wraps at both ends: with 4 stops, Tab from 3 gives 4 % 4 = 0 and BackTab from 0
            // gives 3 % 4 = 3. Adding n before subtracting keeps the unsigned value from
            // underflowing.
            i = key == UIKey::Tab ? (k + 1) % n : (k + n - 1) % n;
        } else if (key == UIKey::BackTab) {
            // Without a starting stop, BackTab enters from the end, while Tab keeps i at 0.
            i = stops.size() - 1;
        }
        FocusOn(stops[i]);
        return;
    }
    if (!focus) {
        // The first key shows where the focus is: a control that takes the keys itself, else the first.
        std::vector<GameObject*> stops = FocusableObjects();
        // Comparing the result with o checks for a handler on the stop itself, not on a parent.
        // This key just places the focus; the next one acts.
        for (GameObject* o : stops)
            if (!focus && ExecuteEvents::GetEventHandler<IKeyNavigationHandler>(o) == o) focus = o;
        if (!focus && !stops.empty()) focus = stops.front();
        if (focus) FocusOn(focus);
        return;
    }
    bool used = false;
    // The key handler may destroy the focused object, so the raw pointer is used again only if
    // this handle still resolves.
    Handle<GameObject> held(focus);
    // The call stands before "|| used" so that short-circuiting can't keep later handlers on the
    // object from getting the key.
    ExecuteEvents::Execute<IKeyNavigationHandler>(
        focus, [&](IKeyNavigationHandler& h) { used = h.OnNavigationKey(key) || used; });
    if (used || !held) return;  // used, or its handler took it away
    if (press)
        Submit(focus);
    else
        MoveFocus(key);
}

void EventSystem::MoveFocus(UIKey arrow) {
    Vec2 from, size;
    if (!WorldBox(m_Focus.Get(), from, size)) return;
    // Directions are in world space, where y grows upward, the reverse of screen pixels.
    const Vec2 dir = arrow == UIKey::Up     ? Vec2{0, 1}
                     : arrow == UIKey::Down ? Vec2{0, -1}
                     : arrow == UIKey::Left ? Vec2{-1, 0}
                                            : Vec2{1, 0};
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* o : FocusableObjects()) {
        Vec2 c, s;
        if (o == m_Focus.Get() || !WorldBox(o, c, s)) continue;
        const Vec2 d = c - from;
        // The dot product is the distance along the arrow, the absolute cross product the distance
        // to either side of it.
        const float ahead = d.Dot(dir), aside = std::fabs(d.x * dir.y - d.y * dir.x);
        if (ahead <= 0) continue;
        // Nearest straight ahead; a control off to the side counts as farther.
        const float score = ahead + 2 * aside;
        // A control straight ahead at 100 scores 100 and beats one 40 ahead and 35 aside, which
        // scores 40 + 70 = 110. On a tie the earlier in reading order stays.
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    // With nothing that way the focus stays where it is; arrows don't wrap around as Tab does.
    if (best) FocusOn(best);
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 pixel) {
    std::vector<GameObject*> out;
    Vec2 world = RectTransform::ScreenToWorld(pixel);
    const auto& targets = UISystem::Instance().RaycastTargets();
    for (size_t i = targets.size(); i-- > 0;) {
        const UIRaycastTarget& t = targets[i];
        Graphic* g = t.graphic.Get();
        if (g && t.Contains(world)) out.push_back(g->GetGameObject());
    }
    return out;
}

GameObject* EventSystem::Raycast(Vec2 pixel) {
    Vec2 world = RectTransform::ScreenToWorld(pixel);
    const auto& targets = UISystem::Instance().RaycastTargets();
    for (size_t i = targets.size(); i-- > 0;) {
        const UIRaycastTarget& t = targets[i];
        if (!t.Contains(world)) continue;
        // A target whose graphic is gone doesn't block the pointer; the search goes on to the one
        // below.
        if (Graphic* g = t.graphic.Get()) return g->GetGameObject();
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = m_Selected.Get();
    if (old == object) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection.
    m_Selected = Handle<GameObject>(object);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Drops state silently: no up, end-drag, exit or deselect call is sent, so handlers in mid-gesture
// aren't told.
void EventSystem::Reset() {
    m_Queue.clear();
    m_Data = PointerEventData();
    m_Selected.Reset();
    m_Focus.Reset();
    m_Covered.Reset();
    m_KeyboardFocus = false;
    m_Down = false;
    // A custom drag threshold is lost too and has to be set again after a reset.
    m_DragThreshold = 10;
}

void EventSystem::Process(const PointerInput& input) {
    // While a pointer is down, every other pointer is ignored: one finger drives the UI.
    if (m_Down && input.pointerId != m_Data.pointerId) return;
    switch (input.phase) {
        case PointerPhase::Down:
            // A repeated Down of the same pointer must not restart the press, or the first one
            // would lose its up and end-drag calls.
            if (!m_Down) Press(input);
            break;
        case PointerPhase::Move:
            Move(input);
            break;
        case PointerPhase::Up:
            if (m_Down) Release(input);
            break;
    }
}

void EventSystem::UpdateHover(GameObject* current) {
    GameObject* enterTarget = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(current);
    GameObject* old = m_Data.pointerEnter.Get();
    if (old == current) return;
    GameObject* oldExit = ExecuteEvents::GetEventHandler<IPointerExitHandler>(old);
    GameObject* newExit = ExecuteEvents::GetEventHandler<IPointerExitHandler>(current);
    m_Data.pointerEnter = Handle<GameObject>(current);
    // Handlers are compared, not hit objects: moving between two children of a panel that handles
    // hover changes pointerEnter but sends the panel neither exit nor enter.
    if (oldExit && oldExit != newExit)
        ExecuteEvents::Execute<IPointerExitHandler>(oldExit,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(m_Data); });
    GameObject* oldEnter = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(old);
    if (enterTarget && enterTarget != oldEnter)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_Data); });
}

void EventSystem::Press(const PointerInput& input) {
    // Set before any handler runs, so a Submit called from one is refused instead of nesting a
    // second press.
    m_Down = true;
    ++m_PressCount;
    m_Data.pointerId = input.pointerId;
    m_Data.button = input.button;
    m_Data.delta = {};
    m_Data.position = input.position;
    m_Data.pressPosition = input.position;
    m_Data.dragging = false;
    m_Data.eligibleForClick = true;
    // clickTime and clickCount are left as they were, since Release needs them to count repeated
    // clicks.
    m_Data.useDragThreshold = true;

    // The pointer takes over from the keyboard: the focus hides until the next key.
    if (input.pointerId != kKeyboardPointer) {
        m_Focus.Reset();
        m_Covered.Reset();
        m_KeyboardFocus = false;
    }

    GameObject* current = Raycast(input.position);
    UpdateHover(current);
    Handle<GameObject> currentHandle(current);

    // Tapping elsewhere ends an edit; the new selection (if any) is made by the tapped control.
    if (m_Selected && m_Selected.Get() != ExecuteEvents::GetEventHandler<ITextInputHandler>(current))
        SetSelectedGameObject(nullptr);
    // Reads the handle again after the callbacks: if one destroyed the hit object, this is null
    // and the lookups below find nothing.
    current = currentHandle.Get();

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(m_Data); });
    current = currentHandle.Get();
    // A control that handles clicks but not presses is still recorded, because Release clicks only
    // what pointerPress names.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    m_Data.pointerPress = Handle<GameObject>(press);
    m_Data.rawPointerPress = currentHandle;

    // This may be a different object from the pressed one, such as a scrolling parent around a
    // button.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    m_Data.pointerDrag = Handle<GameObject>(drag);
    // Comes before any movement, so a handler can clear useDragThreshold and have the first Move
    // start the drag.
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_Data); });
}

void EventSystem::Move(const PointerInput& input) {
    m_Data.delta = input.position - m_Data.position;
    m_Data.position = input.position;
    if (!m_Down) {
        UpdateHover(Raycast(input.position));
        return;
    }
    UpdateHover(Raycast(input.position));
    GameObject* drag = m_Data.pointerDrag.Get();
    if (!drag) return;
    if (!m_Data.dragging) {
        Vec2 moved = input.position - m_Data.pressPosition;
        float t = float(m_DragThreshold);
        // Compares squares to avoid a root: at threshold 10, a move of (6,7) gives 85 < 100 and
        // waits, while (6,8) gives 100 and starts the drag.
        if (m_Data.useDragThreshold && moved.Dot(moved) < t * t) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_Data); });
        m_Data.dragging = true;
        // A drag cancels the press: no click follows, and a pressed control other than the
        // dragged one is released now.
        m_Data.eligibleForClick = false;
        GameObject* press = m_Data.pointerPress.Get();
        if (press && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });
            // Keeps Release from sending this control a second OnPointerUp. When the pressed and
            // dragged objects are the same, the handle stays and the up comes at the release.
            m_Data.pointerPress.Reset();
        }
    }
    // Looked up again because the begin-drag or up handler may have destroyed the object. The Move
    // that starts a drag also delivers its first OnDrag.
    if (GameObject* d = m_Data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(m_Data); });
}

void EventSystem::Release(const PointerInput& input) {
    m_Data.delta = input.position - m_Data.position;
    m_Data.position = input.position;
    // Sent wherever the pointer now is, so a pressed control can drop its pressed look even when
    // no click follows.
    if (GameObject* press = m_Data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });

    GameObject* current = Raycast(input.position);
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    // Read again, since OnPointerUp may have destroyed the control.
    GameObject* press = m_Data.pointerPress.Get();
    if (press && press == clickTarget && m_Data.eligibleForClick) {
        float now = Time::UnscaledTime();
        // Clicks at 5.0, 5.2 and 5.6 seconds count 1, 2 and 1, as the last gap is 0.4. Time alone
        // decides; quick clicks on different controls add up too.
        m_Data.clickCount = now - m_Data.clickTime < 0.3f ? m_Data.clickCount + 1 : 1;
        m_Data.clickTime = now;
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_Data); });
    }
    // A press that stayed below the threshold had no OnBeginDrag, so it gets no OnEndDrag.
    if (GameObject* drag = m_Data.pointerDrag.Get(); drag && m_Data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_Data); });

    // Cleared after the callbacks, which still need to see the press and drag objects in m_Data.
    m_Data.pointerPress.Reset();
    m_Data.rawPointerPress.Reset();
    m_Data.pointerDrag.Reset();
    m_Data.dragging = false;
    m_Data.eligibleForClick = false;
    m_Down = false;
    // A finger leaves the screen: nothing is hovered any more. The mouse keeps hovering.
    if (input.pointerId != -1) UpdateHover(nullptr);
}

}  // namespace engine
