#pragma once
// Progress of one remaining (non-answer) letter in the level record; written as "row,column,removed".
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace ws {

class LetterHistory {
public:
    LetterHistory() = default;
    // Reads an entry; one with fewer than three ","-parts leaves every field at its default, and a
    // coordinate that is not a decimal integer reads as 0.
    explicit LetterHistory(std::string_view shortString);
    // Not cleared away.
    explicit LetterHistory(engine::Int2 pos) : m_Pos(pos) {}

    // Like the entry constructor, but says whether the entry was well-formed.
    static bool TryRead(std::string_view shortString, LetterHistory& out);

    // Reads one entry at p in the shape the game writes ("row,column,0|1", plain non-negative numbers)
    // when it ends at `end` or at a "-". Gives the entry's end, or null (out untouched) for any other
    // shape, which TryRead handles.
    static const char* ReadWritten(const char* p, const char* end, LetterHistory& out);

    std::string ToShortString() const;
    void AppendShortString(std::string& out) const;
    // Writes the entry at out (at most kMaxShortString bytes) and returns the end.
    char* WriteShortString(char* out) const;
    static constexpr size_t kMaxShortString = 11 + 1 + 11 + 2;

    engine::Int2 m_Pos;  // (row, column)
    bool m_IsRemove = false;
};

}  // namespace ws
