#pragma once
// Image: draws a sprite (or a plain rect in its colour when it has none). Simple stretches the
// sprite over the rect; Sliced keeps the 9-slice corners at their size and stretches the edges and
// centre; Filled shows only FillAmount of it, cut horizontally, vertically or as a 360-degree sweep.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial360 = 4 };

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type GetType() const { return m_Type; }
    void SetType(Type t);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m);
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    // Radial360: the sweep starts at 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool cw);
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Keeps the sprite's aspect inside the rect (Simple and Filled).
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on);
    // Sliced: whether the centre of the 9-slice is drawn.
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool on);
    // Canvas units per sprite pixel for the 9-slice borders (1 by default).
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float m);

    // Gives the rect the sprite's pixel size.
    void SetNativeSize();
    float PreferredWidth() override;
    float PreferredHeight() override;
    const Texture* MainTexture() const override { return m_Sprite ? m_Sprite->texture.get() : nullptr; }

protected:
    void OnPopulateMesh(Mesh& mesh, const UIRect& rect) override;

private:
    UIRect DrawingRect(const UIRect& rect) const;
    void Sliced(Mesh& mesh, const UIRect& rect) const;
    void Filled(Mesh& mesh, const UIRect& rect) const;

    std::shared_ptr<Sprite> m_Sprite;
    Type m_Type = Type::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    float m_FillAmount = 1;
    bool m_PreserveAspect = false;
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1;
};

// RawImage: a whole texture (or a uv rect of it) stretched over the rect.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // In uv space (0..1, bottom-left origin).
    UIRect UvRect() const { return m_UvRect; }
    void SetUvRect(const UIRect& uv);
    const Texture* MainTexture() const override { return m_Texture.get(); }

protected:
    void OnPopulateMesh(Mesh& mesh, const UIRect& rect) override;

private:
    std::shared_ptr<Texture> m_Texture;
    UIRect m_UvRect{0, 0, 1, 1};
};

}  // namespace engine
