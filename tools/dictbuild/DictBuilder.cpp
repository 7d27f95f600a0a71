/*
 * Builds a SQLite dictionary of words and definitions out of WordNet, a blocklist, a file of extra
 * definitions and a set of rules. BuildDictionary loads the sources, filters the candidate words,
 * asks DictBuilder::Senses for the definitions of each remaining word and passes the rows to
 * WriteDictionaryDatabase. Senses takes the word's own senses from WordSenses and those of its
 * base words from LemmaSenses, where glosses are filtered, cleaned, shortened and ranked.
 * SetThemes has to run before Senses if themes are to affect the order, because Senses only reads
 * the scores stored there.
 */
#include "dictbuild/DictBuilder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "dictbuild/AsciiCase.h"
#include "engine/core/Log.h"

namespace ws {
namespace {

constexpr std::string_view kTag = "DictBuilder";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into the caller's text, which has to outlive the result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Trims, collapses runs of spaces, drops trailing punctuation that only joined clauses and
// capitalises the first letter (after a leading "(usage label)").
std::string Tidy(std::string_view text) {
    std::string out;
    for (char c : Trim(text)) {
        if (IsSpace(c)) {
            // Tabs and line ends become plain spaces here too, which lets WordNetLicence join
            // wrapped lines with it.
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ';' || out.back() == ',' || out.back() == ':' || out.back() == ' '))
        out.pop_back();
    // "(informal) a drink" becomes "(informal) A drink". With no closing bracket the index stays
    // on the "(" and nothing is capitalised.
    size_t first = 0;
    if (!out.empty() && out[0] == '(') {
        const size_t close = out.find(')');
        if (close != std::string::npos) first = close + 1;
    }
    while (first < out.size() && out[first] == ' ') ++first;
    if (first < out.size() && out[first] >= 'a' && out[first] <= 'z')
        out[first] = char(out[first] - 'a' + 'A');
    return out;
}

// Lower case only: IsCandidateWord relies on this to refuse capitals, and IsAdultGloss folds its
// text before asking.
bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsAnyLetter(char c) {
    return IsLetter(c) || (c >= 'A' && c <= 'Z');
}

// Whole-word, case-sensitive: glosses write proper names capitalised ("Homo", "Lesbos").
bool HasWord(std::string_view text, std::string_view word) {
    // A hit inside a longer word only moves the search on by one character, so a whole word
    // further along is still found.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsAnyLetter(text[at - 1]);
        const size_t end = at + word.size();
        if (startOk && (end == text.size() || !IsAnyLetter(text[end]))) return true;
    }
    return false;
}

// The SQL may hold several statements. SQLite allocates the error text, so it is copied into the
// log message before being freed.
bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(kTag, std::string("SQLite: ") + (error ? error : "unknown error") + " in " + sql);
        sqlite3_free(error);
        return false;
    }
    return true;
}

