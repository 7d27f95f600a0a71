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
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ';' || out.back() == ',' || out.back() == ':' || out.back() == ' '))
        out.pop_back();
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

bool IsLetter(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsAnyLetter(char c) {
    return IsLetter(c) || (c >= 'A' && c <= 'Z');
}

// Whole-word, case-sensitive: glosses write proper names capitalised ("Homo", "Lesbos").
bool HasWord(std::string_view text, std::string_view word) {
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !IsAnyLetter(text[at - 1]);
        const size_t end = at + word.size();
        if (startOk && (end == text.size() || !IsAnyLetter(text[end]))) return true;
    }
    return false;
}

bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::Error(kTag, std::string("SQLite: ") + (error ? error : "unknown error") + " in " + sql);
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool InsertRows(sqlite3* db, const char* sql, const std::vector<std::pair<std::string, std::string>>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        engine::Log::Error(kTag, std::string("SQLite: ") + sqlite3_errmsg(db));
        return false;
    }
    bool ok = true;
    for (const auto& [a, b] : rows) {
        sqlite3_bind_text(stmt, 1, a.data(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, b.data(), int(b.size()), SQLITE_STATIC);
        if (sqlite3_step(stmt) != SQLITE_DONE) {
            engine::Log::Error(kTag, "SQLite: " + std::string(sqlite3_errmsg(db)) + " inserting " + a);
            ok = false;
            break;
        }
        sqlite3_reset(stmt);
    }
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

bool IsCandidateWord(std::string_view word) {
    if (word.size() < 2 || word.size() > 15) return false;
    return std::all_of(word.begin(), word.end(), IsLetter);
}

std::string CleanGloss(std::string_view gloss) {
    // Split at top-level ";" (a quoted example may itself hold one) and drop the examples.
    std::vector<std::string_view> parts;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i <= gloss.size(); ++i) {
        if (i == gloss.size() || (gloss[i] == ';' && !quoted)) {
            parts.push_back(Trim(gloss.substr(start, i - start)));
            start = i + 1;
        } else if (gloss[i] == '"') {
            quoted = !quoted;
        }
    }
    std::string out;
    for (std::string_view part : parts) {
        if (part.empty() || part.front() == '"') continue;
        if (!out.empty()) out += "; ";
        out += part;
    }
    return Tidy(out);
}

bool IsFlaggedGloss(std::string_view gloss) {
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

std::string JoinSenses(const std::vector<std::string>& senses) {
    std::string out;
    for (size_t i = 0; i < senses.size(); ++i) {
        if (i) out += kSenseSeparator;
        out += senses[i];
    }
    return out;
}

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

bool ExtraDefinitions::AddLine(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() == '#') return true;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string word = Lower(Trim(line.substr(0, colon)));
    if (!IsCandidateWord(word)) return false;
    std::vector<std::string> senses;
    std::string_view rest = line.substr(colon + 1);
    while (true) {
        const size_t sep = rest.find(kSenseSeparator);
        std::string sense = Tidy(rest.substr(0, sep));
        if (!sense.empty()) senses.push_back(std::move(sense));
        if (sep == std::string_view::npos) break;
        rest.remove_prefix(sep + kSenseSeparator.size());
    }
    if (senses.empty()) return false;
    auto& target = m_Senses[Upper(word)];
    target.insert(target.end(), senses.begin(), senses.end());
    return true;
}

const std::vector<std::string>* ExtraDefinitions::Find(std::string_view word) const {
    const auto it = m_Senses.find(Upper(word));
    return it == m_Senses.end() ? nullptr : &it->second;
}

DictBuilder::DictBuilder(const WordNet& wordnet, const Blocklist& blocklist, const ExtraDefinitions& extra)
    : m_WordNet(wordnet), m_Blocklist(blocklist), m_Extra(extra) {
    for (const auto& upper : blocklist.Words()) {
        // A blocked word may still be used inside another word's definition when it, or the
        // lemma it inflects ("sexes"), has a respectable sense.
        const std::string word = Lower(upper);
        std::vector<std::pair<WordPos, std::string>> lemmas;
        for (WordPos pos : kAllPos) lemmas.emplace_back(pos, word);
        for (const auto& inf : wordnet.FindLemmas(word)) lemmas.emplace_back(inf.Pos, inf.Lemma);
        bool respectable = false;
        for (const auto& [pos, lemma] : lemmas)
            for (const auto& gloss : wordnet.Glosses(pos, lemma))
                respectable = respectable || !IsFlaggedGloss(gloss);
        if (!respectable) m_Unspeakable.push_back(word);
    }
}

bool DictBuilder::MentionsUnspeakable(std::string_view sense) const {
    return std::any_of(m_Unspeakable.begin(), m_Unspeakable.end(),
                       [&](const std::string& w) { return HasWord(sense, w); });
}

std::vector<std::string> DictBuilder::LemmaSenses(WordPos pos, std::string_view lemma) const {
    std::vector<std::string> out;
    for (const auto& gloss : m_WordNet.Glosses(pos, lemma)) {
        if (IsFlaggedGloss(gloss)) continue;
        std::string sense = CleanGloss(gloss);
        if (sense.empty() || MentionsUnspeakable(sense)) continue;
        out.push_back("(" + std::string(PosLead(pos)) + ") " + sense);
    }
    return out;
}

