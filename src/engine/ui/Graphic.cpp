/*
 * Keeps a cached mesh that setters only mark dirty; the work happens in GetMesh, which also
 * compares the current rect with the one last built for. A rebuild fills the mesh and then runs
 * the active modifiers in component order, so a later modifier works on what an earlier one left.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Graphic::SetColor(Color c) {
    if (c == m_Color) return;
    m_Color = c;
    SetVerticesDirty();
}

void Graphic::SetRaycastTarget(bool on) {
    // The mesh does not depend on this flag, so it is left alone.
    m_RaycastTarget = on;
    UISystem::Instance().MarkChanged();
}

void Graphic::SetVerticesDirty() {
    m_Dirty = true;
}

const Mesh& Graphic::GetMesh() {
    RectTransform* rt = rectTransform();
    UIRect rect = rt ? rt->Rect() : UIRect{};
    if (!m_Dirty && rect == m_BuiltRect && !MeshStale()) return m_Mesh;
    m_Mesh.Clear();
    OnPopulateMesh(m_Mesh, rect);
    if (GameObject* go = GetGameObject())
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            if (auto* mod = dynamic_cast<IMeshModifier*>(c); mod && c->IsActiveAndEnabled())
                mod->ModifyMesh(m_Mesh);
        }
    m_BuiltRect = rect;
    m_Dirty = false;
    ++m_Rebuilds;
    return m_Mesh;
}

void Graphic::OnPopulateMesh(Mesh& mesh, const UIRect& rect) {
    mesh.AddQuad(rect, UIRect(0, 0, 1, 1), m_Color);
}

}  // namespace engine
