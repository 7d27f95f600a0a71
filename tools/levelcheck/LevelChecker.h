#pragma once
// Proves a level list sound: every level parses, its answers lie where it says and read nowhere
// else, no blocked word reads anywhere in its grid, and it keeps to the difficulty curve.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "levelcheck/LevelString.h"
#include "levelcheck/WordTrie.h"

namespace ws::levels {

class LevelChecker {
public:
    // One upper-case word per line, "#" starts a comment, blank lines ignored. False (logged) when
    // the file cannot be read or holds a line that is not a plain A-Z word.
    bool LoadBlocklist(const std::string& path);
    // Same rules for a single line; blank and comment lines add nothing.
    bool AddBlocklistLine(std::string_view line);
    const WordTrie& Blocked() const { return m_Blocked; }
    const std::vector<std::string>& BlockedWords() const { return m_BlockedWords; }

    // Every problem of the level at 0-based `index`, one message each; empty when it is sound.
    std::vector<std::string> CheckLevel(int index, std::string_view text) const;
    std::vector<std::string> CheckLevel(int index, const LevelData& level) const;

    // Checks every line of a level list and writes one line per problem, prefixed with the line
    // number, to `report`. Returns the number of bad levels (a missing file or a list shorter than
    // `minLevels` counts as one).
    int CheckFile(const std::string& path, int minLevels, std::ostream& report) const;

private:
    WordTrie m_Blocked;
    std::vector<std::string> m_BlockedWords;
};

}  // namespace ws::levels