// The SQL must take exactly two text parameters. The first row that fails, for instance on a
// duplicate primary key, ends the run.
bool InsertRows(sqlite3* db, const char* sql, const std::vector<std::pair<std::string, std::string>>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        engine::Log::Error(kTag, std::string("SQLite: ") + sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const auto& [a, b] : rows) {
        // SQLITE_STATIC means SQLite does not copy the text, so the strings must stay unchanged
        // until the step is done; rows is const here and outlives the statement.
        sqlite3_bind_text(stmt, 1, a.data(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, b.data(), int(b.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            engine::Log::Error(kTag, "SQLite: " + std::string(sqlite3_errmsg(db)) + " inserting " + a);
            ok = false;
            break;
        }
        sqlite3_reset(stmt);
    }
    // Also reached after a failed row, because sqlite3_close refuses to close a connection that
    // still has an open statement.
    sqlite3_finalize(stmt);
    return ok;
}

constexpr std::string_view kLicenceFallback =
    "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.\n\n"
    "Permission to use, copy, modify and distribute this software and database and its documentation for "
    "any purpose and without fee or royalty is hereby granted, provided that you agree to comply with the "
    "following copyright notice and statements, including the disclaimer, and that the same appear on ALL "
    "copies of the software, database and documentation, including modifications that you make for "
    "internal use or for distribution.\n\n"
    "THIS SOFTWARE AND DATABASE IS PROVIDED \"AS IS\" AND PRINCETON UNIVERSITY MAKES NO REPRESENTATIONS OR "
    "WARRANTIES, EXPRESS OR IMPLIED. BY WAY OF EXAMPLE, BUT NOT LIMITATION, PRINCETON UNIVERSITY MAKES NO "
    "REPRESENTATIONS OR WARRANTIES OF MERCHANT- ABILITY OR FITNESS FOR ANY PARTICULAR PURPOSE OR THAT THE "
    "USE OF THE LICENSED SOFTWARE, DATABASE OR DOCUMENTATION WILL NOT INFRINGE ANY THIRD PARTY PATENTS, "
    "COPYRIGHTS, TRADEMARKS OR OTHER RIGHTS.\n\n"
    "The name of Princeton University or Princeton may not be used in advertising or publicity pertaining "
    "to distribution of the software and/or database. Title to copyright in this software, database and "
    "any associated documentation shall at all times remain with Princeton University and LICENSEE agrees "
    "to preserve same.";

}  // namespace

// Accepts 2 to 15 lower-case ASCII letters, so entries with capitals, apostrophes, hyphens or
// accents drop out of the word list here.
bool IsCandidateWord(std::string_view word) {
    if (word.size() < 2 || word.size() > 15) return false;
    return std::all_of(word.begin(), word.end(), IsLetter);
}

// Works in two passes: the quote marks are unified first, so that the second pass can tell a ";"
// inside an example from one between clauses. The result is empty when the gloss holds nothing but
// examples, and LemmaSenses then skips the sense.
std::string CleanGloss(std::string_view input) {
    // WordNet quotes a phrase as `phrase'; the page shows plain double quotes.
    std::string gloss;
    // An apostrophe closes the phrase only when a backtick is open and no letter follows, so the
    // one in `don't go' survives and only the last becomes a double quote.
    bool inBacktick = false;
    for (size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c == '`') {
            gloss += '"';
            inBacktick = true;
        } else if (c == '\'' && inBacktick && (i + 1 == input.size() || !IsAnyLetter(input[i + 1]))) {
            gloss += '"';
            inBacktick = false;
        } else {
            gloss += c;
        }
    }
    // Split at top-level ";" (a quoted example may itself hold one) and drop the examples.
    const std::string_view text = gloss;
    // The parts are views into gloss, which must not be changed from here on.
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    // Runs one step past the end so that the last part is pushed by the same branch as the others.
    // An empty gloss gives one empty part, which the loop below drops.
    for (size_t i = 0; i <= gloss.size(); ++i) {
        if (i == gloss.size() || (gloss[i] == ';' && !quoted)) {
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        } else if (gloss[i] == '"') {
            quoted = !quoted;
        }
    }
    std::string out;
    for (std::string_view part : parts) {
        // An example run on after a comma or colon: Roll around, "pigs were wallowing in the mud".
        if (part.size() > 2 && part.back() == '"') {
            // Starts before the closing quote, so the match is the quote that opens the same
            // phrase. A quoted single word has no space in it and stays, as it belongs to the
            // definition.
            const size_t open = part.rfind('"', part.size() - 2);
            if (open != std::string_view::npos && part.substr(open).find(' ') != std::string_view::npos) {
                // Only a comma or colon before the quote marks an example; a quoted phrase in the
                // flow of the sentence is kept.
                std::string_view before = Trim(part.substr(0, open));
                if (!before.empty() && (before.back() == ',' || before.back() == ':')) part = before;
            }
        }
        // An example, or what is left of one: its attribution ("--Shakespeare") or an unpaired quote.
        if (part.empty() || part.front() == '"' || part.find("--") != std::string_view::npos) continue;
        if (std::count(part.begin(), part.end(), '"') % 2 != 0) continue;
        if (!out.empty()) out += "; ";
        out += part;
    }
    return Tidy(out);
}

// Matches the phrases anywhere in the gloss, without regard to word ends, so a plural is caught as
// well. LemmaSenses drops a flagged sense, while the DictBuilder constructor uses the same test to
// decide which blocked words may appear inside other definitions.
bool IsFlaggedGloss(std::string_view gloss) {
    // Entries must be lower case, since the gloss is folded before the search.
    static constexpr std::string_view kFlags[] = {
        "obscene term",       "obscene word",           "vulgar slang",      "vulgar term",
        "ethnic slur",        "offensive term",         "offensive name",    "offensive slang",
        "offensive and",      "disparaging term",       "derogatory term",   "slang for sexual",
        "slang for fellatio", "slang for masturbation", "(slang) offensive",
    };
    const std::string lower = Lower(gloss);
    return std::any_of(std::begin(kFlags), std::end(kFlags),
                       [&](std::string_view f) { return lower.find(f) != std::string::npos; });
}

