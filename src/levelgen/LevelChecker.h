#pragma once
// Proves a level list sound: every level parses, its answers lie where it says and read nowhere
// else, no blocked word reads anywhere in its grid except inside an answer, it keeps to the
// difficulty curve (directions, crossings, no side-by-side stripes), and across the list answers
// and themes vary.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "levelgen/LevelBands.h"
#include "levelgen/LevelString.h"
#include "levelgen/WordTrie.h"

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
    // The same against `band`, whatever the level's number (a level made outside the list).
    std::vector<std::string> CheckLevel(const LevelBand& band, const LevelData& level) const;

    // Rules that span the list: no answer in more than kMaxAnswerUses levels, and a theme that
    // comes back reuses at most a third of the answers it had before. One (index, message) each.
    std::vector<std::pair<int, std::string>> CheckVariety(const std::vector<LevelData>& levels) const;
    // The answer is a word of the theme's title, or its plural or singular ("Farm Animals": FARM,
    // ANIMAL, ANIMALS): a theme's own name gives nothing away to find.
    static bool IsTitleWord(std::string_view title, std::string_view answer);
    // The word read backwards holds a blocked word (PEE in SHOPKEEPER): no grid may show it.
    bool ReadsBlockedBackwards(std::string_view word) const;

    // Checks every line of a level list and writes one line per problem, prefixed with the line
    // number, to `report`. Returns the number of bad levels (a missing file or a list shorter than
    // `minLevels` counts as one).
    int CheckFile(const std::string& path, int minLevels, std::ostream& report) const;

private:
    WordTrie m_Blocked;
    std::vector<std::string> m_BlockedWords;
};

}  // namespace ws::levels
