#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "dictbuild/DictBuilder.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using namespace ws;

namespace {

// A tiny WordNet: offsets are arbitrary, and the index lists "cat" with the feline sense
// first although its data line comes second, so order must come from the index.
const std::map<std::string, std::vector<std::string>> kWordNetFiles = {
    {"data.noun",
     {"  1 This software and database is being provided to you, the LICENSEE, by Princeton",
      "00000010 05 n 01 cat 0 000 | a whip with nine knotted cords; \"British sailors feared the cat\"",
      "00000011 05 n 02 cat 0 true_cat 0 000 | feline mammal usually having thick soft fur; \"the cat "
      "purred\"; ",
      "00000012 05 n 01 run 0 000 | a score in baseball made by a runner touching all four bases",
      "00000013 18 n 01 coon 0 000 | (ethnic slur) extremely offensive name for a Black person",
      "00000014 05 n 01 paddy 0 000 | an irrigated or flooded field where rice is grown",
      "00000015 18 n 01 paddy 0 000 | (ethnic slur) offensive term for a person of Irish descent",
      "00000016 27 n 02 helium 0 He 0 000 | a very light colorless element",
      "00000017 05 n 01 feed 0 000 | food for domestic livestock",
      "00000018 05 n 01 brick 0 000 | rectangular block of clay baked in a kiln"}},
    {"index.noun",
     {"cat n 2 0 2 1 00000011 00000010", "run n 1 0 1 0 00000012", "coon n 1 0 1 0 00000013",
      "paddy n 2 0 2 0 00000015 00000014", "helium n 1 0 1 0 00000016", "he n 1 0 1 0 00000016",
      "feed n 1 0 1 0 00000017", "brick n 1 0 1 0 00000018"}},
    {"noun.exc", {"geese goose"}},
    {"data.verb",
     {"00000020 38 v 01 run 0 000 | move fast by using one's feet; \"Don't run--you'll be out of breath\"",
      "00000021 40 v 01 fee 0 000 | give a tip or fee to someone",
      "00000022 30 v 01 spice 0 000 | add herbs or spices to",
      "00000023 38 v 01 stop 0 000 | come to a halt;"}},
    {"index.verb",
     {"run v 1 0 1 1 00000020", "fee v 1 0 1 0 00000021", "spice v 1 0 1 0 00000022",
      "stop v 1 0 1 0 00000023"}},
    {"verb.exc", {"ran run", "running run"}},
    {"data.adj", {"00000030 00 a 01 big 0 000 | above average in size or number or quantity;"}},
    {"index.adj", {"big a 1 0 1 0 00000030"}},
    {"adj.exc", {"bigger big"}},
    {"data.adv", {}},
    {"index.adv", {}},
    {"adv.exc", {}},
    // The verb "run" is tagged far more often than the noun.
    {"cntlist.rev", {"run%2:38:00:: 1 50", "run%1:04:00:: 1 3", "cat%1:05:00:: 1 18"}},
};

const char* const kBlocklist =
    "# rules go here\n"
    "\n"
    "COON\n"
    "SPIC\n";

const char* const kExtra =
    "# function words\n"
    "HE: (pron.) The male person already mentioned\n"
    "THE: (det.) Used before a noun that is already known ### (det.) Used to name a whole kind;\n";

WordPos PosOfFile(const std::string& name) {
    if (name.find("noun") != std::string::npos) return WordPos::Noun;
    if (name.find("verb") != std::string::npos) return WordPos::Verb;
    if (name.find("adj") != std::string::npos) return WordPos::Adj;
    return WordPos::Adv;
}

class DictFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Log::SetQuiet(true); }
    void SetUp() override {
        for (const auto& [file, lines] : kWordNetFiles) {
            const WordPos pos = PosOfFile(file);
            for (const auto& line : lines) {
                if (file.starts_with("data."))
                    m_WordNet.AddDataLine(pos, line);
                else if (file.starts_with("index."))
                    m_WordNet.AddIndexLine(pos, line);
                else if (file.ends_with(".exc"))
                    m_WordNet.AddExceptionLine(pos, line);
                else
                    m_WordNet.AddCountLine(line);
            }
        }
        std::istringstream blocked(kBlocklist), extra(kExtra);
        for (std::string line; std::getline(blocked, line);) ASSERT_TRUE(m_Blocklist.AddLine(line)) << line;
        for (std::string line; std::getline(extra, line);) ASSERT_TRUE(m_Extra.AddLine(line)) << line;
    }

    WordNet m_WordNet;
    Blocklist m_Blocklist;
    ExtraDefinitions m_Extra;
};

fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("ws_dictbuild_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Db {
    explicit Db(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &Handle, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Db() { sqlite3_close(Handle); }
    // The first column of the first row as text; "<none>" without a row.
    std::string One(const std::string& sql, const std::string& arg = "") const {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(Handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
        if (!arg.empty()) sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* Handle = nullptr;
};

}  // namespace

TEST_F(DictFixture, FindsLemmasOfInflectedForms) {
    struct Case {
        const char* Word;
        WordPos Pos;
        const char* Lemma;
        InflectionKind Kind;
        const char* Note;
    };
    const Case cases[] = {
        {"cats", WordPos::Noun, "cat", InflectionKind::Plural, "Plural of cat"},
        {"ran", WordPos::Verb, "run", InflectionKind::PastTense, "Past tense of run"},
        {"running", WordPos::Verb, "run", InflectionKind::PresentParticiple, "Present participle of run"},
        {"bigger", WordPos::Adj, "big", InflectionKind::Comparative, "Comparative of big"},
        {"biggest", WordPos::Adj, "big", InflectionKind::Superlative, "Superlative of big"},  // doubled g
        {"stopped", WordPos::Verb, "stop", InflectionKind::PastTense, "Past tense of stop"},  // doubled p
        {"runs", WordPos::Noun, "run", InflectionKind::Plural, "Plural of run"},
        {"spiced", WordPos::Verb, "spice", InflectionKind::PastTense, "Past tense of spice"},
        {"bricked", WordPos::Noun, "brick", InflectionKind::PastTense,
         "Past tense of brick"},  // noun as verb
    };
    for (const Case& c : cases) {
        const auto lemmas = m_WordNet.FindLemmas(c.Word);
        ASSERT_FALSE(lemmas.empty()) << c.Word;
        EXPECT_EQ(lemmas[0], (Inflection{c.Pos, c.Lemma, c.Kind})) << c.Word;
        EXPECT_EQ(InflectionNote(lemmas[0]), c.Note) << c.Word;
    }
    // "runs" is a verb form too.
    const auto runs = m_WordNet.FindLemmas("runs");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(InflectionNote(runs[1]), "Third person singular of run");
    // A word with senses of its own is not split by the suffix rules ("feed" is not "fee" + "d"),
    // and nothing comes of a stem that is no word.
    EXPECT_TRUE(m_WordNet.FindLemmas("feed").empty());
    EXPECT_TRUE(m_WordNet.FindLemmas("dogs").empty());
}

TEST_F(DictFixture, BlocksListedWordsAndTheirInflections) {
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "COON"));
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "coons"));    // plural of a blocked word
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "SPICS"));    // the lemma need not be in WordNet
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "SPICED"));  // from "spice", an innocent lemma
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "CATS"));
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "PADDY"));

    Blocklist list;
    for (const char* bad : {"coon", "CO ON", "CAFÉ", "TWO WORDS"}) EXPECT_FALSE(list.AddLine(bad)) << bad;
    EXPECT_TRUE(list.AddLine("  # a comment"));
    EXPECT_TRUE(list.AddLine("WORD\r"));
    EXPECT_TRUE(list.Contains("word"));
    EXPECT_EQ(list.Size(), 1u);

    const fs::path dir = TempDir("blocklist");
    WriteFile(dir / "bad.txt", "GOOD\nbad\n");
    EXPECT_FALSE(list.Load((dir / "bad.txt").string()));
    EXPECT_FALSE(list.Load((dir / "missing.txt").string()));
    fs::remove_all(dir);
}

TEST(CleanGloss, TidiesGlosses) {
    const std::pair<const char*, const char*> cases[] = {
        {"feline mammal; \"the cat purred\"; \"a fat cat\"", "Feline mammal"},
        {"come to a halt;", "Come to a halt"},
        {"  flee;  take to one's heels ;\"he ran; then he hid\" ", "Flee; take to one's heels"},
        {"(military) an offensive against an enemy", "(military) An offensive against an enemy"},
        {"one; two", "One; two"},
        {"\"only an example\"", ""},
        {"", ""},
    };
    for (const auto& [gloss, sense] : cases) EXPECT_EQ(CleanGloss(gloss), sense) << gloss;
}

TEST(IsCandidateWord, KeepsPlainLowerCaseWordsOfTwoToFifteenLetters) {
    for (const char* w : {"at", "cat", "abcdefghijklmno"}) EXPECT_TRUE(IsCandidateWord(w)) << w;
    for (const char* w : {"a", "abcdefghijklmnop", "Paris", "don't", "caf\xc3\xa9", "co-op", ""})
        EXPECT_FALSE(IsCandidateWord(w)) << w;
}