bool IsAdultGloss(std::string_view gloss) {
    // A trailing "*" matches any ending; the others are whole words ("rape" is no "grape" or
    // "rapeseed", "anal" no "analysis").
    static constexpr std::string_view kWords[] = {
        "street name*",
        "sexual intercourse",
        "copulat*",
        "ejaculat*",
        "semen",
        "spermatozoa",
        "genital*",
        "orgasm*",
        "erotic*",
        "prostitut*",
        "sodom*",
        "anal",
        "pubic",
        "penis",
        "vagina*",
        "vulva",
        "clitoris",
        "testicle*",
        "scrotum",
        "masturbat*",
        "fellatio",
        "cunnilingus",
        "brothel*",
        "sexually",
        "sex act*",
        "sexual activity",
        "sexual partner*",
        "have sex",
        "sex with",
        "lecher*",
        "marijuana",
        "cocaine",
        "heroin",
        "methamphetamine",
        "amphetamine*",
        "lsd",
        "hashish",
        "cannabis",
        "opium",
        "adulter*",
        "promiscu*",
        "seduc*",
        "rape",
        "raped",
        "pornograph*",
        "pimp",
        "lustful",
        "lewd",
        "sexual organ*",
        "sex organ*",
        "hallucinogen*",
        "obscene",
    };
    const std::string lower = Lower(gloss);
    for (std::string_view entry : kWords) {
        // The star is only a marker and is cut off before the search.
        const bool prefix = entry.ends_with('*');
        const std::string_view w = prefix ? entry.substr(0, entry.size() - 1) : entry;
        for (size_t at = lower.find(w); at != std::string::npos; at = lower.find(w, at + 1)) {
            const size_t end = at + w.size();
            // The start of the word is checked for both kinds of entry and only the end is relaxed
            // by a star. "basement" contains "semen", but the letter before it rules the hit out
            // and the search goes on.
            if ((at == 0 || !IsLetter(lower[at - 1])) &&
                (prefix || end == lower.size() || !IsLetter(lower[end])))
                return true;
        }
    }
    return false;
}

// A match does not remove the sense: LemmaSenses gives it tier 3, which WordSenses places after
// the standard senses.
bool IsInformalGloss(std::string_view gloss) {
    // Register labels only: "a light informal meal" describes the meal, not the word.
    static constexpr std::string_view kMarks[] = {
        "(informal", "informal term", "informal name", "informal word", "informal for ",
        "slang",     "colloquial",    "(figurative",   "figuratively",  "nickname"};
    const std::string lower = Lower(gloss);
    for (std::string_view m : kMarks)
        if (lower.find(m) != std::string::npos) return true;
    return false;
}

// True when the whole word reads as one canonical numeral, in any case. The exceptions come first
// because a real word can parse as well: "mix" is m and ix, 1009.
bool IsRomanNumeral(std::string_view word) {
    static constexpr std::string_view kWords[] = {"mix", "mi", "xi", "mid", "dim", "civil", "vivid", "livid"};
    const std::string lower = Lower(word);
    for (std::string_view w : kWords)
        if (lower == w) return false;
    // Strict form: thousands, hundreds, tens, units, each in its one canonical spelling.
    static constexpr std::string_view kPlaces[4][10] = {
        {"", "m", "mm", "mmm"},
        {"", "c", "cc", "ccc", "cd", "d", "dc", "dcc", "dccc", "cm"},
        {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"},
        {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"},
    };
    // Each place takes its longest matching spelling or nothing, and whatever is left over means
    // no numeral. "xliv" loses xl and then iv and is used up; "lid" loses l and i and keeps d;
    // "iiii" keeps one i.
    std::string_view rest = lower;
    for (const auto& place : kPlaces) {
        size_t best = 0;
        // The thousands row fills four of its ten slots; the others are empty views and are
        // skipped.
        for (std::string_view digit : place)
            if (!digit.empty() && rest.starts_with(digit)) best = std::max(best, digit.size());
        rest.remove_prefix(best);
    }
    // An empty word would have nothing left over either, so it is excluded explicitly.
    return !lower.empty() && rest.empty();
}

// Treats a word without a vowel or y as an abbreviation; "rhythm" passes thanks to its y. The
// listed words have neither but are real, so they are let through first.
bool IsSymbol(std::string_view word) {
    static constexpr std::string_view kWords[] = {"brr", "nth", "psst", "pst", "shh", "hmm",
                                                  "hm",  "tsk", "zzz",  "cwm", "sh"};
    const std::string lower = Lower(word);
    for (std::string_view w : kWords)
        if (lower == w) return false;
    return lower.find_first_of("aeiouy") == std::string::npos;
}

// Shortens a long sense at the best break within the limit: the last "; ", else the last ", ",
// else the last space, else a hard cut at the limit.
std::string CapSense(std::string sense) {
    if (sense.size() <= DictBuilder::kMaxSenseChars) return sense;
    std::string_view head(sense.data(), DictBuilder::kMaxSenseChars);
    size_t cut = head.rfind("; ");
    // A break in the first half would throw away too much text, so the next weaker kind is tried
    // instead. The plain space has no such minimum.
    if (cut == std::string_view::npos || cut < DictBuilder::kMaxSenseChars / 2) cut = head.rfind(", ");
    if (cut == std::string_view::npos || cut < DictBuilder::kMaxSenseChars / 2) cut = head.rfind(' ');
    // head points into sense and must not be used after this resize.
    sense.resize(cut == std::string_view::npos ? DictBuilder::kMaxSenseChars : cut);
    // Removing a trailing "(" here keeps the bracket repair below from producing an empty "()".
    while (!sense.empty() && (sense.back() == ' ' || sense.back() == ',' || sense.back() == ';' ||
                              sense.back() == ':' || sense.back() == '('))
        sense.pop_back();
    // A cut inside brackets would leave one open.
    if (std::count(sense.begin(), sense.end(), '(') > std::count(sense.begin(), sense.end(), ')'))
        sense += ')';
    return sense;
}

// Uses the separator that ExtraDefinitions::AddLine splits on, so senses are divided the same way
// in the extra file and in the database.
std::string JoinSenses(const std::vector<std::string>& senses) {
    std::string out;
    for (size_t i = 0; i < senses.size(); ++i) {
        if (i) out += kSenseSeparator;
        out += senses[i];
    }
    return out;
}

// Reads on after a bad line so that one run reports them all. The good lines are kept, but the
// false result makes BuildDictionary stop.
bool ExtraDefinitions::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(kTag, "cannot open " + path);
        return false;
    }
    std::string line;
    int number = 0;
    bool ok = true;
    while (std::getline(in, line)) {
        ++number;
        if (!AddLine(line)) {
            engine::Log::Error(kTag,
                               path + ":" + std::to_string(number) + ": expected \"WORD: sense\": " + line);
            ok = false;
        }
    }
    return ok;
}

