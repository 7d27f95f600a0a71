#pragma once
// LineEditor: the editing rules of one line of text, apart from any drawing. Positions count
// characters (UTF-8 code points), never bytes, so no edit can split a character; a malformed byte counts
// as one character of its own. The selection runs between the anchor and the caret (empty when they
// meet); typing, pasting, Backspace and Delete replace or remove it. Line breaks in inserted text are
// dropped. A character limit of 0 means none. Thread safety: any thread (a plain value).
#include <string>
#include <vector>

namespace engine {

class LineEditor {
public:
    enum class Motion : int32_t { Left = 0, Right = 1, Home = 2, End = 3 };

    const std::string& Text() const { return m_Text; }
    // Characters in the text.
    int Length() const { return int(m_Starts.size()) - 1; }
    int Caret() const { return m_Caret; }
    int Anchor() const { return m_Anchor; }
    bool HasSelection() const { return m_Caret != m_Anchor; }
    int SelectionStart() const { return m_Caret < m_Anchor ? m_Caret : m_Anchor; }
    int SelectionEnd() const { return m_Caret < m_Anchor ? m_Anchor : m_Caret; }
    std::string SelectedText() const;
    // Byte offset of character `index` (clamped to 0..Length()).
    size_t ByteOffset(int index) const;

    // Replaces the whole text (cut to `limit` characters); the caret goes to the end, nothing selected.
    void SetText(const std::string& text, int limit = 0);
    // Puts the caret at `index` (clamped); `extend` keeps the anchor, otherwise the selection collapses.
    void SetCaret(int index, bool extend = false);
    void SetSelection(int anchor, int caret);
    void SelectAll();
    // One character or to an end. Without `extend`, Left and Right first collapse a selection to its
    // own start or end.
    void Move(Motion motion, bool extend);

    // Each returns whether the text changed.
    bool Insert(const std::string& utf8, int limit = 0);
    bool Backspace();
    bool Delete();

    // Byte offsets of every character start in `s`, plus its size.
    static std::vector<size_t> CharStarts(const std::string& s);

private:
    // Replaces the selection with `add` (already cut to fit); the caret lands after it.
    void ReplaceSelection(const std::string& add);
    static int Clamp(int index, int length) { return index < 0 ? 0 : index > length ? length : index; }

    std::string m_Text;
    std::vector<size_t> m_Starts{0};
    int m_Caret = 0;
    int m_Anchor = 0;
};

}  // namespace engine
