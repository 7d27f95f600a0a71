#include "engine/ui/InputField.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
std::function<void(bool)>& TextInputSwitch() {
    static std::function<void(bool)> on;
    return on;
}

// Byte offsets of every code point start, plus the end; malformed bytes count as one character.
std::vector<size_t> CharStarts(const std::string& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size();) {
        out.push_back(i);
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        size_t j = i + 1;
        while (j < s.size() && j < i + len && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        i = j;
    }
    out.push_back(s.size());
    return out;
}

int CharCount(const std::string& s) {
    return int(CharStarts(s).size()) - 1;
}

// The first `n` characters of s.
std::string Head(const std::string& s, int n) {
    std::vector<size_t> starts = CharStarts(s);
    return n >= int(starts.size()) - 1 ? s : s.substr(0, starts[size_t(n)]);
}
}  // namespace

void InputField::SetTextComponent(Text* text) {
    m_TextComponent = Handle<Text>(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_Placeholder = Handle<Graphic>(placeholder);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    if (m_CharacterLimit > 0 && CharCount(m_Text) > m_CharacterLimit) SetText(m_Text);
}

void InputField::SetText(const std::string& text) {
    std::string cut = m_CharacterLimit > 0 ? Head(text, m_CharacterLimit) : text;
    Replace(cut, CharCount(cut));
}

void InputField::Replace(std::string text, int caret) {
    bool changed = text != m_Text;
    m_Text = std::move(text);
    m_Caret = caret;
    UpdateLabel();
    if (changed) onValueChanged.Invoke(m_Text);
}

void InputField::SetCaretPosition(int pos) {
    int n = CharCount(m_Text);
    m_Caret = pos < 0 ? 0 : pos > n ? n : pos;
}

void InputField::UpdateLabel() {
    if (Text* t = m_TextComponent.Get()) t->SetText(m_Text);
    if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(m_Text.empty());
}

void InputField::ActivateInputField() {
    if (!m_Interactable || !IsActiveAndEnabled()) return;
    EventSystem::Instance().SetSelectedGameObject(GetGameObject());
}

void InputField::DeactivateInputField() {
    if (EventSystem::Instance().CurrentSelectedGameObject() == GetGameObject())
        EventSystem::Instance().SetSelectedGameObject(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!m_Interactable || !CanvasGroup::AllowsInteraction(GetGameObject())) return;
    ActivateInputField();
}

void InputField::SetTextInputSwitch(std::function<void(bool)> on) {
    TextInputSwitch() = std::move(on);
}

void InputField::OnSelect() {
    if (TextInputSwitch()) TextInputSwitch()(true);
    m_Focused = true;
    m_Caret = CharCount(m_Text);
}

void InputField::OnDeselect() {
    if (!m_Focused) return;
    m_Focused = false;
    if (TextInputSwitch()) TextInputSwitch()(false);
    onEndEdit.Invoke(m_Text);
}

void InputField::OnUIDisable() {
    DeactivateInputField();
    // The event system sends nothing to a disabled object, so the edit is ended here.
    OnDeselect();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!m_Focused || utf8.empty()) return;
    // One line: line breaks in typed or pasted text are dropped.
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r') add += c;
    std::vector<size_t> starts = CharStarts(m_Text);
    int have = int(starts.size()) - 1;
    int room = m_CharacterLimit > 0 ? m_CharacterLimit - have : CharCount(add);
    if (room <= 0) return;
    add = Head(add, room);
    size_t at = starts[size_t(m_Caret < 0 ? 0 : m_Caret > have ? have : m_Caret)];
    std::string next = m_Text.substr(0, at) + add + m_Text.substr(at);
    Replace(std::move(next), m_Caret + CharCount(add));
}

void InputField::OnKey(UIKey key) {
    if (!m_Focused) return;
    std::vector<size_t> starts = CharStarts(m_Text);
    int n = int(starts.size()) - 1;
    switch (key) {
        case UIKey::Backspace:
            if (m_Caret > 0)
                Replace(
                    m_Text.substr(0, starts[size_t(m_Caret - 1)]) + m_Text.substr(starts[size_t(m_Caret)]),
                    m_Caret - 1);
            break;
        case UIKey::Delete:
            if (m_Caret < n)
                Replace(
                    m_Text.substr(0, starts[size_t(m_Caret)]) + m_Text.substr(starts[size_t(m_Caret + 1)]),
                    m_Caret);
            break;
        case UIKey::Left:
            SetCaretPosition(m_Caret - 1);
            break;
        case UIKey::Right:
            SetCaretPosition(m_Caret + 1);
            break;
        case UIKey::Home:
            m_Caret = 0;
            break;
        case UIKey::End:
            m_Caret = n;
            break;
        case UIKey::Return:
        case UIKey::Escape:
            DeactivateInputField();
            break;
        default:
            break;  // the focus keys move on past a field; the event system handles them
    }
}

}  // namespace engine