// Blank and comment lines count as accepted. False means there is no colon, the word is not a
// candidate, or no sense is left after tidying; nothing is stored in those cases.
bool ExtraDefinitions::AddLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    // Only the first colon separates the word, so a sense may contain colons itself.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    // Folded before the check because IsCandidateWord takes lower case only; the file may write
    // the word in any case.
    const std::string word = Lower(Trim(line.substr(0, colon)));
    if (!IsCandidateWord(word)) return false;
    std::vector<std::string> senses;
    std::string_view rest = line.substr(colon + 1);
    while (true) {
        const size_t sep = rest.find(kSenseSeparator);
        // With no separator left, sep is npos and substr takes the whole rest; the loop then ends
        // before npos could be used as a length.
        std::string sense = Tidy(rest.substr(0, sep));
        if (!sense.empty()) senses.push_back(std::move(sense));
        if (sep == std::string_view::npos) break;
        rest.remove_prefix(sep + kSenseSeparator.size());
    }
    if (senses.empty()) return false;
    // A word listed on several lines collects the senses of all of them in file order.
    auto& target = m_Senses[Upper(word)];
    target.insert(target.end(), senses.begin(), senses.end());
    return true;
}

// Null when the word has no entry, which BuildDictionary uses to tell our own words from
// WordNet's. Otherwise the pointer leads into m_Senses, so it must not outlive this object.
const std::vector<std::string>* ExtraDefinitions::Find(std::string_view word) const {
    const auto it = m_Senses.find(Upper(word));
    return it == m_Senses.end() ? nullptr : &it->second;
}

DictBuilder::DictBuilder(const WordNet& wordnet, const Blocklist& blocklist, const ExtraDefinitions& extra,
                         const SenseRules& rules)
    : m_WordNet(wordnet), m_Blocklist(blocklist), m_Extra(extra), m_Rules(rules) {
    // Needs WordNet and the blocklist fully loaded, as the list of unspeakable words is worked out
    // here once and not refreshed.
    for (const auto& upper : blocklist.Words()) {
        // A blocked word may still be used inside another word's definition when it, or the
        // lemma it inflects ("sexes"), has a respectable sense.
        const std::string word = Lower(upper);
        // The word is tried as each part of speech, followed by the lemmas it may inflect.
        std::vector<std::pair<WordPos, std::string>> lemmas;
        for (WordPos pos : kAllPos) lemmas.emplace_back(pos, word);
        for (const auto& inf : wordnet.FindLemmas(word)) lemmas.emplace_back(inf.Pos, inf.Lemma);
        // One unflagged gloss among all of these is enough. A blocked word without any gloss stays
        // false and so counts as unspeakable.
        bool respectable = false;
        for (const auto& [pos, lemma] : lemmas)
            for (const auto& gloss : wordnet.Glosses(pos, lemma))
                respectable = respectable || !IsFlaggedGloss(gloss);
        if (!respectable) m_Unspeakable.push_back(word);
    }
}

// The blocked words are lower case and HasWord respects case, so a capitalised proper name in a
// definition does not trigger this.
bool DictBuilder::MentionsUnspeakable(std::string_view sense) const {
    return std::any_of(m_Unspeakable.begin(), m_Unspeakable.end(),
                       [&](const std::string& w) { return HasWord(sense, w); });
}

