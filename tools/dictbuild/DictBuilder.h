#pragma once
// Builds the packaged dictionary database: which words go in, how each definition reads,
// and writing the SQLite file reproducibly.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dictbuild/Blocklist.h"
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

class DictBuilder {
public:
    static constexpr size_t kMaxSenses = 12;  // keeps very polysemous words to a readable page

    DictBuilder(const WordNet& wordnet, const Blocklist& blocklist, const ExtraDefinitions& extra);

    // The senses shown for a word (any case): our own first, then WordNet's with a
    // part-of-speech lead, the more frequent part of speech first. An inflected form leads
    // with a note ("Plural of cat") followed by its lemma's senses. Empty when undefined.
    std::vector<std::string> Senses(std::string_view word) const;
    std::string Definition(std::string_view word) const { return JoinSenses(Senses(word)); }

private:
    std::vector<std::string> LemmaSenses(WordPos pos, std::string_view lemma) const;
    bool MentionsUnspeakable(std::string_view sense) const;

    const WordNet& m_WordNet;
    const Blocklist& m_Blocklist;
    const ExtraDefinitions& m_Extra;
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
    std::string LicencePath;
    std::string OutputPath;
};

struct BuildStats {
    size_t Candidates = 0;      // 2-15 letter a-z words of the word list
    size_t Blocked = 0;         // removed by the blocklist
    size_t WordNetWords = 0;    // defined from WordNet alone (including inflected forms)
    size_t InflectedWords = 0;  // of those, defined through a lemma
    size_t OwnWords = 0;        // with one of our own definitions
    size_t Undefined = 0;       // left out for want of a definition
    size_t Rows = 0;
    size_t Senses = 0;
};

bool BuildDictionary(const BuildOptions& options, BuildStats& stats);

}  // namespace ws
