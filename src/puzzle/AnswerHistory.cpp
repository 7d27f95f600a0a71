/*
 * Converts an answer's progress to and from its comma-separated record entry. TryRead undoes what
 * the two writers produce, so all three must keep the same field order.
 */
#include "puzzle/AnswerHistory.h"

#include <cstring>
#include <utility>

#include "puzzle/TextFields.h"

namespace ws {

AnswerHistory::AnswerHistory(std::string_view shortString) {
    TryRead(shortString, *this);
}

AnswerHistory::AnswerHistory(std::string answer, bool isShow)
    : m_Answer(std::move(answer)), m_IsShow(isShow) {}

bool AnswerHistory::TryRead(std::string_view shortString, AnswerHistory& out) {
    // Empty parts are kept: an answer without a colour has an empty second part.
    std::string_view parts[4];
    // The check comes before the first assignment, so a short entry leaves out untouched.
    if (text::SplitInto(shortString, ',', false, parts, 4) < 4) return false;
    out.m_Answer.assign(parts[0]);
    out.m_Color.assign(parts[1]);
    out.m_IsShow = parts[2] == "1";
    out.m_IsHint = parts[3] == "1";
    return true;
}

char* AnswerHistory::WriteShortString(char* out) const {
    // No bounds check or terminator here: the caller provides ShortStringSize() bytes, whose extra
    // 5 are three commas and two flags. "CAT,,0,1" takes 3 + 0 + 5 = 8.
    std::memcpy(out, m_Answer.data(), m_Answer.size());
    out += m_Answer.size();
    *out++ = ',';
    std::memcpy(out, m_Color.data(), m_Color.size());
    out += m_Color.size();
    *out++ = ',';
    *out++ = m_IsShow ? '1' : '0';
    *out++ = ',';
    *out++ = m_IsHint ? '1' : '0';
    return out;
}

void AnswerHistory::AppendShortString(std::string& out) const {
    out += m_Answer;
    out += ',';
    out += m_Color;
    out += m_IsShow ? ",1," : ",0,";
    out += m_IsHint ? '1' : '0';
}

std::string AnswerHistory::ToShortString() const {
    std::string s;
    AppendShortString(s);
    return s;
}

}  // namespace ws
