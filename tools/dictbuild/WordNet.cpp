/*
 * Loads the WordNet text files into tables kept per part of speech, then answers two questions:
 * which senses a lemma has, and which lemmas an inflected form may come from. A sense lookup goes
 * from the index (lemma to synset offsets) to the synsets, and adds tag counts by sense number.
 * FindLemmas tries the irregular forms first and regular suffixes second, and uses the tag counts
 * to decide whether a word with senses of its own is still a form of another. Lookups join the
 * tables only when asked, so they belong after Load has finished.
 */
#include "dictbuild/WordNet.h"

#include <charconv>
#include <fstream>

#include "engine/core/Log.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "WordNet";

// The fields are views into `line` and last only as long as it does. Runs of blanks give no empty
// fields, so field positions can be counted reliably.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\r' || line[i] == '\n')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\r' && line[j] != '\n') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The whole text must be a number: "00001740" gives 1740, while "12a" fails. `value` may already
// have been overwritten when this returns false.
bool ParseNumber(std::string_view text, uint32_t& value, int base = 10) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// False means only that the file could not be opened. What `each` returns is ignored, so header
// lines and malformed lines are passed over silently.
bool ReadLines(const std::string& path, bool required, const auto& each) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) engine::Log::Error(kTag, "cannot open " + path);
        return false;
    }
    std::string line;
    while (std::getline(in, line)) each(std::string_view(line));
    return true;
}

}  // namespace

std::string_view PosFileName(WordPos pos) {
    static constexpr std::string_view kNames[] = {"noun", "verb", "adj", "adv"};
    return kNames[size_t(pos)];
}

std::string_view PosLead(WordPos pos) {
    static constexpr std::string_view kLeads[] = {"n.", "v.", "adj.", "adv."};
    return kLeads[size_t(pos)];
}

std::string InflectionNote(const Inflection& inflection) {
    // Picked by the numeric value of Kind, so the order here must follow the enumerators. Each
    // entry ends in a space because the lemma is appended directly.
    static constexpr std::string_view kNotes[] = {
        "Plural of ",
        "Third person singular of ",
        "Past tense of ",
        "Present participle of ",
        "Comparative of ",
        "Superlative of ",
        "Past participle of ",
        "Present tense of ",
        "Past tense and past participle of ",
    };
    return std::string(kNotes[size_t(inflection.Kind)]) + inflection.Lemma;
}

// Stops at the first required file that cannot be opened; what was read before it stays in the
// tables.
bool WordNet::Load(const std::string& folder) {
    for (WordPos pos : kAllPos) {
        const std::string stem(PosFileName(pos));
        if (!ReadLines(folder + "/data." + stem, true, [&](std::string_view l) { AddDataLine(pos, l); }))
            return false;
        if (!ReadLines(folder + "/index." + stem, true, [&](std::string_view l) { AddIndexLine(pos, l); }))
            return false;
        if (!ReadLines(folder + "/" + stem + ".exc", true,
                       [&](std::string_view l) { AddExceptionLine(pos, l); }))
            return false;
    }
    // Without the counts parts of speech fall back to a fixed order; not worth failing for.
    if (!ReadLines(folder + "/cntlist.rev", false, [&](std::string_view l) { AddCountLine(l); }))
        engine::Log::Warning(kTag, "no cntlist.rev in " + folder + "; sense counts unknown");
    return true;
}

