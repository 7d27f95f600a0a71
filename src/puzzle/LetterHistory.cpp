/*
 * Converts one letter's progress to and from its text entry. TryRead first tries the strict
 * ReadWritten, which goes through the text once, and falls back to splitting at the commas for
 * other shapes. Both writers produce the form ReadWritten accepts, as long as the coordinates are
 * non-negative and have at most nine digits.
 */
#include "puzzle/LetterHistory.h"

#include "puzzle/TextFields.h"

namespace ws {

LetterHistory::LetterHistory(std::string_view shortString) {
    TryRead(shortString, *this);
}

namespace {

// Reads 1 to 9 digits at p (so no overflow check is needed); null when there are none or more.
const char* ReadDigits(const char* p, const char* end, int32_t& out) {
    int32_t v = 0;
    const char* const start = p;
    // The unsigned cast turns characters below '0' into huge values, so one comparison rejects
    // both sides of the digit range.
    for (; p < end && unsigned(*p - '0') <= 9; ++p) {
        if (p - start == 9) return nullptr;
        v = v * 10 + (*p - '0');
    }
    if (p == start) return nullptr;
    out = v;
    return p;
}

}  // namespace

const char* LetterHistory::ReadWritten(const char* p, const char* end, LetterHistory& out) {
    int32_t row = 0, column = 0;
    if (!(p = ReadDigits(p, end, row)) || p == end || *p++ != ',') return nullptr;
    if (!(p = ReadDigits(p, end, column)) || p == end || *p++ != ',') return nullptr;
    if (p == end || (*p != '0' && *p != '1')) return nullptr;
    const bool removed = *p++ == '1';
    if (p != end && *p != '-') return nullptr;
    // Fields are stored only after the whole entry has matched, which keeps `out` untouched on
    // every null return.
    out.m_Pos = engine::Int2(row, column);
    out.m_IsRemove = removed;
    return p;
}

bool LetterHistory::TryRead(std::string_view shortString, LetterHistory& out) {
    const char* end = shortString.data() + shortString.size();
    if (ReadWritten(shortString.data(), end, out) == end) return true;
    std::string_view parts[3];
    if (text::SplitInto(shortString, ',', true, parts, 3) < 3) return false;
    int32_t row = 0, column = 0;
    bool ok = text::ParseInt32(parts[0], row);
    // The parse stands before `&& ok` so that the column is read even when the row failed.
    ok = text::ParseInt32(parts[1], column) && ok;
    out.m_Pos = engine::Int2(row, column);
    out.m_IsRemove = parts[2] == "1";
    return ok;
}

// Adds no terminating zero and checks no space; the caller provides the room.
char* LetterHistory::WriteShortString(char* out) const {
    out = text::WriteInt(out, m_Pos.x);
    *out++ = ',';
    out = text::WriteInt(out, m_Pos.y);
    *out++ = ',';
    *out++ = m_IsRemove ? '1' : '0';
    return out;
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
