/*
 * Runs the UI's layout stage: fits root canvases to the screen, sizes and places rects, walks the
 * canvases in drawing order and fills the render queue. One walk yields both the draw list and the
 * raycast list, so drawing and hit testing follow the same order and clips. A generation counter
 * raised by MarkChanged lets the raycast list be rebuilt between layouts only when something
 * changed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UISystem& UISystem::Instance() {
    static UISystem instance;
    return instance;
}

void UISystem::Install(FrameServices& services) {
    services.dispatchPointer = [] { EventSystem::Instance().DispatchQueued(); };
    services.layout = [] { UISystem::Instance().Layout(); };
}

void UISystem::SetScreenSize(int width, int height) {
    // An empty or negative size is ignored, so the last usable one stays in force.
    if (width <= 0 || height <= 0) return;
    if (width == m_ScreenWidth && height == m_ScreenHeight) return;
    m_ScreenWidth = width;
    m_ScreenHeight = height;
    UpdateRootCanvases();
    MarkChanged();
}

void UISystem::AddCanvas(Canvas* canvas) {
    // The rising number settles ties in SortedCanvases: of two canvases with equal layer and
    // order, the one added later is drawn later, so on top.
    canvas->m_Seq = m_NextCanvasSeq++;
    m_Canvases.emplace_back(canvas);
    MarkChanged();
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    Handle<Canvas> h(canvas);
    // Handles whose canvas no longer exists are dropped in the same sweep.
    m_Canvases.erase(std::remove_if(m_Canvases.begin(), m_Canvases.end(),
                                    [&](const Handle<Canvas>& c) { return c == h || !c; }),
                     m_Canvases.end());
    MarkChanged();
}

std::vector<Canvas*> UISystem::SortedCanvases() {
    std::vector<Canvas*> out;
    // A nested canvas that does not override sorting is left out, because Walk draws it as part of
    // the canvas above it.
    for (const Handle<Canvas>& h : m_Canvases)
        if (Canvas* c = h.Get(); c && (c->OverrideSorting() || c->IsRootCanvas())) out.push_back(c);
    // Layer outweighs order: layer 0 with order 5 still comes before layer 1 with order 0.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int la = int(a->EffectiveLayer()), lb = int(b->EffectiveLayer());
        if (la != lb) return la < lb;
        if (a->EffectiveOrder() != b->EffectiveOrder()) return a->EffectiveOrder() < b->EffectiveOrder();
        return a->Sequence() < b->Sequence();
    });
    return out;
}

void UISystem::UpdateRootCanvases() {
    for (const Handle<Canvas>& h : m_Canvases) {
        Canvas* c = h.Get();
        if (!c || !c->IsRootCanvas()) continue;
        // Without an active scaler the canvas gets scale 1.
        auto* scaler = c->GetComponent<CanvasScaler>();
        float scale =
            scaler && scaler->IsActiveAndEnabled() ? scaler->ComputeScale(m_ScreenWidth, m_ScreenHeight) : 1;
        c->FitToScreen(m_ScreenWidth, m_ScreenHeight, scale);
    }
}

namespace {
// Children first: fitters size rects from content that is already sized.
void FitTree(GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    for (size_t i = 0; i < go->ChildCount(); ++i) FitTree(go->Child(i));
    if (auto* rt = go->TransformAs<RectTransform>())
        for (UIBehaviour* b : rt->Behaviours())
            if (b->UIKind() & UIBehaviour::kLayoutFitter) static_cast<ContentSizeFitter*>(b)->ApplyFit();
}

// Parents first: a group's placement may resize children whose own groups then follow.
void PlaceTree(GameObject* go) {
    if (!go->ActiveInHierarchy()) return;
    if (auto* rt = go->TransformAs<RectTransform>())
        for (UIBehaviour* b : rt->Behaviours())
            if (b->UIKind() & UIBehaviour::kLayoutGroup) static_cast<LayoutGroup*>(b)->ApplyLayout();
    for (size_t i = 0; i < go->ChildCount(); ++i) PlaceTree(go->Child(i));
}

// The upright box around the four corners, so a rotated rect yields a larger one: a 100 x 100
// square turned by 45 degrees gives about 141 x 141.
UIRect WorldBounds(const RectTransform* rt) {
    auto c = rt->WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return UIRect::MinMax(x0, y0, x1, y1);
}
}  // namespace

void UISystem::RunLayout() {
    for (const Handle<Canvas>& h : m_Canvases) {
        Canvas* c = h.Get();
        if (!c || !c->IsRootCanvas()) continue;
        // The whole tree is fitted before any of it is placed, so groups arrange children that
        // already have their fitted size. Nested canvases are reached through their root.
        FitTree(c->GetGameObject());
        PlaceTree(c->GetGameObject());
    }
}

bool UIRaycastTarget::Contains(Vec2 world) const {
    if (clipped && !clip.Contains(world)) return false;
    Vec2 d = world - origin;
    // Projects the point onto each edge as a 0..1 share, which also works for rotated rects: with
    // edgeU (200, 0), invU is 1/40000, and a point 50 to the right gives 10000/40000 = 0.25.
    float u = d.Dot(edgeU) * invU, v = d.Dot(edgeV) * invV;
    // A collapsed edge has inverse 0, which would make its share 0 and pass the range test, so the
    // inverses are checked too.
    return invU > 0 && invV > 0 && u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

// Climbs from the parent upwards, since the walk of a nested canvas starts at the canvas and does
// not pass its ancestors. The canvas object's own groups and clips are left to Walk.
UISystem::WalkState UISystem::StateAbove(GameObject* go) const {
    // What the groups and clips above a nested canvas hand down to it.
    WalkState s;
    // Set once a group ignores its parents: with alpha 0.5 on that group and 0.2 further up, the
    // result is 0.5, not 0.1. Clips higher up still count.
    bool groupsDone = false;
    for (GameObject* o = go ? go->Parent() : nullptr; o; o = o->Parent()) {
        auto* rt = o->TransformAs<RectTransform>();
        if (!rt) continue;
        bool ignore = false;
        for (UIBehaviour* b : rt->Behaviours()) {
            if ((b->UIKind() & UIBehaviour::kCanvasGroup) && !groupsDone) {
                auto* g = static_cast<CanvasGroup*>(b);
                s.alpha *= g->Alpha();
                s.blocks = s.blocks && g->BlocksRaycasts();
                ignore = ignore || g->IgnoreParentGroups();
            }
            if (b->UIKind() & UIBehaviour::kClipper) {
                UIRect r = WorldBounds(rt);
                s.clip = s.clipped ? s.clip.Intersect(r) : r;
                s.clipped = true;
            }
        }
        // Updated after the object's whole list, so the flag affects only objects further up.
        groupsDone = groupsDone || ignore;
    }
    return s;
}

// Goes parent before children, so children are drawn over their parent. The state is copied for
// each object, so what a group or mask changes reaches its descendants but not its siblings. `top`
// is true only for the canvas object the walk starts at; without it a canvas that overrides
// sorting would end its own walk at once.
void UISystem::Walk(GameObject* go, const WalkState& in, int32_t rank, bool buildMeshes, bool top) {
    if (!go->ActiveInHierarchy()) return;
    auto* rt = go->TransformAs<RectTransform>();
    WalkState s = in;
    Graphic* graphic = nullptr;
    if (rt) {
        for (UIBehaviour* b : rt->Behaviours()) {
            uint32_t k = b->UIKind();
            // A nested canvas that sorts on its own is drawn in its own turn.
            if ((k & UIBehaviour::kCanvas) && !top && static_cast<Canvas*>(b)->OverrideSorting()) return;
            if (k & UIBehaviour::kCanvasGroup) {
                auto* g = static_cast<CanvasGroup*>(b);
                if (g->IgnoreParentGroups()) {
                    s.alpha = g->Alpha();
                    s.blocks = g->BlocksRaycasts();
                } else {
                    s.alpha *= g->Alpha();
                    s.blocks = s.blocks && g->BlocksRaycasts();
                }
            }
            if (k & UIBehaviour::kGraphic) graphic = static_cast<Graphic*>(b);
        }
        // Handled after the loop, so a canvas group listed behind the graphic on the same object
        // still affects it.
        if (graphic) {
            if (buildMeshes) {
                graphic->GetMesh();
                m_Draw.push_back({Handle<Graphic>(graphic), s.alpha, s.clipped, s.clip, rank});
            }
            // Only the blocking flag matters here, not alpha: a graphic faded to 0 by its group
            // stays a target.
            if (graphic->RaycastTarget() && s.blocks) {
                auto c = rt->WorldCorners();
                UIRaycastTarget t;
                t.graphic = Handle<Graphic>(graphic);
                t.origin = c[0].xy();
                t.edgeU = c[3].xy() - t.origin;
                t.edgeV = c[1].xy() - t.origin;
                float lu = t.edgeU.Dot(t.edgeU), lv = t.edgeV.Dot(t.edgeV);
                // Zero marks a collapsed edge and avoids dividing by zero; Contains relies on it.
                t.invU = lu > 0 ? 1 / lu : 0;
                t.invV = lv > 0 ? 1 / lv : 0;
                t.clipped = s.clipped;
                t.clip = s.clip;
                m_Raycast.push_back(t);
            }
        }
        // The clip applies to what is below the mask, not to the mask's own graphic.
        for (UIBehaviour* b : rt->Behaviours())
            if (b->UIKind() & UIBehaviour::kClipper) {
                UIRect r = WorldBounds(rt);
                s.clip = s.clipped ? s.clip.Intersect(r) : r;
                s.clipped = true;
            }
    }
    for (size_t i = 0; i < go->ChildCount(); ++i) Walk(go->Child(i), s, rank, buildMeshes, false);
}

void UISystem::Collect(bool buildMeshes) {
    // A raycast-only rebuild leaves the draw list of the last Layout in place.
    if (buildMeshes) m_Draw.clear();
    m_Raycast.clear();
    std::vector<Canvas*> canvases = SortedCanvases();
    m_RankSorting.clear();
    // Filled from the same sorted list that the loop below numbers, so a draw item's canvasRank
    // indexes this table.
    for (Canvas* c : canvases) m_RankSorting.push_back({int32_t(c->EffectiveLayer()), c->EffectiveOrder()});
    for (size_t i = 0; i < canvases.size(); ++i) {
        GameObject* go = canvases[i]->GetGameObject();
        Walk(go, StateAbove(go), int32_t(i), buildMeshes, true);
    }
    m_RaycastGeneration = m_Generation;
}

const std::vector<UIRaycastTarget>& UISystem::RaycastTargets() {
    // The two counters start at 0 and 1, so the first call collects even if nothing has been
    // marked.
    if (m_RaycastGeneration != m_Generation) Collect(false);
    return m_Raycast;
}

void UISystem::Layout() {
    // The order matters: rects are laid out at the new canvas scale, collected once they are in
    // place, and queued from the fresh draw list.
    UpdateRootCanvases();
    RunLayout();
    Collect(true);
    FillQueue();
}

void UISystem::FillQueue() {
    if (!m_Queue) return;
    // Layout is the first stage to draw in a frame, so the queue starts afresh here.
    m_Queue->Clear();
    // Runs on across canvases and counts only items that are queued, keeping the walk's order
    // among items with equal layer and order.
    uint32_t index = 0;
    for (const UIDrawItem& item : m_Draw) {
        Graphic* g = item.graphic.Get();
        if (!g) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        auto [layer, order] = m_RankSorting[size_t(item.canvasRank)];
        DrawState state;
        Color tint = g->Tint();
        // Group alpha multiplies the graphic's own: 0.8 under a group at 0.5 is drawn at 0.4. It
        // travels in the draw state, not in the mesh.
        state.tint = tint.WithAlpha(tint.a * item.alpha);
        state.clipped = item.clipped;
        state.clip = item.clip;
        state.sortKey = RenderQueue::SortKey(layer, order, index++);
        state.texture = g->MainTexture();
        m_Queue->Add(g->GetMesh(), rt->LocalToWorldMatrix(), state);
    }
}

}  // namespace engine