// Gives the senses of one lemma as shown under word; the two are equal for a word's own senses and
// differ for an inflected form. A sense is counted in m_Dropped under the first filter that
// refuses it, so changing the order of the filters changes the statistics.
std::vector<DictBuilder::Ranked> DictBuilder::LemmaSenses(WordPos pos, std::string_view lemma,
                                                          std::string_view word, bool keepAdult) const {
    std::vector<Ranked> out;
    for (const auto& ws : m_WordNet.Senses(pos, lemma)) {
        // This test and the adult one see the raw gloss, examples included; the later filters see
        // only the cleaned text that would be shown.
        if (IsFlaggedGloss(ws.Gloss)) {
            ++m_Dropped.Flagged;
            continue;
        }
        if (!keepAdult && IsAdultGloss(ws.Gloss)) {
            ++m_Dropped.Adult;
            continue;
        }
        std::string sense = CleanGloss(ws.Gloss);
        if (sense.empty()) continue;
        // A rule may name the inflected word or its lemma, and the second lookup is needed only
        // when they differ.
        if (m_Rules.Drops(word, sense) || (lemma != word && m_Rules.Drops(lemma, sense))) {
            ++m_Dropped.Listed;
            continue;
        }
        if (MentionsUnspeakable(sense)) {
            ++m_Dropped.Unspeakable;
            continue;
        }
        // Lower tiers come first: 0 for a sense tagged in the corpus, 1 for a head sense, 2 for
        // the rest and 3 for marked or informal ones. The informal test comes first, so a slang
        // sense gets 3 even when it is tagged.
        const int tier = ws.Marked || IsInformalGloss(ws.Gloss) ? 3 : ws.Tagged > 0 ? 0 : ws.Head ? 1 : 2;
        // The part-of-speech label is added after the cut, so it does not count towards the length
        // limit.
        out.push_back(
            {tier, "(" + std::string(PosLead(pos)) + ") " + CapSense(std::move(sense)), ws.LexFile});
    }
    // The sort must be stable, as senses of the same tier keep the order WordNet gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const Ranked& a, const Ranked& b) { return a.Tier < b.Tier; });
    return out;
}

// Returns the word's own senses over all parts of speech, without those of its lemmas. Adult
// senses are kept only when every gloss of the word is adult, since the word would otherwise lose
// its whole definition; one ordinary gloss is enough to drop them.
std::vector<DictBuilder::Ranked> DictBuilder::WordSenses(std::string_view word) const {
    std::vector<WordPos> parts;
    bool allAdult = true;
    for (WordPos pos : kAllPos) {
        const auto glosses = m_WordNet.Glosses(pos, word);
        if (glosses.empty()) continue;
        // parts and groups run in parallel, with a group for each part of speech even if its
        // senses were all filtered out.
        parts.push_back(pos);
        for (const auto& g : glosses) allAdult = allAdult && IsAdultGloss(g);
    }
    std::vector<std::vector<Ranked>> groups;
    for (WordPos pos : parts) groups.push_back(LemmaSenses(pos, word, word, allAdult));
    // Parts of speech by how often the corpus uses them; untagged words by their best sense.
    std::vector<size_t> order(parts.size());
    // Indexes are sorted instead of the groups, because the comparison needs parts and groups to
    // stay aligned.
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // 9 is beyond the worst tier, so an empty group sorts last among equal counts.
    auto best = [&](size_t i) { return groups[i].empty() ? 9 : groups[i].front().Tier; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // With counts of 12 for the verb and 3 for the noun the verb leads, whatever its tiers.
        // When count and best tier are equal, the order of kAllPos stands.
        const int ca = m_WordNet.TagCount(parts[a], word), cb = m_WordNet.TagCount(parts[b], word);
        if (ca != cb) return ca > cb;
        return best(a) < best(b);
    });
    std::vector<Ranked> out;
    for (size_t i : order)
        for (auto& r : groups[i]) out.push_back(std::move(r));
    // Informal and regional senses of every part of speech after the standard ones.
    std::stable_sort(out.begin(), out.end(),
                     [](const Ranked& a, const Ranked& b) { return (a.Tier == 3) < (b.Tier == 3); });
    return out;
}

