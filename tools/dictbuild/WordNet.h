#pragma once
// Read-only view of a WordNet 3.0 database: synsets, sense order and the inflection rules
// that map a word form back to its lemmas. Only the parts the dictionary builder needs.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ws {

enum class WordPos : int32_t { Noun = 0, Verb = 1, Adj = 2, Adv = 3 };
inline constexpr std::array<WordPos, 4> kAllPos{WordPos::Noun, WordPos::Verb, WordPos::Adj, WordPos::Adv};

// File stem ("noun") and short lead ("n.") of a part of speech.
std::string_view PosFileName(WordPos pos);
std::string_view PosLead(WordPos pos);

enum class InflectionKind : int32_t {
    Plural = 0,
    ThirdPerson = 1,
    PastTense = 2,
    PresentParticiple = 3,
    Comparative = 4,
    Superlative = 5,
    PastParticiple = 6,
    PresentTense = 7,
    PastTenseAndParticiple = 8,  // walked, bought: one form serves both
};

struct Inflection {
    WordPos Pos = WordPos::Noun;
    std::string Lemma;
    InflectionKind Kind = InflectionKind::Plural;
    bool operator==(const Inflection&) const = default;
};

// "Plural of cat", "Past tense of run", ...
std::string InflectionNote(const Inflection& inflection);

// One sense of a lemma, with what the builder needs to order and filter it.
struct WordSense {
    std::string Gloss;
    std::vector<std::string> Words;  // the synset's members, first is its head word
    bool Head = false;               // the lemma is the synset's first word
    int LexFile = 0;                 // WordNet's lexicographer file: noun.animal, verb.motion, ...
    int Tagged = 0;                  // times the tagged corpus used this sense
    // Marked by WordNet as a usage (slang, colloquialism, archaism...) or as a non-US regional sense.
    bool Marked = false;
};

class WordNet {
public:
    // Reads data.*, index.*, *.exc and cntlist.rev (optional) from a folder. False when a
    // required file is missing or unreadable; the reason is logged.
    bool Load(const std::string& folder);

    // One line of each file kind; Load feeds every line through these, tests feed fixtures.
    // Malformed lines are skipped and reported as false.
    bool AddDataLine(WordPos pos, std::string_view line);
    bool AddIndexLine(WordPos pos, std::string_view line);
    bool AddExceptionLine(WordPos pos, std::string_view line);
    bool AddCountLine(std::string_view line);

    // Glosses of the lower-case lemma's senses in one part of speech, most frequent first.
    // Synsets where the lemma appears only capitalised (proper nouns, symbols) are left out.
    std::vector<std::string> Glosses(WordPos pos, std::string_view lemma) const;
    // The same senses with their synset, corpus count and usage marks.
    std::vector<WordSense> Senses(WordPos pos, std::string_view lemma) const;
    // Whether the lower-case word has at least one sense of its own.
    bool IsLemma(std::string_view word) const;
    bool IsLemma(WordPos pos, std::string_view word) const;
    // Tagged-corpus frequency of the lemma's senses in one part of speech (0 when untagged).
    int TagCount(WordPos pos, std::string_view lemma) const;

    // Lemmas a form inflects, from the exception lists and then (when the form has no sense
    // of its own) the suffix rules, each lemma checked against the index of the rule's part
    // of speech, or failing that of any part of speech ("bricked" from the noun "brick").
    // Lemmas equal to the form are not returned. Exception entries come first.
    std::vector<Inflection> FindLemmas(std::string_view word) const;
    // Only the suffix rules; `isKnown` says whether a candidate lemma exists.
    template <class Known>
    static std::vector<Inflection> SuffixLemmas(std::string_view word, Known isKnown);

private:
    struct Synset {
        std::vector<std::string> Words;  // as written in the data file, markers stripped
        std::string Gloss;
        int LexFile = 0;
        // Usage (";u") and region (";r") domain pointers: target offset and its part of speech.
        std::vector<std::pair<uint32_t, WordPos>> Usage, Region;
    };
    bool IsMarked(const Synset& synset) const;
    InflectionKind VerbExceptionKind(std::string_view form, const std::string& lemma) const;
    static size_t Slot(WordPos pos) { return size_t(pos); }

