/*
 * Runs the layout groups on real rectangles and checks where the children end up. Each test
 * configures a group, lets a frame do the layout, then reads positions as distances from the
 * parent's top-left corner, the way padding and spacing are counted. Expected values are written
 * as sums of padding, cells and leftover room, so they can be followed by hand.
 */
#include "UITestFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace uitest {
namespace {

using engine::TextAnchor;
using Layouts = UITest;

// Top-left corner of a child in its parent's space, measured from the parent's top-left (y down).
Vec2 TopLeftInParent(GameObject* child) {
    // Adding the rectangle's left and top edges to the local position gives the corner wherever
    // the pivot is. The last step shifts to the parent's corner and flips y: in a centred 500 x
    // 400 parent, (-245, 193) becomes (5, 7). The child must have a parent rectangle.
    RectTransform* rt = RT(child);
    RectTransform* p = rt->ParentRect();
    Vec3 local = rt->LocalPosition();
    Vec2 tl{local.x + rt->Rect().XMin(), local.y + rt->Rect().YMax()};
    return {tl.x - p->Rect().XMin(), p->Rect().YMax() - tl.y};
}

// The fifth cell is in the second row and column: 5 + 110 = 115 across and 7 + 70 = 77 down.
// Padding leaves 495 x 393 for the 320 x 120 block. Centring adds half the spare 175 x 273, and
// LowerRight adds all of it.
TEST_F(Layouts, GridPlacesChildrenInFixedColumnsWithAlignment) {
    struct Case {
        TextAnchor align;
        Vec2 first, fifth;
    };
    // 5 cells of 100 x 50, 3 columns, spacing 10 x 20, padding 5 left / 7 top, in a 500 x 400 box:
    // the block is 320 x 120.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {5, 7}, {115, 77}},
        {TextAnchor::MiddleCenter,
         {5 + (495 - 320) * 0.5f, 7 + (393 - 120) * 0.5f},
         {115 + (495 - 320) * 0.5f, 77 + (393 - 120) * 0.5f}},
        {TextAnchor::LowerRight, {5 + 495 - 320, 7 + 393 - 120}, {115 + 495 - 320, 77 + 393 - 120}},
    };
    GameObject* canvas = MakeCanvas();
    GameObject* grid = MakeRect("grid", canvas, {0, 0}, {500, 400});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 20});
    layout->SetPadding({5, 0, 7, 0});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    std::vector<GameObject*> cells;
    // The children start far away at 1 x 1, so only the layout can bring them to the expected
    // place and size.
    for (int i = 0; i < 5; ++i)
        cells.push_back(MakeRect("c" + std::to_string(i), grid, {999, 999}, {1, 1}, {0.3f, 0.8f}));
    GameObject* hidden = MakeRect("hidden", grid, {0, 0}, {1, 1});
    hidden->SetActive(false);  // inactive children take no cell
    for (const Case& c : cases) {
        // Only the alignment changes between cases, so the setter itself has to cause a new layout
        // in the next frame.
        layout->SetChildAlignment(c.align);
        Frame();
        ExpectNear(TopLeftInParent(cells[0]), c.first, 1e-3f, "first cell");
        ExpectNear(TopLeftInParent(cells[4]), c.fifth, 1e-3f, "fifth cell (row 2, column 2)");
        EXPECT_EQ(RT(cells[4])->Size(), Vec2(100, 50));
    }
    // Top padding plus two rows and one gap: 7 + 50 + 20 + 50 = 127, independent of the box's
    // actual height of 400.
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), 7 + 120);
}

// The first half only positions the children, which keep their own sizes. The second half lets the
// group set the sizes too, on the same row.
TEST_F(Layouts, HorizontalGroupPacksChildrenWithSpacingAndControlsSizes) {
    GameObject* canvas = MakeCanvas();
    GameObject* row = MakeRect("row", canvas, {0, 0}, {600, 100});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(26);
    layout->SetPadding({10, 10, 5, 5});
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    GameObject* a = MakeRect("a", row, {0, 0}, {100, 40});
    GameObject* b = MakeRect("b", row, {0, 0}, {200, 60});
    Frame();
    // 326 wide in 580 of room: centred at 10 + 127.
    ExpectNear(TopLeftInParent(a), {137, 5 + 25}, 1e-3f, "a");
    // b starts after a's 100 and the gap of 26. Vertically each child is centred by itself in the
    // 90 left by the padding: (90 - 60) / 2 = 15 here, 25 for a.
    ExpectNear(TopLeftInParent(b), {137 + 126, 5 + 15}, 1e-3f, "b");
    EXPECT_FLOAT_EQ(layout->PreferredWidth(), 10 + 100 + 26 + 200 + 10);

    // Controlled and expanded: the children share the room and fill the height.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(true);
    auto* image = a->AddComponent<engine::Image>();  // preferred size comes from its sprite
    // From here on a counts with the sprite's width of 50 and no longer with the 100 it was
    // created with.
    image->SetSprite(engine::Sprite::Create(engine::Texture::Create(50, 30)));
    Frame();
    // The spare room, 580 - 276 = 304, is split evenly, 152 each, and not in proportion to size.
    // The widths become 202 and 352, which with the gap fill exactly 580.
    float extra = (580 - (50 + 26 + 200)) / 2.f;
    EXPECT_EQ(RT(a)->Size(), Vec2(50 + extra, 90));
    EXPECT_EQ(RT(b)->Size(), Vec2(200 + extra, 90));
    ExpectNear(TopLeftInParent(b), {10 + 50 + extra + 26, 5}, 1e-3f, "b expanded");
}

// Seven cells in three columns need three rows, so the height grows from 10 to 300. Only the
// vertical fit is set, so the width stays as created. Grid and fitter sit on the same object, and
// a single frame must settle both.
TEST_F(Layouts, ContentSizeFitterFollowsTheGroup) {
    GameObject* canvas = MakeCanvas();
    GameObject* content = MakeRect("content", canvas, {0, 0}, {300, 10});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 7; ++i) MakeRect("c", content, {0, 0}, {1, 1});
    Frame();
    EXPECT_EQ(RT(content)->Size(), Vec2(300, 300));
}

}  // namespace
}  // namespace uitest
