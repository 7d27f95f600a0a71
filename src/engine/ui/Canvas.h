#pragma once
// Canvas: the root of a tree of UI drawn on the screen. A root canvas fills the screen (divided by
// its CanvasScaler's factor); canvases draw in order of sorting layer, then sorting order, then the
// order they were enabled in. A nested canvas is part of its parent's drawing unless it overrides
// sorting, in which case it sorts on its own.
#include <cstdint>
#include <string>

#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class SortingLayer : int32_t { Default = 0, UI = 1, UpUI = 2, Dialog = 3, UpDialog = 4 };
// The layer's name ("Default", "UI", ...).
const char* SortingLayerName(SortingLayer layer);
// False (out untouched) for an unknown name.
bool SortingLayerFromName(const std::string& name, SortingLayer& out);

class Canvas : public UIBehaviour {
public:
    Canvas() : UIBehaviour(kCanvas) {}

    SortingLayer GetSortingLayer() const { return m_SortingLayer; }
    void SetSortingLayer(SortingLayer layer);
    std::string SortingLayerName() const { return engine::SortingLayerName(m_SortingLayer); }
    // Unknown names are logged and ignored.
    void SetSortingLayerName(const std::string& name);
    int32_t SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int32_t order);
    // Only for nested canvases: sort by this canvas's own layer and order.
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The enabled canvas at the top of this one's chain (itself for a root).
    Canvas* RootCanvas() const;
    // The nearest enabled canvas strictly above this one, or null.
    Canvas* ParentCanvas() const;
    // Layer and order this canvas draws with (a nested one without override uses its parent's).
    SortingLayer EffectiveLayer() const;
    int32_t EffectiveOrder() const;

    // Canvas units per screen pixel are 1 / ScaleFactor (root canvas's, kept by the layout pass).
    float ScaleFactor() const;
    // A screen pixel (top-left origin) as a point of the root canvas (centre origin, y up) and back.
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;

    // Makes the root rect fill the screen at the given scale (the layout pass calls it).
    void FitToScreen(int width, int height, float scale);
    uint64_t Sequence() const { return m_Seq; }

protected:
    void OnUIEnable() override;
    void OnUIDisable() override;

private:
    // The nearest canvas, this one or a parent, whose sorting applies (override or root).
    const Canvas* SortingSource() const;
    friend class UISystem;
    SortingLayer m_SortingLayer = SortingLayer::Default;
    int32_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1;
    uint64_t m_Seq = 0;
};

}  // namespace engine
