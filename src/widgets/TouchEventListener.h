#pragma once
// Turns the pointer and drag notifications of one object into plain callbacks:
//
//   TouchEventListener::Get(cell)->onDown = [](engine::GameObject* go) { ... };
//
// The engine delivers no update-select or navigation-move notifications, so onUpdateSelect and onMove
// are kept for templates but never called.
#include <functional>

#include "engine/ui/EventInterfaces.h"
#include "framework/Base.h"

namespace ws {

class TouchEventListener : public Base,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IPointerUpHandler,
                           public engine::ISelectHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    using VoidDelegate = std::function<void(engine::GameObject*)>;
    using VoidDragDelegate = std::function<void(engine::GameObject*, engine::PointerEventData&)>;

    // The object's listener, added first when it has none. Null for a null object.
    static TouchEventListener* Get(engine::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onMove;
    VoidDragDelegate onDragBengin, onDrag, onDragEnd;

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnSelect() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};

}  // namespace ws
