#pragma once
// The curated list of words the game never accepts or shows (assets-src/dict/blocklist.txt).
#include <set>
#include <string>
#include <string_view>

namespace ws {

class WordNet;

class Blocklist {
public:
    // One upper-case word per line, "#" comments and blank lines allowed. False (logged) when
    // the file cannot be read or a line is not a plain A-Z word.
    bool Load(const std::string& path);
    // Same rules for one line; blank and comment lines are accepted and add nothing.
    bool AddLine(std::string_view line);

    // Exactly listed (any case).
    bool Contains(std::string_view word) const;
    // Listed, or an inflected form whose every lemma is listed (COONS, DAGOES); a form with
    // senses of its own, or with one innocent lemma, stays (SPICED comes from SPICE too).
    bool Blocks(const WordNet& wordnet, std::string_view word) const;
    const std::set<std::string, std::less<>>& Words() const { return m_Words; }
    size_t Size() const { return m_Words.size(); }

private:
    std::set<std::string, std::less<>> m_Words;  // upper-case
};

}  // namespace ws
