#include "puzzle/GridCursor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/GameScene.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
// The ring reaches a little past the cell so the letter and a capsule under it stay clear.
constexpr float kRingScale = 1.06f;
}  // namespace

void GridCursor::Init(GameScene* scene, RectTransform* capsuleParent) {
    m_Scene = Handle<GameScene>(scene);
    m_Parent = Handle<RectTransform>(capsuleParent);
}

RectTransform* GridCursor::Ring() {
    if (RectTransform* ring = m_Ring.Get()) return ring;
    if (!m_Parent) return nullptr;
    GameObject* go = MakeRect("KeyCursor", m_Parent->GetGameObject(), {0, 1}, {0, 0}, {100, 100});
    if (!go) return nullptr;
    if (Image* image = AddImage(go, "Textures/ui/focus_ring_round.png")) image->SetRaycastTarget(false);
    go->SetActive(false);
    m_Ring = Handle<RectTransform>(RectOf(go));
    return m_Ring.Get();
}

void GridCursor::SetPosition(Int2 pos) {
    if (!m_Scene) return;
    const Int2 size = m_Scene->Level().Size;
    if (size.x <= 0 || size.y <= 0) return;
    m_Pos = {std::clamp(pos.x, 0, size.x - 1), std::clamp(pos.y, 0, size.y - 1)};
    Place();
}

bool GridCursor::OnNavigationKey(UIKey key) {
    if (!m_Scene || m_Scene->State() != GameScene::GameState::Start || m_Scene->IsTurning()) return true;
    const Int2 size = m_Scene->Level().Size;
    if (m_Pos.x < 0 || m_Pos.x >= size.x || m_Pos.y < 0 || m_Pos.y >= size.y)
        SetPosition({size.x / 2, size.y / 2});
    if (key == UIKey::Return || key == UIKey::Space) {
        m_Scene->SelectCell(m_Pos);
        return true;
    }
    Int2 step{0, 0};
    if (key == UIKey::Up)
        step = {-1, 0};
    else if (key == UIKey::Down)
        step = {1, 0};
    else if (key == UIKey::Left)
        step = {0, -1};
    else if (key == UIKey::Right)
        step = {0, 1};
    else
        return false;
    // Turned half a circle, the grid's rows and columns run the other way on screen.
    if (m_Scene->History().m_Forward == 1) step = Int2{-step.x, -step.y};
    // At the edge the ring stays: the grid keeps the focus until Tab moves it on.
    SetPosition(m_Pos + step);
    m_Scene->PreviewTo(m_Pos);
    return true;
}

void GridCursor::Place() {
    RectTransform* ring = Ring();
    if (!ring || !m_Scene) return;
    const float side = m_Scene->CellSide();
    ring->SetAnchoredPosition({side * (float(m_Pos.y) + 0.5f), -side * (float(m_Pos.x) + 0.5f)});
    ring->SetSizeDelta({side * kRingScale, side * kRingScale});
}

void GridCursor::LateUpdate() {
    EventSystem& events = EventSystem::Instance();
    const bool shown = m_Scene && events.FocusedGameObject() == GetGameObject() &&
                       m_Scene->State() == GameScene::GameState::Start && events.IsFocusable(GetGameObject());
    if (shown) {
        const Int2 size = m_Scene->Level().Size;
        if (m_Pos.x < 0 || m_Pos.x >= size.x || m_Pos.y < 0 || m_Pos.y >= size.y)
            SetPosition({size.x / 2, size.y / 2});
        else if (!m_Shown || !m_Ring)
            Place();  // a new level may have a new cell side
    }
    m_Shown = shown;
    RectTransform* ring = shown ? Ring() : m_Ring.Get();
    if (!ring) return;
    GameObject* go = ring->GetGameObject();
    if (go->ActiveSelf() != shown) go->SetActive(shown);
    // Above the capsules, including one made after the ring.
    GameObject* parent = go->Parent();
    if (shown && parent && parent->Child(parent->ChildCount() - 1) != go) go->SetAsLastSibling();
}

void GridCursor::OnDestroy() {
    if (RectTransform* ring = m_Ring.Get()) Object::Destroy(ring->GetGameObject());
}

}  // namespace ws