bool WordNet::AddDataLine(WordPos pos, std::string_view line) {
    if (line.empty() || line[0] == ' ') return false;  // licence header lines start with spaces
    const size_t bar = line.find(" | ");
    if (bar == std::string_view::npos) return false;
    const auto fields = SplitSpaces(line.substr(0, bar));
    uint32_t offset = 0, count = 0;
    // The word count is hexadecimal, unlike the other numbers: "0a" means ten words. Each word
    // takes two fields, itself and an id, so with a count of 2 the words sit in fields 4 and 6 and
    // the pointer count in field 8.
    if (fields.size() < 4 || !ParseNumber(fields[0], offset) || !ParseNumber(fields[3], count, 16) ||
        fields.size() < 4 + 2 * size_t(count))
        return false;
    Synset synset;
    uint32_t lexFile = 0;
    if (ParseNumber(fields[1], lexFile)) synset.LexFile = int(lexFile);
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view word = fields[4 + 2 * i];
        // Adjectives may carry a syntactic marker: "galore(ip)".
        if (const size_t paren = word.find('('); paren != std::string_view::npos)
            word = word.substr(0, paren);
        synset.Words.emplace_back(word);
    }
    // "p_cnt" and then four fields a pointer: symbol, offset, part of speech, source/target.
    const size_t ptrAt = 4 + 2 * size_t(count);
    uint32_t pointers = 0;
    if (fields.size() > ptrAt && ParseNumber(fields[ptrAt], pointers)) {
        // With one word the pointer count is field 6, the first pointer fills fields 7 to 10 and
        // the second starts at 11. The bound on the fields ends the loop early on a truncated
        // line, whatever count it claims.
        for (uint32_t i = 0; i < pointers && ptrAt + 4 * i + 3 < fields.size(); ++i) {
            const std::string_view symbol = fields[ptrAt + 1 + 4 * i];
            uint32_t target = 0;
            // Only usage (";u") and region (";r") domain pointers are kept, since IsMarked needs
            // nothing else.
            if ((symbol != ";u" && symbol != ";r") || !ParseNumber(fields[ptrAt + 2 + 4 * i], target))
                continue;
            // Both adjective letters, "a" and the satellite "s", end up as Adj through the last
            // branch.
            const char p = fields[ptrAt + 3 + 4 * i].empty() ? 'n' : fields[ptrAt + 3 + 4 * i][0];
            const WordPos targetPos = p == 'v'   ? WordPos::Verb
                                      : p == 'r' ? WordPos::Adv
                                      : p == 'n' ? WordPos::Noun
                                                 : WordPos::Adj;
            (symbol == ";u" ? synset.Usage : synset.Region).emplace_back(target, targetPos);
        }
    }
    std::string_view gloss = line.substr(bar + 3);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r' || gloss.back() == '\n'))
        gloss.remove_suffix(1);
    synset.Gloss = std::string(gloss);
    // Offsets are positions within one data file, so the same number can occur in several of them;
    // the table per part of speech keeps them apart.
    m_Synsets[Slot(pos)][offset] = std::move(synset);
    return true;
}

bool WordNet::AddIndexLine(WordPos pos, std::string_view line) {
    if (line.empty() || line[0] == ' ') return false;
    const auto fields = SplitSpaces(line);
    uint32_t synsets = 0;
    // Besides rejecting short lines, the last test keeps the subtraction below from wrapping
    // around.
    if (fields.size() < 4 || !ParseNumber(fields[2], synsets) || synsets == 0 || fields.size() < 4 + synsets)
        return false;
    std::vector<uint32_t> offsets;
    // The offsets close the line, in order of sense frequency.
    for (size_t i = fields.size() - synsets; i < fields.size(); ++i) {
        uint32_t offset = 0;
        // One unreadable offset rejects the whole line. Skipping just that one would shift the
        // later offsets, whose positions serve as sense numbers in Senses.
        if (!ParseNumber(fields[i], offset)) return false;
        offsets.push_back(offset);
    }
    m_Index[Slot(pos)][std::string(fields[0])] = std::move(offsets);
    return true;
}

bool WordNet::AddExceptionLine(WordPos pos, std::string_view line) {
    const auto fields = SplitSpaces(line);
    if (fields.size() < 2) return false;
    // The first field is the irregular form and the rest are its base forms. Verbs are also
    // recorded the other way round, so that VerbExceptionKind can compare a form with its
    // siblings: "went go" lists "went" under "go".
    auto& bases = m_Exceptions[Slot(pos)][std::string(fields[0])];
    for (size_t i = 1; i < fields.size(); ++i) {
        bases.emplace_back(fields[i]);
        if (pos == WordPos::Verb) m_VerbForms[std::string(fields[i])].emplace_back(fields[0]);
    }
    return true;
}