// Collects the definitions in page order: the hand-chosen lead, our own definitions, the
// inflection notes, then the word's own senses or, if it has none, those of its lemmas. All of
// them go through add, so the limits and the duplicate check span the stages. An empty result
// makes BuildDictionary leave the word out.
std::vector<std::string> DictBuilder::Senses(std::string_view input) const {
    const std::string word = Lower(input);
    std::vector<std::string> out;
    std::set<std::string> seen;
    size_t chars = 0;
    // A sense that does not fit is skipped without ending the list, so a shorter one offered later
    // may still go in.
    auto add = [&](std::string sense) {
        // Always room for one sense; after that the page's length decides.
        if (out.size() >= kMaxSenses || (!out.empty() && chars + sense.size() > kMaxDefinitionChars)) return;
        if (!seen.insert(sense).second) return;
        chars += sense.size();
        out.push_back(std::move(sense));
    };

    std::vector<Inflection> inflections;
    // The rules can deny that a word is an inflected form; it then gets neither a note nor senses
    // borrowed from a lemma.
    if (!m_Rules.NotForm(word)) inflections = m_WordNet.FindLemmas(word);
    // Keeps a blocked lemma from lending its senses or getting a note.
    std::erase_if(inflections, [&](const Inflection& i) { return m_Blocklist.Contains(i.Lemma); });
    // The lemma used most in the corpus comes first, both among the notes and among the borrowed
    // senses.
    std::stable_sort(inflections.begin(), inflections.end(), [&](const Inflection& a, const Inflection& b) {
        return m_WordNet.TagCount(a.Pos, a.Lemma) > m_WordNet.TagCount(b.Pos, b.Lemma);
    });
    std::vector<std::string> notes;
    std::vector<Ranked> lemmaSenses;
    for (const auto& inf : inflections) {
        // Adult senses are never borrowed from a lemma, unlike in WordSenses, which may keep them.
        auto senses = LemmaSenses(inf.Pos, inf.Lemma, word, false);
        // A lemma with no sense left gets no note either, so notes is empty exactly when
        // lemmaSenses is.
        if (senses.empty()) continue;
        notes.push_back(InflectionNote(inf));
        for (auto& s : senses) lemmaSenses.push_back(std::move(s));
    }
    std::vector<Ranked> own = WordSenses(word);
    // An answer word leads with the sense its themes are about, when another sense fits them better.
    if (const auto it = m_ThemeScores.find(word); it != m_ThemeScores.end() && !own.empty()) {
        // A category that none of the word's themes agreed on scores 0.
        auto score = [&](const Ranked& r) {
            const auto s = it->second.find(r.Category);
            return s == it->second.end() ? 0 : s->second;
        };
        // The strict comparison below keeps the earlier sense when scores are equal, so the
        // ranking from WordSenses decides ties.
        size_t best = 0;
        for (size_t i = 1; i < own.size(); ++i)
            if (score(own[i]) > score(own[best])) best = i;
        // Only a lead outside everything its themes are about gives way.
        if (best > 0 && score(own[0]) == 0)
            std::rotate(own.begin(), own.begin() + long(best), own.begin() + long(best) + 1);
    }
    const std::vector<std::string>* extra = m_Extra.Find(word);
    // Leaves before the lead is looked up, so a word with no definition at all causes no warning
    // about it.
    if (own.empty() && notes.empty() && !extra) return out;

    // The hand-chosen sense first, wherever the rules put it.
    if (const std::string_view lead = m_Rules.Lead(word); !lead.empty()) {
        // Only the sense is folded, so the lead text has to be lower case to match.
        auto matches = [&](const std::string& s) { return Lower(s).find(lead) != std::string::npos; };
        if (extra)
            for (const auto& s : *extra)
                if (out.empty() && matches(s)) add(s);
        // Our own definitions were searched first, then come the word's senses and last the
        // lemmas'. add always accepts a first sense, so out.empty() stops the search after one
        // match; when that sense turns up again below, the duplicate check drops it.
        for (const std::vector<Ranked>* list : {static_cast<const std::vector<Ranked>*>(&own),
                                                static_cast<const std::vector<Ranked>*>(&lemmaSenses)})
            for (const auto& r : *list)
                if (out.empty() && matches(r.Text)) add(r.Text);
        // The lead then has no effect, and the senses follow in their usual order.
        if (out.empty())
            engine::Log::Warning(kTag, "no sense of " + word + " holds \"" + std::string(lead) + "\"");
    }
    if (extra)
        for (const auto& s : *extra) add(s);
    // An inflected form says so first (EATS, MEN, ARE); its own senses follow when it has any,
    // otherwise its lemma's.
    for (auto& n : notes) add(std::move(n));
    if (!own.empty()) {
        for (const auto& r : own) add(r.Text);
    } else {
        for (const auto& r : lemmaSenses) add(r.Text);
    }
    return out;
}

