#pragma once
// Hand-written corrections to WordNet (assets-src/dict/sense_rules.txt), for what the builder's
// rules cannot see: which sense leads, senses a family game never shows, forms that are no
// inflection, and list entries that are not words.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

class SenseRules {
public:
    // One rule a line, "#" comments and blank lines allowed:
    //   lead WORD: text    the sense holding "text" (any case) is shown first
    //   drop WORD: text    senses holding "text" are never shown
    //   notform WORD       WORD is no inflected form of another word
    //   notword WORD       WORD is never accepted (abbreviation, symbol, numeral)
    bool Load(const std::string& path);
    bool AddLine(std::string_view line);  // false for a malformed line

    // The text whose sense leads for `word` (any case), or empty.
    std::string_view Lead(std::string_view word) const;
    bool Drops(std::string_view word, std::string_view sense) const;
    bool NotForm(std::string_view word) const { return m_NotForms.contains(Key(word)); }
    bool NotWord(std::string_view word) const { return m_NotWords.contains(Key(word)); }
    const std::map<std::string, std::string, std::less<>>& Leads() const { return m_Leads; }
    size_t Size() const { return m_Leads.size() + m_Drops.size() + m_NotForms.size() + m_NotWords.size(); }

private:
    static std::string Key(std::string_view word);

    std::map<std::string, std::string, std::less<>> m_Leads;               // upper-case word -> lower text
    std::map<std::string, std::vector<std::string>, std::less<>> m_Drops;  // same
    std::set<std::string, std::less<>> m_NotForms, m_NotWords;
};

}  // namespace ws
