#pragma once
// Builds the packaged dictionary database: which words go in, how each definition reads,
// and writing the SQLite file reproducibly.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dictbuild/Blocklist.h"
#include "dictbuild/SenseRules.h"
#include "dictbuild/WordNet.h"

namespace ws {

// Senses are stored joined by this; the dictionary page numbers them.
inline constexpr std::string_view kSenseSeparator = "###";

// 2 to 15 letters, all a-z: drops proper nouns, apostrophes and accented words.
bool IsCandidateWord(std::string_view word);
// A WordNet gloss as one tidy sense: example sentences (quoted parts after ";") removed,
// trimmed, first letter capitalised, no trailing ";".
std::string CleanGloss(std::string_view gloss);
// Senses that are slurs or obscene slang are never shown, even for a word we keep.
bool IsFlaggedGloss(std::string_view gloss);
// Drug street names and sexual senses: a family game shows them only for a word that has no
// other meaning at all.
bool IsAdultGloss(std::string_view gloss);
// Senses WordNet writes as informal, slang or figurative; shown after the standard ones.
bool IsInformalGloss(std::string_view gloss);
// Roman numerals (III, XIV) and letter strings without a vowel (MPH, KG) are not words, with a
// few exceptions (MIX, BRR, NTH).
bool IsRomanNumeral(std::string_view word);
bool IsSymbol(std::string_view word);
// A sense cut to kMaxSenseChars at a clause or word boundary.
std::string CapSense(std::string sense);
std::string JoinSenses(const std::vector<std::string>& senses);

// Our own short definitions, mostly function words WordNet leaves out
// (assets-src/dict/extra_definitions.txt): "WORD: sense ### sense", "#" comments.
class ExtraDefinitions {
public:
    bool Load(const std::string& path);
    bool AddLine(std::string_view line);                                // false for a malformed line
    const std::vector<std::string>* Find(std::string_view word) const;  // any case
    size_t Size() const { return m_Senses.size(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> m_Senses;  // upper-case word
};

// Why senses were left out, for the build report.
struct DroppedSenses {
    size_t Flagged = 0;      // slurs and obscenities flagged in the gloss
    size_t Adult = 0;        // drug and sexual senses of everyday words
    size_t Listed = 0;       // dropped by sense_rules.txt
    size_t Unspeakable = 0;  // uses a blocked word without a respectable sense
};

class DictBuilder {
public:
    // One dictionary page shows about this much comfortably.
    static constexpr size_t kMaxSenses = 8;
    static constexpr size_t kMaxSenseChars = 180;
    static constexpr size_t kMaxDefinitionChars = 900;

    DictBuilder(const WordNet& wordnet, const Blocklist& blocklist, const ExtraDefinitions& extra,
                const SenseRules& rules);

    // The senses shown for a word (any case): a hand-chosen lead sense, then our own, then an
    // inflected form's note ("Plural of cat"), then WordNet's senses with a part-of-speech lead:
    // the more frequent part of speech first, corpus-tagged senses before untagged ones, senses
    // the word heads before those it only shares, informal and regional senses last. A form
    // without senses of its own follows its note with its lemma's senses. Empty when undefined.
    std::vector<std::string> Senses(std::string_view word) const;
    std::string Definition(std::string_view word) const { return JoinSenses(Senses(word)); }
    const DroppedSenses& Dropped() const { return m_Dropped; }
    // The theme word lists: an answer word leads with the sense of the kind its theme is about
    // (DUCK among farm animals is the bird, not the verb; CARDINAL among birds the finch), judged
    // by the WordNet categories most of the theme's words lead with.
    void SetThemes(const std::vector<std::vector<std::string>>& themes);

private:
    struct Ranked {
        int Tier;
        std::string Text;
        int Category = -1;  // WordNet lexicographer file
    };
    // `keepAdult`: the word has no sense but adult ones, so those are its meaning.
    std::vector<Ranked> LemmaSenses(WordPos pos, std::string_view lemma, std::string_view word,
                                    bool keepAdult) const;
    std::vector<Ranked> WordSenses(std::string_view word) const;  // all parts of speech, ordered
    bool MentionsUnspeakable(std::string_view sense) const;

    const WordNet& m_WordNet;
    const Blocklist& m_Blocklist;
    const ExtraDefinitions& m_Extra;
    const SenseRules& m_Rules;
    mutable DroppedSenses m_Dropped;
    // Per lower-case answer word: for each WordNet category, how many words of its themes share it.
    std::unordered_map<std::string, std::unordered_map<int, int>> m_ThemeScores;
    // Blocked words without any respectable sense; a definition that uses one is dropped.
    std::vector<std::string> m_Unspeakable;
};

struct DictEntry {
    std::string Word;  // upper-case
    std::string Definition;
};

// Writes the database afresh (dict_extra and meta), rows in sorted order, fixed page size,
// vacuumed, so equal input gives an equal file. Written beside `path` and renamed into place.
bool WriteDictionaryDatabase(const std::string& path, std::vector<DictEntry> entries,
                             std::vector<std::pair<std::string, std::string>> meta);

// The WordNet licence notice (copyright line, permission, disclaimer) from the Debian
// copyright file; the known text when the file is not installed.
std::string WordNetLicence(const std::string& copyrightPath);

struct BuildOptions {
    std::string WordsPath;
    std::string WordNetFolder;
    std::string BlocklistPath;
    std::string ExtraPath;
    std::string RulesPath;
    std::string LicencePath;
    std::string OutputPath;
    std::string ThemesPath;  // optional: the level theme lists
};

struct BuildStats {
    size_t Candidates = 0;      // 2-15 letter a-z words of the word list
    size_t Blocked = 0;         // removed by the blocklist
    size_t WordNetWords = 0;    // defined from WordNet alone (including inflected forms)
    size_t InflectedWords = 0;  // of those, defined through a lemma
    size_t OwnWords = 0;        // with one of our own definitions
    size_t Undefined = 0;       // left out for want of a definition
    size_t Numerals = 0;        // Roman numerals left out
    size_t Symbols = 0;         // vowel-less abbreviations and unit symbols left out
    size_t NotWords = 0;        // left out by sense_rules.txt
    DroppedSenses Dropped;
    size_t Rows = 0;
    size_t Senses = 0;
};

bool BuildDictionary(const BuildOptions& options, BuildStats& stats);

// The theme lists as lower-case word groups ("[Title]" lines start a theme, "#" comments); false
// (logged) when the file cannot be read.
bool LoadThemeWords(const std::string& path, std::vector<std::vector<std::string>>& themes);

}  // namespace ws