std::vector<std::string> DictBuilder::Senses(std::string_view input) const {
    const std::string word = Lower(input);
    std::vector<std::string> out;
    std::set<std::string> seen;
    auto add = [&](std::string sense) {
        if (out.size() < kMaxSenses && seen.insert(sense).second) out.push_back(std::move(sense));
    };
    if (const auto* own = m_Extra.Find(word))
        for (const auto& s : *own) add(s);

    // Parts of speech by how often the corpus uses them; stable, so ties keep n, v, adj, adv.
    auto byFrequency = [&](std::vector<std::pair<WordPos, std::string>> groups) {
        std::stable_sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
            return m_WordNet.TagCount(a.first, a.second) > m_WordNet.TagCount(b.first, b.second);
        });
        return groups;
    };

    auto inflections = m_WordNet.FindLemmas(word);
    std::erase_if(inflections, [&](const Inflection& i) { return m_Blocklist.Contains(i.Lemma); });
    std::stable_sort(inflections.begin(), inflections.end(), [&](const Inflection& a, const Inflection& b) {
        return m_WordNet.TagCount(a.Pos, a.Lemma) > m_WordNet.TagCount(b.Pos, b.Lemma);
    });

    std::vector<std::pair<WordPos, std::string>> own;
    for (WordPos pos : kAllPos)
        if (m_WordNet.IsLemma(pos, word)) own.emplace_back(pos, word);

    if (!own.empty()) {
        // A word with senses of its own mentions what it also inflects at the end: "saw" is
        // a tool first, and the past tense of "see" too.
        std::vector<std::string> notes;
        for (const auto& inf : inflections) notes.push_back(InflectionNote(inf));
        std::vector<std::string> senses;
        for (const auto& [pos, lemma] : byFrequency(own))
            for (auto& s : LemmaSenses(pos, lemma)) senses.push_back(std::move(s));
        const size_t room = kMaxSenses - std::min(notes.size(), size_t(2));
        for (auto& s : senses)
            if (out.size() < room) add(std::move(s));
        if (!senses.empty() || !out.empty())
            for (auto& n : notes) add(std::move(n));
        return out;
    }

    for (const auto& inf : inflections) {
        auto senses = LemmaSenses(inf.Pos, inf.Lemma);
        if (senses.empty()) continue;
        add(InflectionNote(inf));
        for (auto& s : senses) add(std::move(s));
    }
    return out;
}

bool WriteDictionaryDatabase(const std::string& path, std::vector<DictEntry> entries,
                             std::vector<std::pair<std::string, std::string>> meta) {
    std::sort(entries.begin(), entries.end(),
              [](const DictEntry& a, const DictEntry& b) { return a.Word < b.Word; });
    std::sort(meta.begin(), meta.end());
    const std::string temp = path + ".tmp";
    std::error_code ec;
    std::filesystem::remove(temp, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine::Log::Error(kTag,
                           "cannot create " + temp + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return false;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(entries.size());
    for (auto& e : entries) rows.emplace_back(std::move(e.Word), std::move(e.Definition));
    const bool ok = Exec(db, "PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;") &&
                    Exec(db,
                         "CREATE TABLE dict_extra(word TEXT PRIMARY KEY, definition TEXT);"
                         "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT);") &&
                    Exec(db, "BEGIN;") && InsertRows(db, "INSERT INTO dict_extra VALUES(?1, ?2);", rows) &&
                    InsertRows(db, "INSERT INTO meta VALUES(?1, ?2);", meta) && Exec(db, "COMMIT;") &&
                    Exec(db, "VACUUM;");
    if (sqlite3_close(db) != SQLITE_OK || !ok) {
        if (ok) engine::Log::Error(kTag, "cannot close " + temp);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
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
            paragraphs.push_back(Tidy(current));
            current.clear();
        } else {
            current += " ";
            current += text;
        }
    }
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
    if (copyright.empty() || rest.empty()) {
        engine::Log::Warning(kTag, "no WordNet licence in " + copyrightPath + "; using the known text");
        return std::string(kLicenceFallback);
    }
    return copyright + rest;
}

bool BuildDictionary(const BuildOptions& options, BuildStats& stats) {
    stats = {};
    WordNet wordnet;
    Blocklist blocklist;
    ExtraDefinitions extra;
    if (!wordnet.Load(options.WordNetFolder) || !blocklist.Load(options.BlocklistPath) ||
        !extra.Load(options.ExtraPath))
        return false;

    std::ifstream in(options.WordsPath, std::ios::binary);
    if (!in) {
        engine::Log::Error(kTag, "cannot open " + options.WordsPath);
        return false;
    }
    std::set<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view word = Trim(line);
        if (IsCandidateWord(word)) words.emplace(word);
    }
    stats.Candidates = words.size();

    const DictBuilder builder(wordnet, blocklist, extra);
    std::vector<DictEntry> entries;
    for (const auto& word : words) {
        if (blocklist.Blocks(wordnet, word)) {
            ++stats.Blocked;
            continue;
        }
        const auto senses = builder.Senses(word);
        if (senses.empty()) {
            ++stats.Undefined;
            continue;
        }
        if (extra.Find(word)) {
            ++stats.OwnWords;
        } else {
            ++stats.WordNetWords;
            if (!wordnet.IsLemma(word)) ++stats.InflectedWords;
        }
        stats.Senses += senses.size();
        entries.push_back({Upper(word), JoinSenses(senses)});
    }
    stats.Rows = entries.size();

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
