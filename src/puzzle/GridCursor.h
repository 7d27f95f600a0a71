#pragma once
// GridCursor: the keyboard's way onto the grid. It sits on the grid's letter container, so the grid
// is one stop of the keyboard focus. While the grid has the focus a ring marks one cell; the arrows
// move it as the grid shows on screen (a turned grid turns them too), Return or Space anchor a
// selection at the ring, the capsule then follows the ring along the anchor's lines, and Return or
// Space again end the selection there: checked, or cancelled on the anchor itself or off its lines,
// exactly as a second tap would.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace ws {

class GameScene;

class GridCursor : public engine::Component, public engine::IKeyNavigationHandler {
public:
    // The ring is drawn in the capsule container (above the capsules, under the letters).
    void Init(GameScene* scene, engine::RectTransform* capsuleParent);
    engine::Int2 Position() const { return m_Pos; }
    // Puts the ring on a cell (clamped into the grid).
    void SetPosition(engine::Int2 pos);
    // Whether the ring shows now (the grid has the keyboard focus and the pointer could reach it).
    bool IsShown() const { return m_Shown; }

    bool OnNavigationKey(engine::UIKey key) override;
    bool DrawsOwnFocus() const override { return true; }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Place();
    // The ring, made again when a new level cleared the capsule container.
    engine::RectTransform* Ring();

    engine::Handle<GameScene> m_Scene;  // the screen that owns the grid and this component
    engine::Handle<engine::RectTransform> m_Parent;
    engine::Handle<engine::RectTransform> m_Ring;
    engine::Int2 m_Pos{-1, -1};
    bool m_Shown = false;
};

}  // namespace ws
