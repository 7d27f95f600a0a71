/*
 * Gives each canvas its sorting layer and order, converts points between screen and canvas, and
 * fits a root canvas to the screen. Nested canvases look up the object tree on every query instead
 * of caching a parent, so moving objects needs no update here. Sorting setters tell UISystem that
 * something changed, and enabling or disabling adds or removes the canvas there.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Indexed by the SortingLayer value, so the order must match the enum, and the count of 5 is
// repeated in both functions below.
const char* const kLayerNames[] = {"Default", "UI", "UpUI", "Dialog", "UpDialog"};
}

const char* SortingLayerName(SortingLayer layer) {
    int i = int(layer);
    return i >= 0 && i < 5 ? kLayerNames[i] : "Default";
}

bool SortingLayerFromName(const std::string& name, SortingLayer& out) {
    for (int i = 0; i < 5; ++i)
        if (name == kLayerNames[i]) {
            out = SortingLayer(i);
            return true;
        }
    return false;
}

void Canvas::SetSortingLayer(SortingLayer layer) {
    m_SortingLayer = layer;
    UISystem::Instance().MarkChanged();
}

void Canvas::SetSortingLayerName(const std::string& name) {
    SortingLayer layer;
    if (!SortingLayerFromName(name, layer)) {
        Log::Warning("ui", "unknown sorting layer \"" + name + "\"");
        return;
    }
    SetSortingLayer(layer);
}

void Canvas::SetSortingOrder(int32_t order) {
    m_SortingOrder = order;
    UISystem::Instance().MarkChanged();
}

void Canvas::SetOverrideSorting(bool value) {
    m_OverrideSorting = value;
    UISystem::Instance().MarkChanged();
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent, so a canvas never finds itself. Objects without a RectTransform are
    // passed over, not treated as the top. The kind bit is what makes the static_cast valid.
    for (GameObject* o = GetGameObject() ? GetGameObject()->Parent() : nullptr; o; o = o->Parent())
        if (auto* rt = o->TransformAs<RectTransform>())
            for (UIBehaviour* b : rt->Behaviours())
                if (b->UIKind() & kCanvas) return static_cast<Canvas*>(b);
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::SortingSource() const {
    const Canvas* c = this;
    // A nested canvas with order 5 and no override, under a root with order 2, draws with 2.
    while (!c->m_OverrideSorting)
        if (Canvas* p = c->ParentCanvas())
            c = p;
        else
            break;
    return c;
}

SortingLayer Canvas::EffectiveLayer() const {
    return SortingSource()->m_SortingLayer;
}

int32_t Canvas::EffectiveOrder() const {
    return SortingSource()->m_SortingOrder;
}

float Canvas::ScaleFactor() const {
    return RootCanvas()->m_ScaleFactor;
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const {
    Vec2 local;
    RectTransform* rt = RootCanvas()->rectTransform();
    // A missing rect or a failed conversion yields the zero point, which is also a valid position.
    if (!rt || !rt->ScreenPointToLocal(pixel, local)) return {};
    return local;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    RectTransform* rt = RootCanvas()->rectTransform();
    return rt ? rt->LocalToScreen(canvasPoint) : Vec2{};
}

void Canvas::FitToScreen(int width, int height, float scale) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // Written this way round so that NaN also falls back to 1.
    if (!(scale > 0)) scale = 1;
    m_ScaleFactor = scale;
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // For 1920 by 1080 at scale 2 the rect is 960 by 540 units, placed at (960, 540) and scaled by
    // 2 to cover the screen.
    rt->SetSizeDelta({float(width) / scale, float(height) / scale});
    rt->SetAnchoredPosition({float(width) * 0.5f, float(height) * 0.5f});
    rt->SetLocalScale({scale, scale, 1});
    rt->SetLocalEulerAngles({});
}

void Canvas::OnUIEnable() {
    UISystem::Instance().AddCanvas(this);
}

void Canvas::OnUIDisable() {
    UISystem::Instance().RemoveCanvas(this);
}

}  // namespace engine
