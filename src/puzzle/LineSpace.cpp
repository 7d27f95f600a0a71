/*
 * Draws the capsules over the grid as three nested boxes: the root stands on the start cell, a
 * rotator turns about that cell's centre, and the bar inside it changes its width. SetStartPos
 * comes first, since it works out the scale by which ShowLine converts layout units into bar
 * units. ShowPoint and ShowLine set the width at once, while ShowAnswerLine lets a tween settle
 * it. Both ways stop m_Snap before the width is set anew. m_Color stays the record's own colour,
 * because the cue marks are looked up by it.
 */
#include "puzzle/LineSpace.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/CapsulePalette.h"
#include "puzzle/PuzzleLevel.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr float kSqrt2 = 1.4142135f;
constexpr float kMark = 30;  // a cue mark's size in bar units
constexpr Color kMarkInk = CapsulePalette::kDarkInk.WithAlpha(0.72f);

// A plain piece of a cue mark, `size` large, centred at `pos` from the mark's centre, turned by `angle`.
void MarkPiece(GameObject* mark, Vec2 pos, Vec2 size, float angle, bool round) {
    GameObject* piece = MakeRect("Piece", mark, {0.5f, 0.5f}, pos, size);
    Image* image = AddImage(piece, round ? "Textures/ui/highlight_capsule.png" : "", kMarkInk);
    if (!image) return;
    image->SetRaycastTarget(false);
    // The capsule art is kSideLength high, so its corners shrink to fit the piece: 140 / 30 gives
    // about 4.67 for the full-size dot, and the shorter side decides.
    if (round) image->SetPixelsPerUnitMultiplier(LineSpace::kSideLength / std::fmin(size.x, size.y));
    if (angle != 0) RectOf(piece)->SetLocalEulerAngles({0, 0, angle});
}

// The second cue of the colour-blind-safe mode: each of the eight colours has its own small mark
// (dot, square, diamond, bar across, pair of dots, plus, cross, dash along), so answers differ by
// shape as well as by colour.
void AddCueMark(GameObject* cue, int index, Vec2 along) {
    // Anchored to the bar's left end, the mark keeps its place while ShowAnswerLine is still
    // changing the bar's width.
    GameObject* mark = MakeRect("Mark", cue, {0, 0.5f}, {along.x, along.y}, {kMark, kMark});
    const float thin = kMark * 0.34f;
    switch (index) {
        case 0:
            MarkPiece(mark, {0, 0}, {kMark, kMark}, 0, true);
            break;
        case 1:
            MarkPiece(mark, {0, 0}, {kMark * 0.86f, kMark * 0.86f}, 0, false);
            break;
        case 2:
            MarkPiece(mark, {0, 0}, {kMark * 0.8f, kMark * 0.8f}, 45, false);
            break;
        case 3:
            MarkPiece(mark, {0, 0}, {thin, kMark * 1.5f}, 0, false);
            break;
        case 4:
            MarkPiece(mark, {0, kMark * 0.5f}, {kMark * 0.7f, kMark * 0.7f}, 0, true);
            MarkPiece(mark, {0, -kMark * 0.5f}, {kMark * 0.7f, kMark * 0.7f}, 0, true);
            break;
        case 5:
            MarkPiece(mark, {0, 0}, {kMark * 1.2f, thin}, 0, false);
            MarkPiece(mark, {0, 0}, {thin, kMark * 1.2f}, 0, false);
            break;
        case 6:
            MarkPiece(mark, {0, 0}, {kMark * 1.3f, thin}, 45, false);
            MarkPiece(mark, {0, 0}, {kMark * 1.3f, thin}, -45, false);
            break;
        default:
            MarkPiece(mark, {0, 0}, {kMark * 1.5f, thin}, 0, false);
            break;
    }
}

void BuildLineSpace(GameObject& root) {
    auto* line = root.AddComponent<LineSpace>();
    auto* box = RectOf(&root);
    box->SetAnchors({0, 1}, {0, 1});
    box->SetPivot({0, 1});
    box->SetSizeDelta({LineSpace::kSideLength, LineSpace::kSideLength});

    // The bar hangs in the rotator, not in the root, so turning swings it about the cell's centre
    // while the root stays on its cell.
    GameObject* rotator = MakeStretch("Rotator", &root);
    GameObject* bar =
        MakeRect("Line", rotator, {0, 1}, {0, 1}, {0, 0}, {LineSpace::kSideLength, LineSpace::kSideLength});
    Image* image = AddImage(bar, "Textures/ui/highlight_capsule.png");
    if (image) image->SetRaycastTarget(false);

    line->m_Rect = Handle<RectTransform>(box);
    line->m_RotatorRect = Handle<RectTransform>(RectOf(rotator));
    line->m_LineRect = Handle<RectTransform>(RectOf(bar));
    line->m_LineImage = Handle<Image>(image);
}
}  // namespace

void LineSpace::OnDestroy() {
    m_Snap.Kill();
}

void LineSpace::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildLineSpace);
}

LineSpace* LineSpace::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildLineSpace);
    return go ? go->GetComponent<LineSpace>() : nullptr;
}

