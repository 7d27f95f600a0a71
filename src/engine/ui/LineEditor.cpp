/*
 * Edits a UTF-8 string by character position, using a table of byte offsets to turn positions into
 * places in the string. Insert, Backspace and Delete settle what is selected and then share
 * ReplaceSelection, which rebuilds the table and collapses the selection. Text and table must
 * change together, because Length and the clamping of positions read only the table.
 */
#include "engine/ui/LineEditor.h"

namespace engine {

std::vector<size_t> LineEditor::CharStarts(const std::string& s) {
    std::vector<size_t> out;
    for (size_t i = 0; i < s.size();) {
        out.push_back(i);
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. The loop below
        // stops at the first byte that is not a continuation, so a cut-off sequence cannot swallow
        // the character after it.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        size_t j = i + 1;
        while (j < s.size() && j < i + len && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        i = j;
    }
    // The closing entry makes Length() the table size minus one: "aé" gives {0, 1, 3}, an empty
    // string {0}.
    out.push_back(s.size());
    return out;
}

size_t LineEditor::ByteOffset(int index) const {
    return m_Starts[size_t(Clamp(index, Length()))];
}

std::string LineEditor::SelectedText() const {
    const size_t from = ByteOffset(SelectionStart());
    return m_Text.substr(from, ByteOffset(SelectionEnd()) - from);
}

void LineEditor::SetText(const std::string& text, int limit) {
    m_Text = text;
    m_Starts = CharStarts(m_Text);
    if (limit > 0 && Length() > limit) {
        m_Text.resize(m_Starts[size_t(limit)]);
        // One entry beyond the limit stays as the new end: "aéb" cut to 2 keeps 3 bytes and {0, 1,
        // 3}.
        m_Starts.resize(size_t(limit) + 1);
    }
    m_Caret = m_Anchor = Length();
}

void LineEditor::SetCaret(int index, bool extend) {
    m_Caret = Clamp(index, Length());
    if (!extend) m_Anchor = m_Caret;
}

void LineEditor::SetSelection(int anchor, int caret) {
    m_Anchor = Clamp(anchor, Length());
    m_Caret = Clamp(caret, Length());
}

void LineEditor::SelectAll() {
    SetSelection(0, Length());
}

void LineEditor::Move(Motion motion, bool extend) {
    if (!extend && HasSelection() && (motion == Motion::Left || motion == Motion::Right)) {
        SetCaret(motion == Motion::Left ? SelectionStart() : SelectionEnd());
        return;
    }
    switch (motion) {
        case Motion::Left:
            return SetCaret(m_Caret - 1, extend);
        case Motion::Right:
            return SetCaret(m_Caret + 1, extend);
        case Motion::Home:
            return SetCaret(0, extend);
        case Motion::End:
            return SetCaret(Length(), extend);
    }
}

void LineEditor::ReplaceSelection(const std::string& add) {
    const int start = SelectionStart();
    const size_t from = ByteOffset(start), to = ByteOffset(SelectionEnd());
    m_Text = m_Text.substr(0, from) + add + m_Text.substr(to);
    m_Starts = CharStarts(m_Text);
    // Minus one for the closing entry: replacing characters 1 to 3 with "xy" puts the caret at 1 +
    // 3 - 1 = 3.
    m_Caret = m_Anchor = start + int(CharStarts(add).size()) - 1;
}

bool LineEditor::Insert(const std::string& utf8, int limit) {
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r') add += c;
    // The selection is about to go, so its characters free room: with limit 10, length 9 and 2
    // selected, 3 characters of a paste fit.
    const int kept = Length() - (SelectionEnd() - SelectionStart());
    if (limit > 0) {
        const int room = limit - kept;
        std::vector<size_t> starts = CharStarts(add);
        if (room < int(starts.size()) - 1) add.resize(room > 0 ? starts[size_t(room)] : 0);
    }
    // Nothing left to insert leaves the selection standing instead of deleting it.
    if (add.empty()) return false;
    const std::string before = m_Text;
    ReplaceSelection(add);
    return m_Text != before;
}

bool LineEditor::Backspace() {
    if (!HasSelection()) {
        if (m_Caret == 0) return false;
        // Selects the character before the caret, so the shared replacement removes it with all
        // its bytes.
        m_Anchor = m_Caret - 1;
    }
    ReplaceSelection("");
    return true;
}

bool LineEditor::Delete() {
    if (!HasSelection()) {
        if (m_Caret == Length()) return false;
        m_Anchor = m_Caret + 1;
    }
    ReplaceSelection("");
    return true;
}

}  // namespace engine
