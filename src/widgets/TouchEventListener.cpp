/*
 * Forwards pointer, select and drag notifications of an object to the callbacks stored for them,
 * passing the object and, for drags, the event data too. Callers obtain the listener through Get
 * and then assign callbacks; a notification whose callback is empty is dropped.
 */
#include "widgets/TouchEventListener.h"

#include "engine/core/GameObject.h"

namespace ws {
using namespace engine;

TouchEventListener* TouchEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    // Reusing the listener lets several callers fill different callbacks on one object; assigning
    // the same callback again replaces the earlier one.
    if (auto* listener = go->GetComponent<TouchEventListener>()) return listener;
    return go->AddComponent<TouchEventListener>();
}

void TouchEventListener::OnPointerClick(PointerEventData&) {
    if (onClick) onClick(GetGameObject());
}
void TouchEventListener::OnPointerDown(PointerEventData&) {
    if (onDown) onDown(GetGameObject());
}
void TouchEventListener::OnPointerEnter(PointerEventData&) {
    if (onEnter) onEnter(GetGameObject());
}
void TouchEventListener::OnPointerExit(PointerEventData&) {
    if (onExit) onExit(GetGameObject());
}
void TouchEventListener::OnPointerUp(PointerEventData&) {
    if (onUp) onUp(GetGameObject());
}
void TouchEventListener::OnSelect() {
    if (onSelect) onSelect(GetGameObject());
}
void TouchEventListener::OnBeginDrag(PointerEventData& data) {
    if (onDragBengin) onDragBengin(GetGameObject(), data);
}
void TouchEventListener::OnDrag(PointerEventData& data) {
    if (onDrag) onDrag(GetGameObject(), data);
}
void TouchEventListener::OnEndDrag(PointerEventData& data) {
    if (onDragEnd) onDragEnd(GetGameObject(), data);
}

}  // namespace ws
