/*
 * Builds the quads and fans for sprite and texture graphics. Setters store a value and mark the
 * mesh dirty; OnPopulateMesh later picks the geometry by type, handing nine-slices to Sliced and
 * partial fills to Filled. DrawingRect narrows the rect to the sprite's aspect before the simple
 * and filled paths use it. Texture coordinates follow positions in the rect, so a partial fill
 * crops the picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    m_Type = t;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod m) {
    m_FillMethod = m;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool cw) {
    m_FillClockwise = cw;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full image costs no rebuild.
    amount = Clamp01(amount);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
    m_PreserveAspect = on;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool on) {
    m_FillCenter = on;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float m) {
    // The multiplier is a divisor in Sliced, so zero and negative values fall back to 1.
    m_PixelsPerUnitMultiplier = m > 0 ? m : 1;
    SetVerticesDirty();
}

float Image::PreferredWidth() {
    return m_Sprite ? m_Sprite->Size().x : 0;
}

float Image::PreferredHeight() {
    return m_Sprite ? m_Sprite->Size().y : 0;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !m_Sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_Sprite->Size().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_Sprite->Size().y);
}

UIRect Image::DrawingRect(const UIRect& rect) const {
    // The height checks also protect the two divisions below.
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->Size().y <= 0 || rect.height <= 0) return rect;
    float spriteRatio = m_Sprite->Size().x / m_Sprite->Size().y;
    float rectRatio = rect.width / rect.height;
    RectTransform* rt = rectTransform();
    Vec2 pivot = rt ? rt->Pivot() : Vec2{0.5f, 0.5f};
    UIRect r = rect;
    if (spriteRatio > rectRatio) {
        // A sprite of 200 by 100 in a 100 by 100 rect has ratio 2 against 1, so the width stays
        // and the height becomes 50. The spare 50 is split by the pivot: at 0.5 the picture moves
        // up 25, at 0 it stays at the bottom.
        r.height = rect.width / spriteRatio;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteRatio;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(Mesh& mesh, const UIRect& rect) {
    Color c = GetColor();
    if (!m_Sprite) {
        // Fills work without a sprite too, cutting a plain coloured rect; the other types draw the
        // full quad.
        if (m_Type == Type::Filled)
            Filled(mesh, rect);
        else
            mesh.AddQuad(rect, UIRect(0, 0, 1, 1), c);
        return;
    }
    mesh.texture = m_Sprite->texture;
    switch (m_Type) {
        case Type::Simple:
            mesh.AddQuad(DrawingRect(rect), m_Sprite->UV(), c);
            break;
        case Type::Sliced:
            // Without borders there is nothing to keep unstretched, so one quad over the rect is
            // enough.
            if (m_Sprite->border.Any())
                Sliced(mesh, rect);
            else
                mesh.AddQuad(rect, m_Sprite->UV(), c);
            break;
        case Type::Filled:
            Filled(mesh, DrawingRect(rect));
            break;
    }
}

void Image::Sliced(Mesh& mesh, const UIRect& rect) const {
    const Sprite& s = *m_Sprite;
    // Without a texture the sprite rect's own size stands in as the divisor for the texture
    // coordinates.
    float texW = s.texture ? float(s.texture->Width()) : s.rect.width;
    float texH = s.texture ? float(s.texture->Height()) : s.rect.height;
    if (texW <= 0 || texH <= 0) return;
    // Borders in canvas units: sprite pixels at 100 per unit, times the multiplier.
    float unitsPerPixel = 100.f / (s.pixelsPerUnit * m_PixelsPerUnitMultiplier);
    // A border of 20 pixels at 200 pixels per unit and multiplier 1 is 10 units wide here;
    // multiplier 2 makes it 5.
    float l = s.border.left * unitsPerPixel, r = s.border.right * unitsPerPixel;
    float b = s.border.bottom * unitsPerPixel, t = s.border.top * unitsPerPixel;
    // A rect smaller than its borders shrinks them in proportion rather than folding over.
    if (l + r > rect.width && l + r > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5, so they become 15 and 5 and the
        // middle column vanishes.
        float k = rect.width / (l + r);
        l *= k, r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        float k = rect.height / (b + t);
        b *= k, t *= k;
    }
    const float xs[4] = {rect.XMin(), rect.XMin() + l, rect.XMax() - r, rect.XMax()};
    const float ys[4] = {rect.YMin(), rect.YMin() + b, rect.YMax() - t, rect.YMax()};
    // These use the unshrunk borders in pixels, so corners reduced to fit still show their whole
    // part of the sprite.
    const float us[4] = {s.rect.XMin() / texW, (s.rect.XMin() + s.border.left) / texW,
                         (s.rect.XMax() - s.border.right) / texW, s.rect.XMax() / texW};
    const float vs[4] = {s.rect.YMin() / texH, (s.rect.YMin() + s.border.bottom) / texH,
                         (s.rect.YMax() - s.border.top) / texH, s.rect.YMax() / texH};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_FillCenter) continue;
            // A side without a border gives a strip of zero width or height, which would only add
            // an empty quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad(UIRect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                         UIRect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]), GetColor());
        }
}

void Image::Filled(Mesh& mesh, const UIRect& rect) const {
    if (m_FillAmount <= 0) return;
    UIRect uv = m_Sprite ? m_Sprite->UV() : UIRect(0, 0, 1, 1);
    Color c = GetColor();
    // Maps a point of the rect to the same relative place in the sprite's uv area; a flat rect
    // maps to its start instead of dividing by zero.
    auto uvAt = [&](Vec2 p) {
        float fx = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
        float fy = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
        return Vec2{uv.x + fx * uv.width, uv.y + fy * uv.height};
    };
    auto addPart = [&](const UIRect& part) {
        Vec2 a = uvAt(part.Min()), b = uvAt(part.Max());
        mesh.AddQuad(part, UIRect::MinMax(a.x, a.y, b.x, b.y), c);
    };
    if (m_FillMethod == FillMethod::Horizontal) {
        float w = rect.width * m_FillAmount;
        // Any origin other than 1 fills from the left here, and from the bottom in the vertical
        // case.
        addPart(m_FillOrigin == 1 ? UIRect(rect.XMax() - w, rect.y, w, rect.height)
                                  : UIRect(rect.x, rect.y, w, rect.height));
        return;
    }
    if (m_FillMethod == FillMethod::Vertical) {
        float h = rect.height * m_FillAmount;
        addPart(m_FillOrigin == 1 ? UIRect(rect.x, rect.YMax() - h, rect.width, h)
                                  : UIRect(rect.x, rect.y, rect.width, h));
        return;
    }
    // Radial: a fan from the centre along the rect's outline, from the start direction through the
    // corners the sweep passes to the end direction.
    Vec2 centre = rect.Center();
    float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Angles are in radians, counter-clockwise from the right with y up, which is why a clockwise
    // sweep has direction -1.
    const float startAngles[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float start = startAngles[std::clamp(m_FillOrigin, 0, 3)];
    float dir = m_FillClockwise ? -1.f : 1.f;
    float sweep = m_FillAmount * 2 * kPi;
    // Follows a ray from the centre to the outline: tx and ty are the distances to the vertical
    // and horizontal sides, and the nearer one is hit first. With half sizes 100 and 50 at 45
    // degrees, tx is about 141 and ty about 71, so the ray meets the top side at (50, 50) from the
    // centre. The huge value covers a ray parallel to a side.
    auto edgePoint = [&](float angle) {
        float dx = std::cos(angle), dy = std::sin(angle);
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{centre.x + dx * t, centre.y + dy * t};
    };
    std::vector<std::pair<float, Vec2>> points;  // (distance along the sweep, point)
    points.push_back({0, edgePoint(start)});
    const Vec2 corners[4] = {{hw, hh}, {-hw, hh}, {-hw, -hh}, {hw, -hh}};
    for (Vec2 k : corners) {
        // Distance from the start to this corner in sweep direction, wrapped into one turn. In a
        // square, clockwise from the bottom (-90 degrees), the bottom-left corner at -135 lies 45
        // along, while the bottom-right at -45 gives -45 and wraps to 315.
        float s = dir * (std::atan2(k.y, k.x) - start);
        s = std::fmod(s, 2 * kPi);
        if (s < 0) s += 2 * kPi;
        if (s > 0 && s < sweep) points.push_back({s, centre + k});
    }
    points.push_back({sweep, edgePoint(start + dir * sweep)});
    // The corners are listed in a fixed order, not sweep order. The start and end points stay out
    // of the sort because they must remain first and last.
    std::sort(points.begin() + 1, points.end() - 1,
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int hub = mesh.AddVertex({centre.x, centre.y, 0}, c, uvAt(centre));
    int prev = -1;
    for (const auto& [s, p] : points) {
        int v = mesh.AddVertex({p.x, p.y, 0}, c, uvAt(p));
        // Consecutive outline points share a vertex. A full sweep has the start, four corners and
        // the end, making five triangles.
        if (prev >= 0) mesh.AddTriangle(hub, prev, v);
        prev = v;
    }
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    // Compared by pointer, so assigning the texture object already in use leaves the mesh alone.
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(const UIRect& uv) {
    m_UvRect = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(Mesh& mesh, const UIRect& rect) {
    mesh.texture = m_Texture;
    mesh.AddQuad(rect, m_UvRect, GetColor());
}

}  // namespace engine
