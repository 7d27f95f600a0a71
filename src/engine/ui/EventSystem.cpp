#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace detail {
void LogHandlerFailure(const GameObject* object) {
    Log::Error("ui", "an event handler on \"" + (object ? object->Name() : std::string("?")) + "\" threw");
}
}  // namespace detail

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

void EventSystem::QueuePointer(const PointerInput& input) {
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
    m_Queue.clear();
    for (const Queued& q : batch) Deliver(q);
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
    Process(in);
}

void EventSystem::SimulateText(const std::string& utf8) {
    ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(),
                                              [&](ITextInputHandler& h) { h.OnTextInput(utf8); });
}

void EventSystem::SimulateKey(UIKey key) {
    ExecuteEvents::Execute<ITextInputHandler>(m_Selected.Get(), [&](ITextInputHandler& h) { h.OnKey(key); });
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
        if (Graphic* g = t.graphic.Get()) return g->GetGameObject();
    }
    return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = m_Selected.Get();
    if (old == object) return;
    m_Selected = Handle<GameObject>(object);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Reset() {
    m_Queue.clear();
    m_Data = PointerEventData();
    m_Selected.Reset();
    m_Down = false;
    m_DragThreshold = 10;
}

void EventSystem::Process(const PointerInput& input) {
    // While a pointer is down, every other pointer is ignored: one finger drives the UI.
    if (m_Down && input.pointerId != m_Data.pointerId) return;
    switch (input.phase) {
        case PointerPhase::Down:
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
    if (oldExit && oldExit != newExit)
        ExecuteEvents::Execute<IPointerExitHandler>(oldExit,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(m_Data); });
    GameObject* oldEnter = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(old);
    if (enterTarget && enterTarget != oldEnter)
        ExecuteEvents::Execute<IPointerEnterHandler>(
            enterTarget, [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_Data); });
}

void EventSystem::Press(const PointerInput& input) {
    m_Down = true;
    m_Data.pointerId = input.pointerId;
    m_Data.button = input.button;
    m_Data.delta = {};
    m_Data.position = input.position;
    m_Data.pressPosition = input.position;
    m_Data.dragging = false;
    m_Data.eligibleForClick = true;
    m_Data.useDragThreshold = true;

    GameObject* current = Raycast(input.position);
    UpdateHover(current);
    Handle<GameObject> currentHandle(current);

    // Tapping elsewhere ends an edit; the new selection (if any) is made by the tapped control.
    if (m_Selected && m_Selected.Get() != ExecuteEvents::GetEventHandler<ITextInputHandler>(current))
        SetSelectedGameObject(nullptr);
    current = currentHandle.Get();

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        current, [&](IPointerDownHandler& h) { h.OnPointerDown(m_Data); });
    current = currentHandle.Get();
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    m_Data.pointerPress = Handle<GameObject>(press);
    m_Data.rawPointerPress = currentHandle;

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
    m_Data.pointerDrag = Handle<GameObject>(drag);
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
            m_Data.pointerPress.Reset();
        }
    }
    if (GameObject* d = m_Data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(m_Data); });
}

void EventSystem::Release(const PointerInput& input) {
    m_Data.delta = input.position - m_Data.position;
    m_Data.position = input.position;
    if (GameObject* press = m_Data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(m_Data); });

    GameObject* current = Raycast(input.position);
    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
    GameObject* press = m_Data.pointerPress.Get();
    if (press && press == clickTarget && m_Data.eligibleForClick) {
        float now = Time::UnscaledTime();
        m_Data.clickCount = now - m_Data.clickTime < 0.3f ? m_Data.clickCount + 1 : 1;
        m_Data.clickTime = now;
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_Data); });
    }
    if (GameObject* drag = m_Data.pointerDrag.Get(); drag && m_Data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_Data); });

    m_Data.pointerPress.Reset();
    m_Data.rawPointerPress.Reset();
    m_Data.pointerDrag.Reset();
    m_Data.dragging = false;
    m_Data.eligibleForClick = false;
    m_Down = false;
    // A finger leaves the screen: nothing is hovered any more. The mouse keeps hovering.
    if (input.pointerId >= 0) UpdateHover(nullptr);
}

}  // namespace engine
