#pragma once
// Graphic: a UI component that draws. It builds a Mesh in its rect's local space when something it
// depends on changes (colour, size, content), lets IMeshModifier components on the same object
// rewrite it, and keeps it until the next change. As a raycast target it catches the pointer over
// its rect.
#include "engine/render/Mesh.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/UIRect.h"

namespace engine {

class Texture;

class Graphic : public UIBehaviour {
public:
    Graphic() : UIBehaviour(kGraphic) {}

    Color GetColor() const { return m_Color; }
    void SetColor(Color c);
    // State colour a control puts over the graphic (a button's press tint); applied when drawn, so
    // it never rebuilds the mesh.
    Color Tint() const { return m_Tint; }
    void SetTint(Color c) { m_Tint = c; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on);

    // The texture the mesh samples (null: untextured, drawn in vertex colours).
    virtual const Texture* MainTexture() const { return nullptr; }
    // Asks for a mesh rebuild before the next draw.
    void SetVerticesDirty();
    bool VerticesDirty() const { return m_Dirty; }
    // The mesh as it will be drawn (rebuilt first when dirty or when the rect changed size).
    const Mesh& GetMesh();
    // Times the mesh was built (tests and diagnostics).
    uint32_t RebuildCount() const { return m_Rebuilds; }

protected:
    // Fills `mesh` (already empty) for `rect`; the default is one quad in the graphic's colour.
    virtual void OnPopulateMesh(Mesh& mesh, const UIRect& rect);
    void OnUIEnable() override { SetVerticesDirty(); }
    // Lets a subclass ask for a rebuild from state the base does not see (a text's pixel scale).
    virtual bool MeshStale() const { return false; }

private:
    Mesh m_Mesh;
    UIRect m_BuiltRect;
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    bool m_RaycastTarget = true;
    bool m_Dirty = true;
    uint32_t m_Rebuilds = 0;
};

}  // namespace engine