bool WordNet::AddCountLine(std::string_view line) {
    // "cat%1:05:00:: 1 18": sense key, sense number, times tagged.
    const auto fields = SplitSpaces(line);
    const size_t percent = fields.empty() ? std::string_view::npos : fields[0].find('%');
    uint32_t count = 0;
    if (fields.size() < 3 || percent == std::string_view::npos || percent + 1 >= fields[0].size() ||
        !ParseNumber(fields[2], count))
        return false;
    WordPos pos;
    // The digit after "%" is the synset type. Satellite adjectives (5) have no files of their own
    // and count as adjectives.
    switch (fields[0][percent + 1]) {
        case '1':
            pos = WordPos::Noun;
            break;
        case '2':
            pos = WordPos::Verb;
            break;
        case '3':
        case '5':
            pos = WordPos::Adj;
            break;
        case '4':
            pos = WordPos::Adv;
            break;
        default:
            return false;
    }
    const std::string lemma(fields[0].substr(0, percent));
    // The total over all senses ranks whole words against each other; the count by sense number
    // ranks the senses of one word. The sample line adds 18 to the noun total of "cat" and 18 to
    // its sense 1.
    m_TagCounts[Slot(pos)][lemma] += int(count);
    uint32_t sense = 0;
    if (ParseNumber(fields[1], sense)) m_SenseCounts[Slot(pos)][lemma][int(sense)] += int(count);
    return true;
}

std::vector<std::string> WordNet::Glosses(WordPos pos, std::string_view lemma) const {
    std::vector<std::string> out;
    const auto& index = m_Index[Slot(pos)];
    const auto it = index.find(std::string(lemma));
    if (it == index.end()) return out;
    const auto& synsets = m_Synsets[Slot(pos)];
    for (uint32_t offset : it->second) {
        const auto s = synsets.find(offset);
        if (s == synsets.end()) continue;
        // The comparison is case-sensitive. Index lemmas are lower-case while synsets keep
        // capitals, so "paris" reaches a synset listing "Paris" but gets no gloss from it. This is
        // how proper nouns drop out.
        for (const auto& w : s->second.Words) {
            if (w == lemma) {
                out.push_back(s->second.Gloss);
                break;
            }
        }
    }
    return out;
}

// Any usage pointer marks a sense, and so does a single region other than the United States, even
// when that country is listed too. A region whose synset cannot be found also counts as marked.
bool WordNet::IsMarked(const Synset& synset) const {
    if (!synset.Usage.empty()) return true;
    // A regional sense is marked unless the region is the United States: the game speaks American.
    for (const auto& [offset, pos] : synset.Region) {
        const auto it = m_Synsets[Slot(pos)].find(offset);
        if (it == m_Synsets[Slot(pos)].end() || it->second.Words.empty() ||
            it->second.Words[0] != "United_States")
            return true;
    }
    return false;
}

std::vector<WordSense> WordNet::Senses(WordPos pos, std::string_view lemma) const {
    std::vector<WordSense> out;
    const auto& index = m_Index[Slot(pos)];
    const auto it = index.find(std::string(lemma));
    if (it == index.end()) return out;
    const auto& synsets = m_Synsets[Slot(pos)];
    const auto& counts = m_SenseCounts[Slot(pos)];
    const auto countIt = counts.find(std::string(lemma));
    // The position must advance even for skipped synsets, because i + 1 is the sense number used
    // in the counts. If the first offset is a proper noun, the second still looks up sense 2.
    for (size_t i = 0; i < it->second.size(); ++i) {
        const auto s = synsets.find(it->second[i]);
        if (s == synsets.end()) continue;
        bool member = false;
        for (const auto& w : s->second.Words) member = member || w == lemma;
        if (!member) continue;
        WordSense sense;
        sense.Gloss = s->second.Gloss;
        sense.Words = s->second.Words;
        // The word was found in the synset just above, so Words has a first element here.
        sense.Head = s->second.Words.front() == lemma;
        sense.LexFile = s->second.LexFile;
        if (countIt != counts.end()) {
            const auto c = countIt->second.find(int(i + 1));
            if (c != countIt->second.end()) sense.Tagged = c->second;
        }
        sense.Marked = IsMarked(s->second);
        out.push_back(std::move(sense));
    }
    return out;
}