void LineSpace::SetStartPos(Int2 startPos, Color color, float cellSide) {
    m_Color = color;
    SideLength = kSideLength;
    CellSide = cellSide;
    // The bar is built 140 units thick and scaled to the cell: a cell side of 70 gives 0.5.
    // ShowLine divides by this, so cellSide must be above zero.
    Multiple = cellSide / kSideLength;
    if (m_LineRect) m_LineRect->SetLocalScale({Multiple, Multiple, 1});
    Tint(color);
    ShowCue(0, true);
    if (m_Rect) {
        m_Rect->SetAnchors({0, 1}, {0, 1});
        m_Rect->SetPivot({0, 1});
        // x of a grid position is the row, counted downwards, and y the column: cell (2, 1) with a
        // side of 100 lands at (100, -200).
        m_Rect->SetAnchoredPosition({cellSide * float(startPos.y), -cellSide * float(startPos.x)});
        m_Rect->SetSizeDelta({cellSide, cellSide});
    }
    if (m_RotatorRect) {
        m_RotatorRect->SetAnchors({0, 0}, {1, 1});
        m_RotatorRect->SetSizeDelta({0, 0});
        m_RotatorRect->SetAnchoredPosition({0, 0});
        m_RotatorRect->SetPivot({0.5f, 0.5f});
        m_RotatorRect->SetLocalEulerAngles({0, 0, 0});
    }
    if (m_LineRect) {
        m_LineRect->SetAnchors({0, 1}, {0, 1});
        m_LineRect->SetPivot({0, 1});
        m_LineRect->SetAnchoredPosition({0, 0});
        SetBarWidth(kSideLength);
    }
    GetGameObject()->SetActive(true);
}

void LineSpace::SetColor(Color color) {
    m_Color = color;
    Tint(color);
}

void LineSpace::ShowPoint() {
    if (m_RotatorRect) m_RotatorRect->SetLocalEulerAngles({0, 0, 0});
    SetBarWidth(kSideLength);
    ShowCue(0, true);
}

void LineSpace::ShowLine(Direction direction, float length) {
    Turn(direction);
    // The length comes in layout units, but the width is set before scaling: with Multiple 0.5, a
    // length of 100 gives 140 + 200 = 340, drawn 170 long, which is the 70 of the cell plus 100.
    SetBarWidth(kSideLength + length / Multiple);
    ShowCue(0, true);
}

void LineSpace::ShowAnswerLine(Direction direction, int count) {
    const bool straight = Turn(direction);
    // For count 4 this is 700 along an axis and about 932 on a diagonal, in bar units.
    const float width = kSideLength + kSideLength * float(count) * (straight ? 1.f : kSqrt2);
    Tint(m_Color.WithAlpha(kAnswerAlpha));
    ShowCue(count, straight);
    m_Snap.Kill();
    if (!m_LineRect) return;
    // From where the finger left it to the answer's last cell, quickly rather than in a jump.
    Handle<RectTransform> bar = m_LineRect;
    m_Snap = Tweens::To([bar] { return bar ? bar->SizeDelta().x : 0.f; },
                        [bar](float w) {
                            if (bar) bar->SetSizeDelta({w, kSideLength});
                        },
                        width, kSnapSeconds)
                 .SetEase(Ease::OutQuad)
                 .SetLink([bar] { return bool(bar); });
}

bool LineSpace::Turn(Direction direction) {
    Vec3 euler;
    bool straight = true;
    PuzzleLevel::GetDirectionEuler(direction, euler, straight);
    if (m_RotatorRect) m_RotatorRect->SetLocalEulerAngles(euler);
    return straight;
}

void LineSpace::Tint(Color color) {
    if (m_LineImage) m_LineImage->SetColor(CapsulePalette::Display(color));
}

void LineSpace::ShowCue(int count, bool straight) {
    // Marks need a finished answer (count above zero), the safe mode and a palette colour; failing
    // one of these, old marks are hidden and forgotten, so the next answer builds its own.
    const int index = count > 0 && CapsulePalette::SafeMode() ? CapsulePalette::IndexOf(m_Color) : -1;
    if (index < 0 || !m_LineRect) {
        if (m_Cue) m_Cue->SetActive(false);
        m_CueIndex = -1;
        m_CueCount = 0;
        return;
    }
    if (!m_Cue) {
        m_Cue = Handle<GameObject>(MakeStretch("Cue", m_LineRect->GetGameObject()));
        if (!m_Cue) return;
    }
    m_Cue->SetActive(true);
    if (index == m_CueIndex && count == m_CueCount) return;
    m_CueIndex = index;
    m_CueCount = count;
    GameObject* cue = m_Cue.Get();
    // Old marks are hidden first because they live on until the end of the frame and would show
    // beside the new ones.
    for (size_t i = cue->ChildCount(); i-- > 0;) {
        cue->Child(i)->SetActive(false);  // freed at the end of the frame
        Object::Destroy(cue->Child(i));
    }
    // One mark in the gap between each two letters of the answer, where it never covers a letter.
    const float step = kSideLength * (straight ? 1.f : kSqrt2);
    // Straight, the marks sit at 140, 280 and so on, the borders between cells; on a diagonal the
    // first is at about 169.
    for (int k = 0; k < count; ++k) AddCueMark(cue, index, {kSideLength / 2 + step * (float(k) + 0.5f), 0});
}

void LineSpace::SetBarWidth(float width) {
    // A settle still running from ShowAnswerLine would overwrite the new width on its next step.
    m_Snap.Kill();
    if (m_LineRect) m_LineRect->SetSizeDelta({width, kSideLength});
}

}  // namespace ws
