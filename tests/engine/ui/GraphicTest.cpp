/*
 * Checks the geometry that images generate, by measuring the mesh instead of comparing it vertex
 * by vertex. Total triangle area shows gaps and overlaps, quad sizes show how a sliced sprite is
 * divided, and vertex bounds show which side a partial fill covers. The last test counts rebuilds
 * and modifier runs over several frames to show that a mesh is rebuilt only after a change that
 * affects it.
 */
#include <cmath>

#include "UITestFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace uitest {
namespace {

using engine::Image;
using engine::Mesh;
using Graphics = UITest;

// Sums half the absolute cross product of each triangle, so winding does not matter and z is
// ignored. Overlapping triangles count twice, which is why an area equal to the rectangle's is a
// useful check.
float Area(const Mesh& m) {
    float a = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        engine::Vec3 p = m.vertices[size_t(m.indices[i])].pos, q = m.vertices[size_t(m.indices[i + 1])].pos,
                     r = m.vertices[size_t(m.indices[i + 2])].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// Mirrors the x extent of every quad (4 vertices each) as (width, height).
std::vector<Vec2> QuadSizes(const Mesh& m) {
    std::vector<Vec2> out;
    // Vertices 0 and 2 of a quad are opposite corners, so their difference is its width and
    // height. This relies on quads that share no vertices.
    for (size_t i = 0; i + 3 < m.vertices.size(); i += 4)
        out.push_back(
            {m.vertices[i + 2].pos.x - m.vertices[i].pos.x, m.vertices[i + 2].pos.y - m.vertices[i].pos.y});
    return out;
}

// Borders of 10 cut the 30 x 30 sprite into 3 x 3 quads, listed row by row from the bottom left,
// so index 4 is the centre and 8 the top right. The centre takes what the borders leave: 200 - 20
// = 180 by 100 - 20 = 80.
TEST_F(Graphics, SlicedImageKeepsItsCorners) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("panel", canvas, {0, 0}, {200, 100});
    auto* image = go->AddComponent<Image>();
    auto tex = engine::Texture::Create(30, 30);
    image->SetSprite(engine::Sprite::Create(tex, engine::UIRect(0, 0, 30, 30), {10, 10, 10, 10}));
    image->SetType(Image::Type::Sliced);
    const Mesh& m = image->GetMesh();
    std::vector<Vec2> sizes = QuadSizes(m);
    ASSERT_EQ(sizes.size(), 9u);
    EXPECT_EQ(sizes[0], Vec2(10, 10));   // bottom-left corner
    EXPECT_EQ(sizes[4], Vec2(180, 80));  // centre stretches
    EXPECT_EQ(sizes[8], Vec2(10, 10));   // top-right corner
    EXPECT_NEAR(m.vertices[0].uv.x, 0, 1e-6);
    // The border is 10 of 30 texels, so the corner's texture range ends at a third, however large
    // the image is drawn.
    EXPECT_NEAR(m.vertices[2].uv.x, 1 / 3.f, 1e-6);  // corner samples only the border
    EXPECT_EQ(m.texture, tex);
    EXPECT_FLOAT_EQ(Area(m), 200 * 100);

    // Smaller than its borders: the corners shrink in proportion instead of overlapping.
    RT(go)->SetSizeDelta({15, 15});
    // The two borders need 20 but only 15 is there, so they scale by 0.75: 10 becomes 7.5.
    EXPECT_EQ(QuadSizes(image->GetMesh())[0], Vec2(7.5f, 7.5f));
    // Two corners of 7.5 use up the whole 15, so the edge quads have no extent and are left out.
    image->SetFillCenter(false);
    EXPECT_EQ(QuadSizes(image->GetMesh()).size(), 4u);  // the four corners, no edges or centre left
}

TEST_F(Graphics, FilledImageShowsTheFillAmount) {
    struct Case {
        Image::FillMethod method;
        // Its meaning depends on the method: for Horizontal 0 is left and 1 is right, for
        // Radial360 0 is the bottom.
        int origin;
        float amount;
        float wantArea;
        // Given as x, y, width, height. Area alone could not tell a fill from the left from one
        // from the right: both cover 5000.
        engine::UIRect wantBounds;  // of all vertices
    };
    // Rect 200 x 100 centred on the origin.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000, {-100, -50, 50, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, 5000, {50, -50, 50, 100}},
        {Image::FillMethod::Vertical, 0, 0.5f, 10000, {-100, -50, 200, 50}},
        {Image::FillMethod::Radial360, 0, 0.25f, 5000, {-100, -50, 100, 50}},  // clockwise from the bottom
        {Image::FillMethod::Radial360, 0, 0.5f, 10000, {-100, -50, 100, 100}},
        {Image::FillMethod::Radial360, 2, 1.f, 20000, {-100, -50, 200, 100}},
        {Image::FillMethod::Radial360, 0, 0.f, 0, {}},
    };
    GameObject* canvas = MakeCanvas();
    // One image goes through all cases, so each setter must also invalidate the mesh built for the
    // case before.
    auto* image = MakeRect("bar", canvas, {0, 0}, {200, 100})->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.amount);
        const Mesh& m = image->GetMesh();
        std::string what = "method " + std::to_string(int(c.method)) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(Area(m), c.wantArea, 0.5f) << what;
        // An empty mesh has no bounds to compare. If it is empty by mistake, the area check above
        // has already failed.
        if (m.vertices.empty()) continue;
        // Start values far outside the rectangle, so that the first vertex replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : m.vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        }
        ExpectNear({x0, y0}, c.wantBounds.Min(), 1e-3f, what + " min");
        ExpectNear({x1, y1}, c.wantBounds.Max(), 1e-3f, what + " max");
    }
    // Out-of-range amounts are clamped: 3 is stored as 1.
    image->SetFillAmount(3);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
}

// Makes every vertex red, and counts how often it ran.
class Redden : public engine::Component, public engine::IMeshModifier {
public:
    // Changes the mesh in place after the image has filled it, so this red replaces the image's
    // own colour.
    void ModifyMesh(Mesh& mesh) override {
        ++runs;
        for (auto& v : mesh.vertices) v.color = {1, 0, 0, 1};
    }
    int runs = 0;
};

// Counts are compared with a baseline taken after the first frame, because setting up may build
// more than once. An idle frame and a pure move must then leave the count alone.
TEST_F(Graphics, MeshRebuildsOnlyWhenDirtyAndRunsModifiers) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("img", canvas, {0, 0}, {50, 50});
    auto* image = go->AddComponent<Image>();
    auto* mod = go->AddComponent<Redden>();
    Frame();
    uint32_t built = image->RebuildCount();
    int runs = mod->runs;
    Frame();
    RT(go)->SetAnchoredPosition({10, 10});  // moving does not change the local mesh
    Frame();
    EXPECT_EQ(image->RebuildCount(), built);
    EXPECT_EQ(image->GetMesh().vertices[0].color, engine::Color(1, 0, 0, 1));
    // Two changes before one frame: colour and size are both marked dirty, but they must cost a
    // single rebuild and a single modifier run.
    image->SetColor(engine::Color::Black());
    RT(go)->SetSizeDelta({60, 60});
    Frame();
    EXPECT_EQ(image->RebuildCount(), built + 1);
    EXPECT_EQ(mod->runs, runs + 1);
}

}  // namespace
}  // namespace uitest