// The tests run from the most certain to the least: fixed present forms, then the -ing ending,
// then a comparison with the verb's other irregular forms, and last the forms that serve as both
// past tense and participle.
InflectionKind WordNet::VerbExceptionKind(std::string_view form, const std::string& lemma) const {
    if (form == "am" || form == "are" || form == "is") return InflectionKind::PresentTense;
    if (form.ends_with("ing")) return InflectionKind::PresentParticiple;
    if (form == "has" || form == "does" || form == "goes") return InflectionKind::ThirdPerson;
    // Among a verb's irregular past forms: "sung" beside "sang", and -en/-wn/-rn/-ne forms
    // (seen, torn, gone) are participles; the others are past tenses. A lone past form serves
    // both, except where the participle is the bare verb (ran from run).
    auto participle = [](std::string_view f, const std::vector<std::string>& others) {
        if (f.ends_with("en") || f.ends_with("wn") || f.ends_with("rn") || f.ends_with("ne")) return true;
        // Swaps the last "u" for "a" and looks for the result among the siblings: "sung" gives
        // "sang", which exists, so it is a participle. "bought" gives "boaght", which does not.
        const size_t u = f.rfind('u');
        if (u == std::string_view::npos) return false;
        std::string sibling(f);
        sibling[u] = 'a';
        for (const auto& o : others)
            if (o == sibling) return true;
        return false;
    };
    // Present forms are filtered out, leaving the irregular pasts. `form` itself may be among
    // them, which is why the loop further down skips it.
    std::vector<std::string> pasts;
    if (const auto it = m_VerbForms.find(lemma); it != m_VerbForms.end())
        for (const auto& f : it->second)
            if (!f.ends_with("ing") && f != "has" && f != "does" && f != "goes" && f != "am" && f != "are" &&
                f != "is" && f != lemma + "s" && f != lemma + "es")
                pasts.push_back(f);
    if (participle(form, pasts)) return InflectionKind::PastParticiple;
    // A sibling that is a participle leaves the past tense for this form: "sang" because of
    // "sung", "saw" because of "seen".
    for (const auto& other : pasts)
        if (other != form && participle(other, pasts)) return InflectionKind::PastTense;
    static constexpr std::string_view kBareParticiple[] = {"come",   "become",  "overcome", "run",
                                                           "outrun", "overrun", "rerun"};
    for (std::string_view bare : kBareParticiple)
        if (lemma == bare) return InflectionKind::PastTense;
    return InflectionKind::PastTenseAndParticiple;
}

// Stricter than being in the index: some synset must list the word in exactly this spelling, so a
// word known only as a proper noun is no lemma.
bool WordNet::IsLemma(WordPos pos, std::string_view word) const {
    return !Glosses(pos, word).empty();
}

bool WordNet::IsLemma(std::string_view word) const {
    for (WordPos pos : kAllPos)
        if (IsLemma(pos, word)) return true;
    return false;
}

int WordNet::TagCount(WordPos pos, std::string_view lemma) const {
    const auto& counts = m_TagCounts[Slot(pos)];
    const auto it = counts.find(std::string(lemma));
    return it == counts.end() ? 0 : it->second;
}