TEST_F(DictFixture, LaysOutDefinitions) {
    const DictBuilder builder(m_WordNet, m_Blocklist, m_Extra);
    // Index order (most common first), examples removed, senses joined by "###".
    EXPECT_EQ(builder.Definition("CAT"),
              "(n.) Feline mammal usually having thick soft fur###"
              "(n.) A whip with nine knotted cords");
    EXPECT_EQ(builder.Definition("cats"),
              "Plural of cat###(n.) Feline mammal usually having thick soft fur###"
              "(n.) A whip with nine knotted cords");
    EXPECT_EQ(builder.Definition("ran"), "Past tense of run###(v.) Move fast by using one's feet");
    // The verb is the more frequent part of speech of "run", so it comes first.
    EXPECT_EQ(builder.Definition("run"),
              "(v.) Move fast by using one's feet###"
              "(n.) A score in baseball made by a runner touching all four bases");
    // A word with senses of its own ends with what it inflects.
    EXPECT_EQ(builder.Definition("bigger"),
              "Comparative of big###(adj.) Above average in size or number or quantity");
    // Slur senses are never shown; a word with nothing else is left undefined.
    EXPECT_EQ(builder.Definition("paddy"), "(n.) An irrigated or flooded field where rice is grown");
    EXPECT_EQ(builder.Definition("coon"), "");
    // Our own senses come first; the capitalised symbol "He" is not the word "he".
    EXPECT_EQ(builder.Definition("he"), "(pron.) The male person already mentioned");
    EXPECT_EQ(builder.Definition("the"),
              "(det.) Used before a noun that is already known###"
              "(det.) Used to name a whole kind");
    EXPECT_EQ(builder.Definition("zzz"), "");

    EXPECT_FALSE(m_Extra.AddLine("no colon here"));
    EXPECT_FALSE(m_Extra.AddLine("X: one letter"));
    EXPECT_FALSE(m_Extra.AddLine("EMPTY: ### "));
}

TEST_F(DictFixture, CapsVeryLongDefinitions) {
    for (int i = 0; i < 20; ++i) {
        const std::string offset = std::to_string(90000000 + i);
        ASSERT_TRUE(
            m_WordNet.AddDataLine(WordPos::Noun, offset + " 05 n 01 set 0 000 | sense " + std::to_string(i)));
    }
    std::string index = "set n 20 0 20 0";
    for (int i = 0; i < 20; ++i) index += " " + std::to_string(90000000 + i);
    ASSERT_TRUE(m_WordNet.AddIndexLine(WordPos::Noun, index));
    const DictBuilder builder(m_WordNet, m_Blocklist, m_Extra);
    const auto senses = builder.Senses("set");
    ASSERT_EQ(senses.size(), DictBuilder::kMaxSenses);
    EXPECT_EQ(senses.front(), "(n.) Sense 0");
}

TEST(WordNetLicence, ReadsTheNoticeFromTheCopyrightFile) {
    const fs::path dir = TempDir("licence");
    WriteFile(dir / "copyright",
              "Files: *\nLicense: WordNet3.0\n This software is provided.\n .\n"
              " Permission to use, copy, modify and distribute this software is\n hereby granted.\n .\n"
              " WordNet 3.0 Copyright 2006 by Princeton University.  All rights reserved.\n .\n"
              " THIS SOFTWARE AND DATABASE IS PROVIDED \"AS IS\".\n\nFiles: debian/*\nLicense: GPL-2+\n");
    EXPECT_EQ(WordNetLicence((dir / "copyright").string()),
              "WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved.\n\n"
              "Permission to use, copy, modify and distribute this software is hereby granted.\n\n"
              "THIS SOFTWARE AND DATABASE IS PROVIDED \"AS IS\".");
    const std::string fallback = WordNetLicence((dir / "missing").string());
    EXPECT_TRUE(
        fallback.starts_with("WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved."));
    EXPECT_NE(fallback.find("Permission to use"), std::string::npos);
    EXPECT_NE(fallback.find("AS IS"), std::string::npos);
    fs::remove_all(dir);
}

