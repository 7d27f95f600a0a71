/*
 * Builds the cell's object tree, then keeps the label's colour, scale and pulse in step with the
 * hint, checked and removed flags. The template builder wires the handles, Awake looks up what
 * depends on them, and Init and OnLoad supply the callback and the letter; a press before OnLoad
 * does nothing. The state methods set flags and call UpdateState, which recolours the label from
 * them. Cell size and pulse act on two nested objects, so neither scale overwrites the other.
 */
#include "puzzle/LetterCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/text/Font.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/AccessibilitySettings.h"
#include "puzzle/CapsulePalette.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr int kFontSize = 88;  // on the 140-unit design cell

// Encodes one UTF-16 unit as one to three bytes of UTF-8. For U+00C9 the second branch gives 0xC0
// | 3 = 0xC3 and 0x80 | 9 = 0x89.
std::string Utf8(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

void BuildLetterCell(GameObject& root) {
    auto* rt = RectOf(&root);
    rt->SetSizeDelta({LetterCell::kDesignSide, LetterCell::kDesignSide});
    // Invisible, but it catches the press over the whole square.
    if (Image* hit = AddImage(&root, "", Color::Clear())) hit->SetRaycastTarget(true);

    // FitToCell scales this middle object while DoChangeAni scales the letter inside it, so the
    // factors multiply: a fit of 0.5 at the top of the pulse shows the letter at 0.6.
    GameObject* fit =
        MakeRect("Fit", &root, {0.5f, 0.5f}, {0, 0}, {LetterCell::kDesignSide, LetterCell::kDesignSide});
    // The font's cap height sits a little above the box's middle, so the letter is nudged down.
    GameObject* letter = MakeStretch("Letter", fit, 0, 0, 6, -6);
    Text* text = AddText(letter, "", kFontSize, LetterCell::kNormalColor, TextAnchor::MiddleCenter);
    if (text) text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);

    auto* cell = root.AddComponent<LetterCell>();
    cell->m_LetterText = Handle<Text>(text);
    cell->m_LetterFit = Handle<RectTransform>(RectOf(fit));
}
}  // namespace

void LetterCell::RegisterTemplate() {
    Templates::Register<RectTransform>(kTemplatePath, BuildLetterCell);
}

LetterCell* LetterCell::Create(GameObject* parent) {
    GameObject* go = InstantiateUi(kTemplatePath, parent, BuildLetterCell);
    return go ? go->GetComponent<LetterCell>() : nullptr;
}

void LetterCell::Awake() {
    if (m_LetterText) m_LetterRect = Handle<RectTransform>(m_LetterText->rectTransform());
    if (GameObject* parent = GetGameObject()->Parent())
        m_ParentGrid = Handle<GridLayoutGroup>(parent->GetComponent<GridLayoutGroup>());
}

void LetterCell::Init(std::function<void(Int2)> downAction, Vec3 euler) {
    m_DownAction = std::move(downAction);
    // The angle goes through m_LetterRect, which Awake fills; before that the call leaves the
    // letter unturned.
    SetTextAngle(euler);
}

void LetterCell::SetTextAngle(Vec3 euler) {
    if (m_LetterRect) m_LetterRect->SetLocalEulerAngles(euler);
}

void LetterCell::OnLoad(const LetterData& letterData, bool isRemove) {
    m_LetterData = letterData;
    m_HasData = true;
    m_IsRemove = isRemove;
    if (m_LetterText) m_LetterText->SetText(Utf8(letterData.Letter));
    FitToCell();
    UpdateState();
}

void LetterCell::OnPointerDown(PointerEventData&) {
    if (m_HasData && m_DownAction) m_DownAction(m_LetterData.Pos);
}

void LetterCell::HintLetter(bool playAni) {
    m_IsHint = true;
    UpdateState();
    if (playAni) DoChangeAni();
}

void LetterCell::ShowCheckedUI(bool isChecked) {
    m_IsChecked = isChecked;
    UpdateState();
    DoChangeAni();
}

// `isHint` counts for the start cell only; other cells keep the hint flag they had.
Text* LetterCell::FindAnswer(bool isStart, bool isHint) {
    if (isStart) m_IsHint = isHint;
    m_IsChecked = false;
    m_IsRemove = false;
    UpdateState();
    DoChangeAni();
    return m_LetterText.Get();
}

Text* LetterCell::RemoveLetter() {
    m_IsRemove = true;
    UpdateState();
    return m_LetterText.Get();
}

Color LetterCell::LetterColor() const {
    if (m_IsHint || m_IsChecked) return CapsulePalette::LitInk();
    if (m_IsRemove) return kRemovedColor;
    return kNormalColor;
}

void LetterCell::UpdateState() {
    if (m_LetterText) m_LetterText->SetColor(LetterColor());
}

void LetterCell::DoChangeAni() {
    // A pulse still running is stopped first, or both would write the same scale; the new one
    // starts from the scale reached and still ends at 1.
    m_Sequence.Kill();
    if (!m_LetterRect) return;
    Handle<RectTransform> label = m_LetterRect;
    m_Sequence = Sequence::Create();
    m_Sequence.Append(DOScale(label, kPulseScale, kPulseSeconds).SetEase(Ease::OutQuint))
        .Append(DOScale(label, 1.f, kPulseSeconds).SetEase(Ease::Linear))
        .SetLink([label] { return bool(label); });
}

void LetterCell::LateUpdate() {
    FitToCell();
}

void LetterCell::OnDestroy() {
    m_Sequence.Kill();
}

void LetterCell::FitToCell() {
    auto* rt = GetGameObject()->TransformAs<RectTransform>();
    if (!rt || !m_LetterFit) return;
    // In a grid the cell's size comes from the grid at the next layout pass; read it now, so a new
    // cell never shows one frame at the designed size.
    const float side = m_ParentGrid ? m_ParentGrid->CellSize().x : rt->Rect().width;
    // A side of 0 or less is skipped without being remembered, and an unchanged side costs
    // LateUpdate no more than this comparison.
    if (side <= 0 || side == m_FittedSide) return;
    m_FittedSide = side;
    // A 105-unit cell gives 105 / 140 = 0.75, or 0.915 with large letters.
    const float k = side / kDesignSide * (AccessibilitySettings::LargeLetters() ? kLargeScale : 1.f);
    m_LetterFit->SetLocalScale({k, k, 1});
}

}  // namespace ws
