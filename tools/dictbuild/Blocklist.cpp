/*
 * Keeps a set of upper-case words and decides whether a word is on it, either directly or through
 * the base words it inflects. Load passes each line to AddLine, which fills m_Words, and Blocks
 * combines Contains with the WordNet lookups. The list has to be loaded first, since an empty one
 * blocks nothing.
 */
#include "dictbuild/Blocklist.h"

#include <fstream>

#include "dictbuild/AsciiCase.h"
#include "dictbuild/WordNet.h"
#include "engine/core/Log.h"

namespace ws {

// A bad line is logged and skipped, so one run reports them all; the good words stay in the set
// even when the result is false.
bool Blocklist::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Blocklist", "cannot open " + path);
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!AddLine(line)) {
            engine::Log::Error("Blocklist", path + ":" + std::to_string(number) + ": not a word: " + line);
            ok = false;
        }
    }
    return ok;
}

bool Blocklist::AddLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') return true;
    for (char c : line)
        if (c < 'A' || c > 'Z') return false;
    m_Words.insert(std::string(line));
    return true;
}

bool Blocklist::Contains(std::string_view word) const {
    return m_Words.contains(Upper(word));
}

bool Blocklist::Blocks(const WordNet& wordnet, std::string_view word) const {
    if (Contains(word)) return true;
    const std::string lower = Lower(word);
    // A word with an entry of its own is judged by that alone.
    if (wordnet.IsLemma(lower)) return false;
    // The lemma check also accepts listed words WordNet lacks (CUNTS needs no WordNet entry).
    const auto lemmas = WordNet::SuffixLemmas(lower, [&](WordPos pos, const std::string& lemma) {
        return Contains(lemma) || wordnet.IsLemma(pos, lemma);
    });
    auto all = wordnet.FindLemmas(lower);
    all.insert(all.end(), lemmas.begin(), lemmas.end());
    // Without this check the loop below would pass on an empty list and block unknown words.
    if (all.empty()) return false;
    for (const auto& inf : all)
        if (!Contains(inf.Lemma)) return false;
    return true;
}

}  // namespace ws
