/*
 * Runs a one-line text field. m_Editor holds the text, caret and selection; the label, placeholder
 * and two mark images are views refreshed from it. Edits and caret moves from code, pointer and
 * keyboard end in Edited, which updates the label, tells listeners and redraws the marks. Focus
 * goes through the event system: ActivateInputField only requests selection, OnSelect starts the
 * edit and OnDeselect ends it, and pointer drags, typed text and keys are ignored outside that
 * span.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// One switch shared by all fields, built on first use. It is empty until SetTextInputSwitch stores
// a function, so callers test it before calling.
std::function<void(bool)>& TextInputSwitch() {
    static std::function<void(bool)> on;
    return on;
}

constexpr Color kSelectionColor{0.24f, 0.56f, 1.0f, 0.35f};

// A child image of `parent` for the caret or the selection: placed from the parent's bottom-left
// corner, never hit by the pointer, hidden until shown.
Image* MakeMark(const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create<RectTransform>(name, parent);
    if (!go) return nullptr;
    auto* rt = static_cast<RectTransform*>(go->GetTransform());
    // Both anchors and the pivot sit in the bottom-left corner, which lets Place write an offset
    // and a size directly.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    auto* image = go->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    return image;
}

void Place(Image* mark, const UIRect& parentRect, float x0, float x1, float bottom, float top) {
    auto* rt = static_cast<RectTransform*>(mark->GetGameObject()->GetTransform());
    // The given coordinates are in the parent's local space, while the anchor is the corner of its
    // rect. With rect.x at -100, an x0 of -40 becomes an offset of 60.
    rt->SetAnchoredPosition({x0 - parentRect.x, bottom - parentRect.y});
    rt->SetSizeDelta({x1 - x0, top - bottom});
}
}  // namespace

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = Handle<Text>(text);
    if (text) {
        // Typed text is shown as typed, on one line.
        text->SetSupportRichText(false);
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        // ScrollTo shifts the label relative to this position, so it is recorded here as the
        // unscrolled place.
        m_TextHomeX =
            static_cast<RectTransform*>(text->GetGameObject()->GetTransform())->AnchoredPosition().x;
        m_Scroll = 0;
    }
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = Handle<Graphic>(placeholder);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Passing the text back through SetText applies the new limit and notifies listeners if the
    // text changed. A limit of 0 means no limit.
    if (m_CharacterLimit > 0 && m_Editor.Length() > m_CharacterLimit) SetText(GetText());
}

void InputField::SetText(const std::string& text) {
    // The old text is copied before the editor overwrites it, so setting an equal text raises no
    // change event.
    const std::string before = GetText();
    m_Editor.SetText(text, m_CharacterLimit);
    Edited(GetText() != before);
}

void InputField::SetCaretPosition(int pos) {
    m_Editor.SetCaret(pos);
    Edited(false);
}

void InputField::SetSelection(int anchor, int caret) {
    m_Editor.SetSelection(anchor, caret);
    Edited(false);
}

void InputField::SelectAll() {
    m_Editor.SelectAll();
    Edited(false);
}

void InputField::Edited(bool changed) {
    // The label is current before listeners run, and the marks are placed after them, so text set
    // by a listener is taken into account. Resetting the blink keeps the caret visible right after
    // any edit or move.
    if (changed) {
        UpdateLabel();
        onValueChanged.Invoke(GetText());
    }
    m_Blink = 0;
    UpdateCaretAndSelection();
}

void InputField::UpdateLabel() {
    if (Text* t = m_TextComponent.Get()) t->SetText(GetText());
    // The placeholder depends only on the text being empty, not on focus.
    if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(GetText().empty());
}

Image* InputField::CaretGraphic() const {
    return m_CaretImage.Get();
}

Image* InputField::SelectionGraphic() const {
    return m_SelectionImage.Get();
}

bool InputField::CaretShown() const {
    // The caret shows in the first half of each blink cycle. If the half period were 0.5, a blink
    // time of 1.7 would wrap to 0.7 and hide it. A selection hides it altogether.
    return m_Focused && !m_Editor.HasSelection() &&
           std::fmod(m_Blink, 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
}

void InputField::UpdateCaretAndSelection() {
    Text* text = m_TextComponent.Get();
    if (!text) return;
    if (!m_Focused) {
        if (Image* c = m_CaretImage.Get()) c->SetEnabled(false);
        if (Image* s = m_SelectionImage.Get()) s->SetEnabled(false);
        ScrollTo(0, 0);  // an idle field shows the start of its text
        return;
    }
    // The marks are made on the first focused update, as children of the label, so they move along
    // when it scrolls.
    if (!m_SelectionImage) m_SelectionImage = Handle<Image>(MakeMark("Selection", text->GetGameObject()));
    if (!m_CaretImage) m_CaretImage = Handle<Image>(MakeMark("Caret", text->GetGameObject()));
    Image* caret = m_CaretImage.Get();
    Image* selection = m_SelectionImage.Get();
    if (!caret || !selection) return;
    const UIRect rect = static_cast<RectTransform*>(text->GetGameObject()->GetTransform())->Rect();
    const std::string& s = GetText();
    // The editor counts by index while the string is cut by bytes, so ByteOffset converts before
    // the prefix is measured.
    const Text::CaretPlace at =
        text->PlaceAfter(std::string_view(s).substr(0, m_Editor.ByteOffset(m_Editor.Caret())));
    // The caret is a thin bar a little shorter than the line, in the text's colour.
    const float width = std::max(2.f, float(text->FontSize()) / 12.f);
    const float inset = (at.top - at.bottom) * 0.1f;
    // ScrollTo measures from the left edge of the rect, which fits left-aligned text; other
    // alignments are not scrolled while focused.
    if (text->Alignment() == TextAnchor::UpperLeft || text->Alignment() == TextAnchor::MiddleLeft ||
        text->Alignment() == TextAnchor::LowerLeft)
        ScrollTo(at.x - rect.x, text->PreferredWidth());
    Place(caret, rect, at.x - width * 0.5f, at.x + width * 0.5f, at.bottom + inset, at.top - inset);
    caret->SetColor(text->GetColor());
    caret->SetEnabled(CaretShown());
    if (m_Editor.HasSelection()) {
        const Text::CaretPlace from =
            text->PlaceAfter(std::string_view(s).substr(0, m_Editor.ByteOffset(m_Editor.SelectionStart())));
        const Text::CaretPlace to =
            text->PlaceAfter(std::string_view(s).substr(0, m_Editor.ByteOffset(m_Editor.SelectionEnd())));
        // One bar is enough because the text stays on one line, so the start's top and bottom
        // serve for the end as well.
        Place(selection, rect, from.x, to.x, from.bottom, from.top);
        selection->SetColor(kSelectionColor);
    }
    selection->SetEnabled(m_Editor.HasSelection());
}

void InputField::ScrollTo(float caretX, float textWidth) {
    Text* text = m_TextComponent.Get();
    if (!text) return;
    auto* rt = static_cast<RectTransform*>(text->GetGameObject()->GetTransform());
    const float view = rt->Rect().width;
    // A little room past the caret so it never sits on the clipped edge.
    const float margin = float(text->FontSize()) * 0.25f;
    float scroll = m_Scroll;
    // Moves only as far as needed. With a view of 200 and font size 20 the margin is 5, so a caret
    // at 250 gives scroll 55. If the text then shrinks to 220 wide, the limit below pulls the
    // scroll back to 25.
    if (caretX - scroll > view - margin) scroll = caretX - view + margin;
    if (caretX - scroll < 0) scroll = caretX;
    // No empty room on the right while the text is long enough to fill the view.
    scroll = std::min(scroll, std::max(0.f, textWidth + margin - view));
    if (scroll < 0) scroll = 0;
    if (scroll == m_Scroll) return;
    m_Scroll = scroll;
    rt->SetAnchoredPosition({m_TextHomeX - m_Scroll, rt->AnchoredPosition().y});
}

int InputField::IndexAt(Vec2 pixel) const {
    Text* text = m_TextComponent.Get();
    Vec2 local;
    // With no text or no usable point, the current caret is returned, so the caller leaves it
    // where it was.
    if (!text || GetText().empty() ||
        !static_cast<RectTransform*>(text->GetGameObject()->GetTransform())->ScreenPointToLocal(pixel, local))
        return m_Editor.Caret();
    // Caret places grow with the index: find the first boundary right of the point, then take the
    // nearer of it and the one before.
    const std::string_view s = GetText();
    auto xOf = [&](int i) { return text->PlaceAfter(s.substr(0, m_Editor.ByteOffset(i))).x; };
    int lo = 0, hi = m_Editor.Length();
    // Halving keeps the number of text measurements low. With boundaries at 0, 10 and 20 and a
    // point at 13, the search ends at index 2; 13 is 3 from the boundary before and 7 from this
    // one, so 1 is returned.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (xOf(mid) < local.x)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo > 0 && local.x - xOf(lo - 1) < xOf(lo) - local.x) return lo - 1;
    return lo;
}

void InputField::ActivateInputField() {
    if (!m_Interactable || !IsActiveAndEnabled()) return;
    EventSystem::Instance().SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    // Clearing the selection lets the event system end the edit; a field that is not the selected
    // object ends it directly.
    if (EventSystem::Instance().CurrentSelectedGameObject() == GetGameObject())
        EventSystem::Instance().SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (!m_Interactable || !CanvasGroup::AllowsInteraction(GetGameObject())) return;
    if (!m_Focused) ActivateInputField();
    // Activation can be refused, so focus is tested again before the caret moves.
    if (!m_Focused) return;
    m_Editor.SetCaret(IndexAt(data.position));
    Edited(false);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (m_Focused && data.clickCount >= 2) SelectAll();
}

void InputField::OnDrag(PointerEventData& data) {
    if (!m_Focused) return;
    // Passing true keeps the anchor set by the pointer press, so dragging extends the selection.
    m_Editor.SetCaret(IndexAt(data.position), true);
    Edited(false);
}

void InputField::SetTextInputSwitch(std::function<void(bool)> on) {
    TextInputSwitch() = std::move(on);
}

void InputField::OnSelect() {
    if (TextInputSwitch()) TextInputSwitch()(true);
    m_Focused = true;
    // Focus starts with the caret at the end; a pointer press then moves it to the pressed place.
    m_Editor.SetCaret(m_Editor.Length());
    Edited(false);
}

void InputField::OnDeselect() {
    // A second call does nothing, so onEndEdit fires once per edit. OnUIDisable relies on this, as
    // it may get here twice.
    if (!m_Focused) return;
    m_Focused = false;
    // Setting the caret to its own position drops the selection.
    m_Editor.SetCaret(m_Editor.Caret());
    UpdateCaretAndSelection();
    if (TextInputSwitch()) TextInputSwitch()(false);
    onEndEdit.Invoke(GetText());
}

void InputField::OnUIDisable() {
    DeactivateInputField();
    // The event system sends nothing to a disabled object, so the edit is ended here.
    OnDeselect();
}

void InputField::Update() {
    if (!m_Focused) return;
    const bool shown = CaretShown();
    // Unscaled time keeps the caret blinking while the game's time scale is zero. The image is
    // touched only when its visibility flips.
    m_Blink += Time::UnscaledDeltaTime();
    if (CaretShown() != shown)
        if (Image* caret = m_CaretImage.Get()) caret->SetEnabled(CaretShown());
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!m_Focused || utf8.empty()) return;
    // Insert reports whether the text changed, so refused input raises no change event but still
    // refreshes the caret.
    Edited(m_Editor.Insert(utf8, m_CharacterLimit));
}

void InputField::OnKey(UIKey key) {
    if (!m_Focused) return;
    using Motion = LineEditor::Motion;
    bool changed = false;
    switch (key) {
        case UIKey::Backspace:
            changed = m_Editor.Backspace();
            break;
        case UIKey::Delete:
            changed = m_Editor.Delete();
            break;
        case UIKey::Left:
        case UIKey::SelectLeft:
            m_Editor.Move(Motion::Left, key == UIKey::SelectLeft);
            break;
        case UIKey::Right:
        case UIKey::SelectRight:
            m_Editor.Move(Motion::Right, key == UIKey::SelectRight);
            break;
        case UIKey::Home:
        case UIKey::SelectHome:
            m_Editor.Move(Motion::Home, key == UIKey::SelectHome);
            break;
        case UIKey::End:
        case UIKey::SelectEnd:
            m_Editor.Move(Motion::End, key == UIKey::SelectEnd);
            break;
        case UIKey::SelectAll:
            m_Editor.SelectAll();
            break;
        case UIKey::Return:
        case UIKey::Escape:
            // Ending the edit already refreshes the marks, so this returns without going through
            // Edited.
            DeactivateInputField();
            return;
        default:
            break;  // the focus keys move on past a field; the event system handles them
    }
    Edited(changed);
}

}  // namespace engine
