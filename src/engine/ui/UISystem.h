#pragma once
// UISystem: the screen the UI is laid out for, the list of live canvases, and the "lay out UI" frame
// stage (scalers, layout groups and fitters, dirty meshes, draw list, raycast list).
//
//   engine::UISystem::Install(engine.Services());   // layout + pointer dispatch stages
//   engine::UISystem::Instance().SetScreenSize(1080, 1920);
//
// Thread safety: main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/UIRect.h"

namespace engine {

struct FrameServices;
class Canvas;
class Graphic;
class GameObject;
class RenderQueue;

// One graphic as the last layout pass will draw it.
struct UIDrawItem {
    Handle<Graphic> graphic;
    float alpha = 1;  // product of the canvas groups above it
    bool clipped = false;
    UIRect clip;             // world space (y up), valid when clipped
    int32_t canvasRank = 0;  // position of its canvas in drawing order
};

// One raycast target, in drawing order; corners in world space.
struct UIRaycastTarget {
    Handle<Graphic> graphic;
    Vec2 origin, edgeU, edgeV;  // bottom-left corner and the two edges from it
    float invU = 0, invV = 0;   // 1 / squared edge lengths (0 for a collapsed rect)
    bool clipped = false;
    UIRect clip;
    bool Contains(Vec2 world) const;
};

class UISystem {
public:
    static UISystem& Instance();
    // Plugs the layout stage and the pointer dispatch stage into the frame loop.
    static void Install(FrameServices& services);

    // Size of the drawable area in pixels (default 1080 x 1920).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return m_ScreenWidth; }
    int ScreenHeight() const { return m_ScreenHeight; }

    // The frame stage: canvas scalers, layout, dirty meshes, draw list and raycast list.
    void Layout();
    // Where Layout puts its draw items (null: keep only the draw list).
    void SetRenderQueue(RenderQueue* queue) { m_Queue = queue; }
    // Draw list of the last Layout, back to front.
    const std::vector<UIDrawItem>& DrawList() const { return m_Draw; }
    // Raycast targets back to front; rebuilt first when the UI changed since the last pass.
    const std::vector<UIRaycastTarget>& RaycastTargets();

    // Anything that changes what is drawn or hit calls this (cheap).
    void MarkChanged() { ++m_Generation; }
    uint64_t Generation() const { return m_Generation; }

    // Canvases register while enabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled canvases in drawing order (roots and nested ones that override sorting), as of the last pass.
    std::vector<Canvas*> SortedCanvases();

private:
    UISystem() = default;
    struct WalkState {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        UIRect clip;
    };
    void UpdateRootCanvases();
    void RunLayout();
    void Collect(bool buildMeshes);
    void Walk(GameObject* go, const WalkState& state, int32_t rank, bool buildMeshes, bool top);
    WalkState StateAbove(GameObject* go) const;
    void FillQueue();

    int m_ScreenWidth = 1080;
    int m_ScreenHeight = 1920;
    uint64_t m_Generation = 1;
    uint64_t m_RaycastGeneration = 0;
    uint64_t m_NextCanvasSeq = 0;
    std::vector<Handle<Canvas>> m_Canvases;
    std::vector<UIDrawItem> m_Draw;
    std::vector<UIRaycastTarget> m_Raycast;
    std::vector<std::pair<int32_t, int32_t>> m_RankSorting;  // layer and order of each drawn canvas
    RenderQueue* m_Queue = nullptr;
};

}  // namespace engine