// Replaces any earlier scores. WordSenses does not look at m_ThemeScores, so the leads gathered
// here do not depend on the table being filled.
void DictBuilder::SetThemes(const std::vector<std::vector<std::string>>& themes) {
    m_ThemeScores.clear();
    // What a theme is about: the WordNet categories of its words' leading senses, where a good
    // share of them agree (Farm Animals: noun.animal). A word whose own lead lies elsewhere, but
    // which has a sense in one of those, leads with that sense instead.
    std::unordered_map<std::string, int> leads;
    // A word can belong to several themes, so its lead category is worked out once and kept.
    for (const auto& theme : themes)
        for (const auto& word : theme)
            if (!leads.count(word)) {
                const auto senses = WordSenses(word);
                // -1 marks a word without senses; the loop below leaves that category out of the
                // scores.
                leads[word] = senses.empty() ? -1 : senses.front().Category;
            }
    for (const auto& theme : themes) {
        std::unordered_map<int, int> counts;
        for (const auto& word : theme) ++counts[leads[word]];
        // At least a quarter of the theme and never fewer than three words must agree: 20 words
        // need 5, while 8 words need 3 because a quarter would be only 2.
        const int enough = std::max(3, int(theme.size()) / 4);
        for (const auto& word : theme) {
            auto& scores = m_ThemeScores[word];
            // The score is the number of agreeing words. If 7 of 20 lead with one category, every
            // word of the theme gets 7 for it, and a word in two themes adds up both.
            for (const auto& [category, count] : counts)
                if (category >= 0 && count >= enough) scores[category] += count;
        }
    }
}

// A "#" cuts off the rest of a line, a line starting with "[" opens a new theme and other lines
// hold words separated by white space. The previous content of themes is lost only once the file
// has been opened.
bool LoadThemeWords(const std::string& path, std::vector<std::vector<std::string>>& themes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error(kTag, "cannot open " + path);
        return false;
    }
    themes.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const std::string_view text = Trim(line);
        if (text.empty()) continue;
        // The text of the header is not kept; only the grouping matters to SetThemes.
        if (text.front() == '[') {
            themes.emplace_back();
            continue;
        }
        // Words before the first header belong to no theme and are ignored.
        if (themes.empty()) continue;
        size_t at = 0;
        while (at < text.size()) {
            while (at < text.size() && IsSpace(text[at])) ++at;
            size_t end = at;
            while (end < text.size() && !IsSpace(text[end])) ++end;
            // Lower case, because Senses looks the word up in that form.
            if (end > at) themes.back().push_back(Lower(text.substr(at, end - at)));
            at = end;
        }
    }
    return true;
}

