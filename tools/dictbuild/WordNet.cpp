#include "dictbuild/WordNet.h"

#include <charconv>
#include <fstream>

#include "engine/core/Log.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "WordNet";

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

bool ParseNumber(std::string_view text, uint32_t& value, int base = 10) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && ptr == text.data() + text.size();
}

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
    static constexpr std::string_view kNotes[] = {
        "Plural of ",      "Third person singular of ", "Past tense of ",      "Present participle of ",
        "Comparative of ", "Superlative of ",           "Past participle of ", "Present tense of ",
    };
    return std::string(kNotes[size_t(inflection.Kind)]) + inflection.Lemma;
}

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
    if (fields.size() < 4 || !ParseNumber(fields[0], offset) || !ParseNumber(fields[3], count, 16) ||
        fields.size() < 4 + 2 * size_t(count))
        return false;
    Synset synset;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view word = fields[4 + 2 * i];
        // Adjectives may carry a syntactic marker: "galore(ip)".
        if (const size_t paren = word.find('('); paren != std::string_view::npos)
            word = word.substr(0, paren);
        synset.Words.emplace_back(word);
    }
    std::string_view gloss = line.substr(bar + 3);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r' || gloss.back() == '\n'))
        gloss.remove_suffix(1);
    synset.Gloss = std::string(gloss);
    m_Synsets[Slot(pos)][offset] = std::move(synset);
    return true;
}

bool WordNet::AddIndexLine(WordPos pos, std::string_view line) {
    if (line.empty() || line[0] == ' ') return false;
    const auto fields = SplitSpaces(line);
    uint32_t synsets = 0;
    if (fields.size() < 4 || !ParseNumber(fields[2], synsets) || synsets == 0 || fields.size() < 4 + synsets)
        return false;
    std::vector<uint32_t> offsets;
    // The offsets close the line, in order of sense frequency.
    for (size_t i = fields.size() - synsets; i < fields.size(); ++i) {
        uint32_t offset = 0;
        if (!ParseNumber(fields[i], offset)) return false;
        offsets.push_back(offset);
    }
    m_Index[Slot(pos)][std::string(fields[0])] = std::move(offsets);
    return true;
}

bool WordNet::AddExceptionLine(WordPos pos, std::string_view line) {
    const auto fields = SplitSpaces(line);
    if (fields.size() < 2) return false;
    auto& bases = m_Exceptions[Slot(pos)][std::string(fields[0])];
    for (size_t i = 1; i < fields.size(); ++i) bases.emplace_back(fields[i]);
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
    m_TagCounts[Slot(pos)][std::string(fields[0].substr(0, percent))] += int(count);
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
        for (const auto& w : s->second.Words) {
            if (w == lemma) {
                out.push_back(s->second.Gloss);
                break;
            }
        }
    }
    return out;
}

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
    for (WordPos pos : kAllPos) {
        const auto& exceptions = m_Exceptions[Slot(pos)];
        const auto it = exceptions.find(key);
        if (it == exceptions.end()) continue;
        for (const auto& base : it->second) {
            if (base == word || !IsLemma(pos, base)) continue;
            InflectionKind kind = InflectionKind::Plural;
            if (pos == WordPos::Verb) {
                if (word == "am" || word == "are" || word == "is")
                    kind = InflectionKind::PresentTense;
                else if (word.ends_with("ing"))
                    kind = InflectionKind::PresentParticiple;
                else if (word == "has" || word == "does" || word == "goes")
                    kind = InflectionKind::ThirdPerson;
                else if (word.ends_with("en") || word.ends_with("ne") || word.ends_with("wn"))
                    kind = InflectionKind::PastParticiple;
                else
                    kind = InflectionKind::PastTense;
            } else if (pos != WordPos::Noun) {
                kind = word.ends_with("st") ? InflectionKind::Superlative : InflectionKind::Comparative;
            }
            Inflection inf{pos, base, kind};
            bool seen = false;
            for (const auto& o : out) seen = seen || o == inf;
            if (!seen) out.push_back(std::move(inf));
        }
    }
    // A word with senses of its own is not run through the suffix rules: "feed" is not "fee" + "d".
    if (IsLemma(word)) return out;
    for (auto& inf : SuffixLemmas(word, [this](WordPos p, const std::string&l) { return IsLemma(p, l); })) {
        bool seen = false;
        for (const auto& o : out) seen = seen || (o.Pos == inf.Pos && o.Lemma == inf.Lemma);
        if (!seen) out.push_back(std::move(inf));
    }
    if (!out.empty()) return out;
    // Nouns used as verbs ("bricked", "chickening") are in the word list but not in WordNet's
    // verb index: fall back to the lemma in whatever part of speech it has.
    for (const auto& inf : SuffixLemmas(word, [this](WordPos, const std::string& l) { return IsLemma(l); })) {
        for (WordPos pos : kAllPos) {
            bool seen = false;
            for (const auto& o : out) seen = seen || (o.Pos == pos && o.Lemma == inf.Lemma);
            if (!seen && IsLemma(pos, inf.Lemma)) out.push_back({pos, inf.Lemma, inf.Kind});
        }
    }
    return out;
}

}  // namespace ws
