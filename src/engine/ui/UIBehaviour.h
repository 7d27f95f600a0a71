#pragma once
// UIBehaviour: base of every UI component. While enabled on an active object it is listed on the
// object's RectTransform, which is how the layout and event passes find UI components without
// searching every component of every object each frame.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // What the per-frame passes look for; one component may be several.
    enum Kind : uint32_t {
        kNone = 0,
        kCanvas = 1,
        kCanvasGroup = 2,
        kGraphic = 4,
        kClipper = 8,        // RectMask2D
        kLayoutGroup = 16,   // places its children
        kLayoutFitter = 32,  // sizes its own rect
    };
    uint32_t UIKind() const { return m_Kind; }
    // The object's RectTransform, or null on an object with a plain Transform.
    engine::RectTransform* rectTransform() const;

protected:
    explicit UIBehaviour(uint32_t kind = kNone) : m_Kind(kind) {}
    // Subclasses hook these instead of OnEnable/OnDisable, so registration cannot be skipped.
    virtual void OnUIEnable() {}
    virtual void OnUIDisable() {}
    void OnEnable() final;
    void OnDisable() final;

private:
    uint32_t m_Kind;
};

}  // namespace engine
