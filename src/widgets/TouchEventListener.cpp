#include "widgets/TouchEventListener.h"

#include "engine/core/GameObject.h"

namespace ws {
using namespace engine;

TouchEventListener* TouchEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* listener = go->GetComponent<TouchEventListener>()) return listener;
    return go->AddComponent<TouchEventListener>();
}

void TouchEventListener::OnPointerClick(PointerEventData&) {
    if (onClick) onClick(gameObject());
}
void TouchEventListener::OnPointerDown(PointerEventData&) {
    if (onDown) onDown(gameObject());
}
void TouchEventListener::OnPointerEnter(PointerEventData&) {
    if (onEnter) onEnter(gameObject());
}
void TouchEventListener::OnPointerExit(PointerEventData&) {
    if (onExit) onExit(gameObject());
}
void TouchEventListener::OnPointerUp(PointerEventData&) {
    if (onUp) onUp(gameObject());
}
void TouchEventListener::OnSelect() {
    if (onSelect) onSelect(gameObject());
}
void TouchEventListener::OnBeginDrag(PointerEventData& data) {
    if (onDragBengin) onDragBengin(gameObject(), data);
}
void TouchEventListener::OnDrag(PointerEventData& data) {
    if (onDrag) onDrag(gameObject(), data);
}
void TouchEventListener::OnEndDrag(PointerEventData& data) {
    if (onDragEnd) onDragEnd(gameObject(), data);
}

}  // namespace ws
