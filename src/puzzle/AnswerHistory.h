#pragma once
// Progress of one answer in the level record; written as "word,colour,found,revealed".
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

    std::string m_Answer;
    std::string m_Color;  // "#RRGGBB", empty until found or revealed
    bool m_IsShow = false;
    bool m_IsHint = false;
};

}  // namespace ws
