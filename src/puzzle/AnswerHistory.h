#pragma once
// Progress of one answer in the level record; written as "word,colour,found,revealed".
#include <cstddef>
#include <string>
#include <string_view>

namespace ws {

class AnswerHistory {
public:
    AnswerHistory() = default;
    // Reads an entry; one with fewer than four ","-parts leaves every field at its default.
    explicit AnswerHistory(std::string_view shortString);
    // Not revealed, no colour yet.
    AnswerHistory(std::string answer, bool isShow);

    // Like the entry constructor, but says whether the entry was well-formed.
    static bool TryRead(std::string_view shortString, AnswerHistory& out);

    std::string ToShortString() const;
    void AppendShortString(std::string& out) const;
    // Writes the entry at out (ShortStringSize() bytes) and returns the end.
    char* WriteShortString(char* out) const;
    size_t ShortStringSize() const { return m_Answer.size() + m_Color.size() + 5; }

    std::string m_Answer;
    std::string m_Color;  // "#RRGGBB", empty until found or revealed
    bool m_IsShow = false;
    bool m_IsHint = false;
};

}  // namespace ws
