#include "puzzle/LetterHistory.h"

#include "puzzle/TextFields.h"

namespace ws {

LetterHistory::LetterHistory(std::string_view shortString) {
    TryRead(shortString, *this);
}

bool LetterHistory::TryRead(std::string_view shortString, LetterHistory& out) {
    std::string_view parts[3];
    if (text::SplitInto(shortString, ',', true, parts, 3) < 3) return false;
    int32_t row = 0, column = 0;
    bool ok = text::ParseInt32(parts[0], row);
    ok = text::ParseInt32(parts[1], column) && ok;
    out.m_Pos = engine::Int2(row, column);
    out.m_IsRemove = parts[2] == "1";
    return ok;
}

void LetterHistory::AppendShortString(std::string& out) const {
    text::AppendInt(out, m_Pos.x);
    out += ',';
    text::AppendInt(out, m_Pos.y);
    out += m_IsRemove ? ",1" : ",0";
}

std::string LetterHistory::ToShortString() const {
    std::string s;
    AppendShortString(s);
    return s;
}

}  // namespace ws