// The whole tool on fixture files: the same input twice gives byte-identical files.
TEST(BuildDictionary, IsReproducibleAndFiltersWords) {
    engine::Log::SetQuiet(true);
    const fs::path dir = TempDir("build");
    fs::create_directories(dir / "wordnet");
    for (const auto& [file, lines] : kWordNetFiles) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        WriteFile(dir / "wordnet" / file, text);
    }
    WriteFile(dir / "words",
              "cat\ncats\nCat\nParis\ncat's\nran\ncoon\ncoons\npaddy\nhe\nthe\nzzzz\nspiced\na\n");
    WriteFile(dir / "blocklist.txt", kBlocklist);
    WriteFile(dir / "extra.txt", kExtra);
    BuildOptions options{(dir / "words").string(),         (dir / "wordnet").string(),
                         (dir / "blocklist.txt").string(), (dir / "extra.txt").string(),
                         (dir / "nolicence").string(),     (dir / "one.db").string()};
    BuildStats stats;
    ASSERT_TRUE(BuildDictionary(options, stats));
    options.OutputPath = (dir / "two.db").string();
    ASSERT_TRUE(BuildDictionary(options, stats));
    EXPECT_EQ(ReadFile(dir / "one.db"), ReadFile(dir / "two.db"));
    EXPECT_FALSE(fs::exists(dir / "one.db.tmp"));

    EXPECT_EQ(stats.Candidates, 10u);  // cat cats ran coon coons paddy he the zzzz spiced
    EXPECT_EQ(stats.Blocked, 2u);
    EXPECT_EQ(stats.Undefined, 1u);  // zzzz
    EXPECT_EQ(stats.OwnWords, 2u);
    EXPECT_EQ(stats.Rows, 7u);
    EXPECT_EQ(stats.InflectedWords, 3u);  // cats ran spiced

    const Db db((dir / "one.db").string());
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra"), "7");
    EXPECT_EQ(db.One("SELECT group_concat(word, ',') FROM (SELECT word FROM dict_extra ORDER BY rowid)"),
              "CAT,CATS,HE,PADDY,RAN,SPICED,THE");
    EXPECT_EQ(db.One("SELECT definition FROM dict_extra WHERE word = ?1", "RAN"),
              "Past tense of run###(v.) Move fast by using one's feet");
    EXPECT_EQ(db.One("SELECT value FROM meta WHERE key = 'word_count'"), "7");
    EXPECT_EQ(db.One("SELECT value FROM meta WHERE key = 'credit'"),
              "Definitions from WordNet 3.0, Princeton University");
    EXPECT_EQ(db.One("PRAGMA page_size"), "4096");

    // A missing input fails cleanly and leaves no file behind.
    options.WordsPath = (dir / "nowords").string();
    options.OutputPath = (dir / "three.db").string();
    EXPECT_FALSE(BuildDictionary(options, stats));
    EXPECT_FALSE(fs::exists(dir / "three.db"));
    fs::remove_all(dir);
}

// The database the build packaged, when this build made one.
TEST(PackagedDictionary, HoldsCommonWordsAndNoBlockedOnes) {
    const fs::path path = fs::path(WS_ASSETS_DIR) / "db" / "config.db";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " in this build";
    const Db db(path.string());
    for (const char* word : {"CAT", "CATS", "DOG", "HOUSE", "WATER", "HAPPY", "RAN", "RUNNING", "BIGGER",
                             "THE", "AND", "OF", "SHE", "THEIR", "WORD", "PUZZLE"})
        EXPECT_NE(db.One("SELECT definition FROM dict_extra WHERE word = ?1", word), "<none>") << word;
    EXPECT_TRUE(
        db.One("SELECT definition FROM dict_extra WHERE word = 'CATS'").starts_with("Plural of cat###"));

    Blocklist blocklist;
    ASSERT_TRUE(blocklist.Load(std::string(WS_SOURCE_DIR) + "/assets-src/dict/blocklist.txt"));
    EXPECT_GT(blocklist.Size(), 300u);
    for (const auto& word : blocklist.Words())
        EXPECT_EQ(db.One("SELECT word FROM dict_extra WHERE word = ?1", word), "<none>") << word;
    for (const char* word : {"COONS", "CUNTS", "NIGGERS", "FUCKING"})
        EXPECT_EQ(db.One("SELECT word FROM dict_extra WHERE word = ?1", word), "<none>") << word;

    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra WHERE definition IS NULL OR definition = '' "
                     "OR definition LIKE '%######%' OR definition LIKE '###%' OR definition LIKE '%###'"),
              "0");
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra WHERE length(word) NOT BETWEEN 2 AND 15 "
                     "OR word GLOB '*[^A-Z]*'"),
              "0");
    EXPECT_GT(std::stoi(db.One("SELECT count(*) FROM dict_extra")), 55000);
    for (const char* key : {"source", "credit", "licence", "word_count", "definition_count"})
        EXPECT_NE(db.One("SELECT value FROM meta WHERE key = ?1", key), "<none>") << key;
    EXPECT_EQ(db.One("SELECT value FROM meta WHERE key = 'word_count'"),
              db.One("SELECT count(*) FROM dict_extra"));
    EXPECT_NE(db.One("SELECT value FROM meta WHERE key = 'licence'")
                  .find("WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved."),
              std::string::npos);
}