std::vector<Inflection> WordNet::FindLemmas(std::string_view word) const {
    std::vector<Inflection> out;
    const std::string key(word);
    // Sums over all parts of speech, so a word's own weight counts its noun and verb uses
    // together, while a candidate lemma is weighed by one part of speech alone.
    auto total = [this](std::string_view w) {
        int sum = 0;
        for (WordPos p : kAllPos) sum += TagCount(p, w);
        return sum;
    };
    // A word with senses of its own is a form of a lemma only when the lemma is the more common
    // word: "eats" and "cards" are forms of "eat" and "card", but "feed" is not "fee" + "d".
    const bool lemma = IsLemma(word);
    const int own = lemma ? total(word) : 0;
    for (WordPos pos : kAllPos) {
        const auto& exceptions = m_Exceptions[Slot(pos)];
        const auto it = exceptions.find(key);
        if (it == exceptions.end()) continue;
        for (const auto& base : it->second) {
            // The lemma must be strictly more frequent: with 5 tags on each side the word stands
            // on its own. Words without senses skip this test, since they have no meaning to
            // compete with.
            if (base == word || !IsLemma(pos, base) || (lemma && TagCount(pos, base) <= own)) continue;
            // A noun of its own is no degree of an adjective: a dryer dries, it is no "more dry".
            if (lemma && pos != WordPos::Noun && pos != WordPos::Verb && IsLemma(WordPos::Noun, word))
                continue;
            InflectionKind kind = InflectionKind::Plural;
            if (pos == WordPos::Verb) {
                kind = VerbExceptionKind(word, base);
            } else if (pos != WordPos::Noun) {
                // Only adjectives and adverbs get here, so the ending is enough: "best" is a
                // superlative, "better" a comparative.
                kind = word.ends_with("st") ? InflectionKind::Superlative : InflectionKind::Comparative;
            }
            Inflection inf{pos, base, kind};
            bool seen = false;
            for (const auto& o : out) seen = seen || o == inf;
            if (!seen) out.push_back(std::move(inf));
        }
    }
    if (lemma) {
        for (auto& inf :
             SuffixLemmas(word, [this](WordPos p, const std::string&l) { return IsLemma(p, l); })) {
            // Kind is left out of this comparison, so a lemma already found through the irregular
            // forms keeps the kind given there and is not listed again with the one guessed from
            // the suffix.
            bool seen = false;
            for (const auto& o : out) seen = seen || (o.Pos == inf.Pos && o.Lemma == inf.Lemma);
            // "bed" is no form of "be", nor "seed" of "see": a word of its own keeps its shape.
            // Nor "cracker" the comparative of "crack": a noun of its own is no degree of an adjective.
            const bool degree =
                inf.Kind == InflectionKind::Comparative || inf.Kind == InflectionKind::Superlative;
            // "bed" fails because "be" has fewer than three letters. "seed" fails the second test:
            // it ends in "eed" and is just one letter longer than "see".
            const bool shapeOk = inf.Lemma.size() >= 3 &&
                                 !(word.ends_with("eed") && inf.Lemma.size() + 1 == word.size()) &&
                                 !(degree && IsLemma(WordPos::Noun, word));
            if (!seen && shapeOk && TagCount(inf.Pos, inf.Lemma) > own) out.push_back(std::move(inf));
        }
        // Returns even when nothing was found: a word with its own senses must not reach the
        // looser fallbacks below.
        return out;
    }
    // No frequency or shape checks here: the word has no senses of its own, so a suffix lemma of
    // the right part of speech is accepted as it comes.
    for (auto& inf : SuffixLemmas(word, [this](WordPos p, const std::string&l) { return IsLemma(p, l); })) {
        bool seen = false;
        for (const auto& o : out) seen = seen || (o.Pos == inf.Pos && o.Lemma == inf.Lemma);
        if (!seen) out.push_back(std::move(inf));
    }
    if (!out.empty()) return out;
    // Nouns used as verbs ("bricked", "chickening") are in the word list but not in WordNet's
    // verb index: fall back to the lemma in whatever part of speech it has.
    for (const auto& inf : SuffixLemmas(word, [this](WordPos, const std::string& l) { return IsLemma(l); })) {
        // The suffix still decides the kind, but the part of speech becomes one in which the lemma
        // really has senses, so "bricked" can lead to the noun "brick". A lemma with several parts
        // of speech gets one entry for each.
        for (WordPos pos : kAllPos) {
            bool seen = false;
            for (const auto& o : out) seen = seen || (o.Pos == pos && o.Lemma == inf.Lemma);
            if (!seen && IsLemma(pos, inf.Lemma)) out.push_back({pos, inf.Lemma, inf.Kind});
        }
    }
    return out;
}

}  // namespace ws