// Builds the database in a temporary file next to the target and renames it at the end, so a
// failed build leaves an existing dictionary as it was. Words have to be unique, as they are the
// primary key.
bool WriteDictionaryDatabase(const std::string& path, std::vector<DictEntry> entries,
                             std::vector<std::pair<std::string, std::string>> meta) {
    // Both lists are sorted so that the rows go in by key, independent of the caller's order.
    std::sort(entries.begin(), entries.end(),
              [](const DictEntry& a, const DictEntry& b) { return a.Word < b.Word; });
    std::sort(meta.begin(), meta.end());
    const std::string temp = path + ".tmp";
    std::error_code ec;
    // A file left behind by an interrupted run would already hold the tables and make CREATE TABLE
    // fail. A missing file is no error here.
    std::filesystem::remove(temp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine::Log::Error(kTag,
                           "cannot create " + temp + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        // SQLite can hand back a handle even when opening fails, and it must still be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(entries.size());
    for (auto& e : entries) rows.emplace_back(std::move(e.Word), std::move(e.Definition));
    // The chain stops at the first failure, and its order matters: the page size has to be set
    // before the first table exists, and VACUUM cannot run inside a transaction. Journal and
    // syncing can be off because a broken temporary file is simply deleted. One transaction around
    // the inserts avoids a commit for each row.
    const bool ok = Exec(db, "PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") &&
                    Exec(db,
                         "CREATE TABLE dict_extra(word TEXT PRIMARY KEY, definition TEXT);"
                         "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);") &&
                    Exec(db, "BEGIN;") && InsertRows(db, "INSERT INTO dict_extra VALUES(?1, ?2);", rows) &&
                    InsertRows(db, "INSERT INTO meta VALUES(?1, ?2);", meta) && Exec(db, "COMMIT;") &&
                    Exec(db, "VACUUM;");
    // The close stands on the left so that it runs even when ok is false; the file must be closed
    // before it is removed or renamed.
    if (sqlite3_close(db) != SQLITE_OK || !ok) {
        if (ok) engine::Log::Error(kTag, "cannot close " + temp);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the clean-up, which overwrites ec.
        engine::Log::Error(kTag, "cannot move " + temp + " to " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string WordNetLicence(const std::string& copyrightPath) {
    std::ifstream in(copyrightPath, std::ios::binary);
    std::vector<std::string> paragraphs;
    std::string line, current;
    bool inLicence = false;
    while (in && std::getline(in, line)) {
        if (line.starts_with("License: WordNet")) {
            inLicence = true;
            continue;
        }
        if (!inLicence) continue;
        if (line.empty() || !IsSpace(line[0])) break;  // the next field or stanza
        const std::string_view text = Trim(line);
        if (text == ".") {
            // The lines of a paragraph were joined with spaces, and Tidy removes the leading one.
            paragraphs.push_back(Tidy(current));
            current.clear();
        } else {
            current += " ";
            current += text;
        }
    }
    // The last paragraph has no "." after it.
    if (!current.empty()) paragraphs.push_back(Tidy(current));

    std::string copyright, rest;
    for (const auto& p : paragraphs) {
        // Sentences in the Debian file are separated by two spaces; Tidy made them one.
        if (p.starts_with("WordNet 3.0 Copyright"))
            copyright = p;
        else if (p.starts_with("Permission") || p.starts_with("THIS SOFTWARE") ||
                 p.starts_with("The name of"))
            rest += "\n\n" + p;
    }
    // Both halves are required; a partial licence is replaced by the complete fallback.
    if (copyright.empty() || rest.empty()) {
        engine::Log::Warning(kTag, "no WordNet licence in " + copyrightPath + "; using the known text");
        return std::string(kLicenceFallback);
    }
    return copyright + rest;
}

// False means that a source could not be loaded or the database not written. Each candidate word
// ends up in exactly one of Blocked, NotWords, Numerals, Symbols, Undefined or the finished rows,
// so these add up to Candidates.
bool BuildDictionary(const BuildOptions& options, BuildStats& stats) {
    stats = {};
    WordNet wordnet;
    Blocklist blocklist;
    ExtraDefinitions extra;
    SenseRules rules;
    // Blocklist and extra definitions fail on a single malformed line as well, which stops the
    // build before anything is written. The rules are optional and an empty path leaves them out.
    if (!wordnet.Load(options.WordNetFolder) || !blocklist.Load(options.BlocklistPath) ||
        !extra.Load(options.ExtraPath) || (!options.RulesPath.empty() && !rules.Load(options.RulesPath)))
        return false;

    std::ifstream in(options.WordsPath, std::ios::binary);
    if (!in) {
        engine::Log::Error(kTag, "cannot open " + options.WordsPath);
        return false;
    }
    // The set removes duplicates, which the primary key of the table would refuse.
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view word = Trim(line);
        if (IsCandidateWord(word)) words.emplace(word);
    }
    stats.Candidates = words.size();

    // Must come after the loading above, because the constructor already reads WordNet and the
    // blocklist.
    DictBuilder builder(wordnet, blocklist, extra, rules);
    // Themes are optional too, and their scores must be in place before the first call to Senses.
    if (!options.ThemesPath.empty()) {
        std::vector<std::vector<std::string>> themes;
        if (!LoadThemeWords(options.ThemesPath, themes)) return false;
        builder.SetThemes(themes);
    }
    std::vector<DictEntry> entries;
    for (const auto& word : words) {
        // Asked first, so an extra definition cannot bring back a blocked word.
        if (blocklist.Blocks(wordnet, word)) {
            ++stats.Blocked;
            continue;
        }
        // Our own definitions vouch for a word (function words are no numerals or symbols).
        if (!extra.Find(word)) {
            if (rules.NotWord(word)) {
                ++stats.NotWords;
                continue;
            }
            if (IsRomanNumeral(word)) {
                ++stats.Numerals;
                continue;
            }
            if (IsSymbol(word)) {
                ++stats.Symbols;
                continue;
            }
        }
        const auto senses = builder.Senses(word);
        // Reached when WordNet does not know the word or the filters removed all its senses.
        if (senses.empty()) {
            ++stats.Undefined;
            continue;
        }
        if (extra.Find(word)) {
            ++stats.OwnWords;
        } else {
            ++stats.WordNetWords;
            // These are also counted in WordNetWords; they have no entry of their own and live on
            // their lemma's senses.
            if (!wordnet.IsLemma(word)) ++stats.InflectedWords;
        }
        stats.Senses += senses.size();
        entries.push_back({Upper(word), JoinSenses(senses)});
    }
    stats.Rows = entries.size();
    // Read after the loop because the counters grow while Senses runs.
    stats.Dropped = builder.Dropped();

    // The counts are copied into text here, after the loop has finished them.
    std::vector<std::pair<std::string, std::string>> meta = {
        {"source", "WordNet 3.0 (Princeton University); word list: wamerican"},
        {"credit", "Definitions from WordNet 3.0, Princeton University"},
        {"licence", WordNetLicence(options.LicencePath)},
        {"word_count", std::to_string(stats.Rows)},
        {"definition_count", std::to_string(stats.Senses)},
        {"wordnet_word_count", std::to_string(stats.WordNetWords)},
        {"own_word_count", std::to_string(stats.OwnWords)},
    };
    return WriteDictionaryDatabase(options.OutputPath, std::move(entries), std::move(meta));
}

}  // namespace ws