    std::array<std::unordered_map<uint32_t, Synset>, 4> m_Synsets;
    std::array<std::unordered_map<std::string, std::vector<uint32_t>>, 4> m_Index;
    std::array<std::unordered_map<std::string, std::vector<std::string>>, 4> m_Exceptions;
    std::array<std::unordered_map<std::string, int>, 4> m_TagCounts;
    // Per sense number (1-based, index order) of each lemma.
    std::array<std::unordered_map<std::string, std::unordered_map<int, int>>, 4> m_SenseCounts;
    // Irregular verb forms of each lemma, for telling past tense from participle.
    std::unordered_map<std::string, std::vector<std::string>> m_VerbForms;
};

// Suffix rules: WordNet's own detachment rules plus doubled final consonants (stopped, bigger)
// and -ied/-ier/-iest (carried, happier), which WordNet leaves to its exception lists.
template <class Known>
std::vector<Inflection> WordNet::SuffixLemmas(std::string_view word, Known isKnown) {
    struct Rule {
        WordPos Pos;
        std::string_view Suffix;
        std::string_view Ending;
        InflectionKind Kind;
    };
    static constexpr Rule kRules[] = {
        {WordPos::Noun, "s", "", InflectionKind::Plural},
        {WordPos::Noun, "ses", "s", InflectionKind::Plural},
        {WordPos::Noun, "xes", "x", InflectionKind::Plural},
        {WordPos::Noun, "zes", "z", InflectionKind::Plural},
        {WordPos::Noun, "ches", "ch", InflectionKind::Plural},
        {WordPos::Noun, "shes", "sh", InflectionKind::Plural},
        {WordPos::Noun, "men", "man", InflectionKind::Plural},
        {WordPos::Noun, "ies", "y", InflectionKind::Plural},
        {WordPos::Verb, "s", "", InflectionKind::ThirdPerson},
        {WordPos::Verb, "ies", "y", InflectionKind::ThirdPerson},
        {WordPos::Verb, "es", "e", InflectionKind::ThirdPerson},
        {WordPos::Verb, "es", "", InflectionKind::ThirdPerson},
        {WordPos::Verb, "ed", "e", InflectionKind::PastTenseAndParticiple},
        {WordPos::Verb, "ed", "", InflectionKind::PastTenseAndParticiple},
        {WordPos::Verb, "ied", "y", InflectionKind::PastTenseAndParticiple},
        {WordPos::Verb, "ing", "e", InflectionKind::PresentParticiple},
        {WordPos::Verb, "ing", "", InflectionKind::PresentParticiple},
        {WordPos::Adj, "er", "", InflectionKind::Comparative},
        {WordPos::Adj, "est", "", InflectionKind::Superlative},
        {WordPos::Adj, "er", "e", InflectionKind::Comparative},
        {WordPos::Adj, "est", "e", InflectionKind::Superlative},
        {WordPos::Adj, "ier", "y", InflectionKind::Comparative},
        {WordPos::Adj, "iest", "y", InflectionKind::Superlative},
    };
    std::vector<Inflection> out;
    // An -s on a two-letter word is rarely a form a player would accept ("hes", "ins", "dos").
    static constexpr std::string_view kShortStems[] = {"ad", "ax", "ma", "pa", "up"};
    auto shortStem = [](const std::string& lemma) {
        for (std::string_view s : kShortStems)
            if (lemma == s) return true;
        return false;
    };
    auto add = [&](WordPos pos, std::string lemma, InflectionKind kind) {
        if (lemma.size() < 2 || lemma == word || !isKnown(pos, lemma)) return;
        if (lemma.size() == 2 && (kind == InflectionKind::Plural || kind == InflectionKind::ThirdPerson) &&
            !shortStem(lemma))
            return;
        Inflection inf{pos, std::move(lemma), kind};
        for (const auto& o : out)
            if (o == inf) return;
        out.push_back(std::move(inf));
    };
    for (const Rule& r : kRules) {
        if (word.size() <= r.Suffix.size() || !word.ends_with(r.Suffix)) continue;
        std::string stem(word.substr(0, word.size() - r.Suffix.size()));
        add(r.Pos, stem + std::string(r.Ending), r.Kind);
        // stopp-ed, bigg-er: a doubled consonant before the suffix belongs to the suffix.
        const bool grows = r.Ending.empty() && r.Suffix != "s" && r.Suffix != "es" && r.Suffix != "men";
        if (grows && stem.size() >= 3 && stem.back() == stem[stem.size() - 2] &&
            std::string_view("aeiouy").find(stem.back()) == std::string_view::npos)
            add(r.Pos, stem.substr(0, stem.size() - 1), r.Kind);
    }
    return out;
}

}  // namespace ws
