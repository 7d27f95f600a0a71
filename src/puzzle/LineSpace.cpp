#include "puzzle/LineSpace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/PuzzleLevel.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr float kSqrt2 = 1.4142135f;

void BuildLineSpace(GameObject& root) {
    auto* line = root.AddComponent<LineSpace>();
    auto* box = RectOf(&root);
    box->SetAnchors({0, 1}, {0, 1});
    box->SetPivot({0, 1});
    box->SetSizeDelta({LineSpace::kSideLength, LineSpace::kSideLength});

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
    Multiple = cellSide / kSideLength;
    if (m_LineRect) m_LineRect->SetLocalScale({Multiple, Multiple, 1});
    if (m_LineImage) m_LineImage->SetColor(color);
    if (m_Rect) {
        m_Rect->SetAnchors({0, 1}, {0, 1});
        m_Rect->SetPivot({0, 1});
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
    if (m_LineImage) m_LineImage->SetColor(color);
}

void LineSpace::ShowPoint() {
    if (m_RotatorRect) m_RotatorRect->SetLocalEulerAngles({0, 0, 0});
    SetBarWidth(kSideLength);
}

void LineSpace::ShowLine(Direction direction, float length) {
    Turn(direction);
    SetBarWidth(kSideLength + length / Multiple);
}

void LineSpace::ShowAnswerLine(Direction direction, int count) {
    const bool straight = Turn(direction);
    const float width = kSideLength + kSideLength * float(count) * (straight ? 1.f : kSqrt2);
    if (m_LineImage) m_LineImage->SetColor(m_Color.WithAlpha(kAnswerAlpha));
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

void LineSpace::SetBarWidth(float width) {
    m_Snap.Kill();
    if (m_LineRect) m_LineRect->SetSizeDelta({width, kSideLength});
}

}  // namespace ws
