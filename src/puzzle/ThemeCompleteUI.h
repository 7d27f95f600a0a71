#pragma once
// The theme-unlock picture of the level-complete panel: the new theme's card swings from its start
// placement into view when a completion unlocks a theme.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace ws {

class ThemeCompleteUI : public engine::Component {
public:
    // Puts both parts at their start placements, once until the unlock animation runs again.
    void Init();
    // Swings both parts to their show placements over 1 s, then plays `after`.
    void ShowThemeUnlockAni(engine::Tween after);
    bool IsStart() const { return m_IsStart; }

    // Set by the template.
    engine::Handle<engine::RectTransform> m_Rect, m_ThemeRect;
    engine::Vec2 m_RectStartPos, m_RectShowPos;
    float m_RectStartScale = 0.4f, m_RectShowScale = 1;
    engine::Vec2 m_ThemeStartPos, m_ThemeShowPos;
    engine::Vec3 m_ThemeStartEuler, m_ThemeShowEuler;

private:
    bool m_IsStart = false;
};

}  // namespace ws
