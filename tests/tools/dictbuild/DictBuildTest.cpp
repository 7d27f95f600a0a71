/*
 * Checks the dictionary builder at three levels: single text helpers and parsers, definitions laid
 * out from small in-memory WordNet data, and whole databases read back through SQLite. Two
 * fixtures feed WordNet-format lines into the same four sources (words, blocklist, own
 * definitions, sense rules), and a DictBuilder made over them yields the text under test. The
 * build test writes the same lines to disk and runs the tool on them. The PackagedDictionary tests
 * read the database under WS_ASSETS_DIR and skip themselves when it does not exist. Throughout, a
 * definition is one string whose senses are joined by "###".
 */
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

// Shared by DictFixture, line by line, and by the build test as a file. The comment and the blank
// line are here because AddLine has to accept both. The last entry has no WordNet line in the data
// above, which shows that a listed word is blocked without one.
const char* const kBlocklist =
    "# rules go here\n"
    "\n"
    "COON\n"
    "SPIC\n";

// Same line format as the extra definitions file: WORD, a colon, then senses parted by "###". The
// spaces around the separator and the closing semicolon are there to be trimmed;
// LaysOutDefinitions expects neither in the result.
const char* const kExtra =
    "# function words\n"
    "HE: (pron.) The male person already mentioned\n"
    "THE: (det.) Used before a noun that is already known ### (det.) Used to name a whole kind;\n";

// Picks the part of speech by a piece of the file name, so "data.noun", "index.noun" and
// "noun.exc" all give Noun. Anything unmatched falls through to Adv, including "cntlist.rev"; that
// does no harm, as count lines are added without a part of speech.
WordPos PosOfFile(const std::string& name) {
    if (name.find("noun") != std::string::npos) return WordPos::Noun;
    if (name.find("verb") != std::string::npos) return WordPos::Verb;
    if (name.find("adj") != std::string::npos) return WordPos::Adj;
    return WordPos::Adv;
}

// Googletest makes a new object for each test, so lines a test adds to these members do not reach
// the next one. m_Rules stays empty here: the order of senses in these tests comes from WordNet
// data and the extra definitions alone.
class DictFixture : public ::testing::Test {
protected:
    // Once for the suite is enough, as the setting belongs to the log and not to the fixture
    // object.
    static void SetUpTestSuite() { engine::Log::SetQuiet(true); }
    void SetUp() override {
        // The map hands out its files in key order: adj.exc, adv.exc, cntlist.rev, the data files,
        // the index files, then noun.exc and verb.exc. Count lines thus arrive before the senses
        // they count, and the expected orders must hold all the same.
        for (const auto& [file, lines] : kWordNetFiles) {
            const WordPos pos = PosOfFile(file);
            for (const auto& line : lines) {
                // Results are not asserted here: data.noun opens with an indented licence line
                // that holds no sense. FamilyFixture has no such line and does assert its data and
                // index lines.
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
        // Both texts go in through AddLine, so no file is needed. A failed ASSERT in SetUp makes
        // googletest skip the test body, so no test runs on half-loaded lists.
        std::istringstream blocked(kBlocklist), extra(kExtra);
        for (std::string line; std::getline(blocked, line);) ASSERT_TRUE(m_Blocklist.AddLine(line)) << line;
        for (std::string line; std::getline(extra, line);) ASSERT_TRUE(m_Extra.AddLine(line)) << line;
    }

    WordNet m_WordNet;
    Blocklist m_Blocklist;
    ExtraDefinitions m_Extra;
    SenseRules m_Rules;
};

// Gives an empty directory of its own to each name and process, so test programs running side by
// side do not share files. Names must differ between tests, because an existing directory of the
// same name is wiped. The caller removes it at the end.
fs::path TempDir(const std::string& name) {
    const fs::path dir =
        fs::temp_directory_path() / ("ws_dictbuild_" + name + "_" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left; otherwise old files could
    // satisfy the checks for what exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The stream is a temporary, so it is flushed and closed when the statement ends and the file can
// be read by the next one. Binary mode keeps "\n" and "\r" as given.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binary mode matters for comparing databases byte by byte. A file that cannot be opened reads as
// empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A read-only connection that owns its handle and closes it on destruction, so it is handed on by
// reference. One() turns each outcome into text, which lets the tests compare everything, numbers
// included, as strings.
struct Db {
    explicit Db(const std::string& path) {
        // Read-only mode also means that a wrong path does not create an empty database. A failed
        // open is not reported here; it shows up as "<error>" from the first query.
        sqlite3_open_v2(path.c_str(), &Handle, SQLITE_OPEN_READONLY, nullptr);
    }
    // SQLite refuses to close a connection that still has open statements, which is why One()
    // finalizes its statement before it returns. Closing a null handle does nothing.
    ~Db() { sqlite3_close(Handle); }
    // The first column of the first row as text; "<none>" without a row.
    std::string One(const std::string& sql, const std::string& arg = "") const {
        // Stays null when the SQL does not compile, so the early return has nothing to finalize.
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(Handle, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "<error>";
        // An empty arg means that the query has no parameter, so an empty string cannot be looked
        // up this way. The value is bound as text, and SQLITE_TRANSIENT has SQLite take its own
        // copy.
        if (!arg.empty()) sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "<none>";
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and dies with it, so it is copied into out before
            // the finalize below. An SQL NULL becomes "<null>", which keeps it apart from an empty
            // string.
            out = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* Handle = nullptr;
};

}  // namespace

// Covers both ways to a lemma: irregular forms listed in the exception files ("ran", "running",
// "bigger") and suffix rules for the rest. A suffix rule has to undo spelling changes too:
// "biggest" loses "est" and a doubled g, "stopped" loses "ed" and a doubled p, while "spiced"
// keeps the e of its stem.
TEST_F(DictFixture, FindsLemmasOfInflectedForms) {
    struct Case {
        const char* Word;
        WordPos Pos;
        const char* Lemma;
        InflectionKind Kind;
        const char* Note;
    };
    // Only the first lemma is compared. "bricked" carries a verb's inflection with Pos Noun,
    // because this data knows "brick" as a noun only.
    const Case cases[] = {
        {"cats", WordPos::Noun, "cat", InflectionKind::Plural, "Plural of cat"},
        {"ran", WordPos::Verb, "run", InflectionKind::PastTense, "Past tense of run"},
        {"running", WordPos::Verb, "run", InflectionKind::PresentParticiple, "Present participle of run"},
        {"bigger", WordPos::Adj, "big", InflectionKind::Comparative, "Comparative of big"},
        {"biggest", WordPos::Adj, "big", InflectionKind::Superlative, "Superlative of big"},  // doubled g
        {"stopped", WordPos::Verb, "stop", InflectionKind::PastTenseAndParticiple,
         "Past tense and past participle of stop"},  // doubled p
        {"runs", WordPos::Noun, "run", InflectionKind::Plural, "Plural of run"},
        {"spiced", WordPos::Verb, "spice", InflectionKind::PastTenseAndParticiple,
         "Past tense and past participle of spice"},
        {"bricked", WordPos::Noun, "brick", InflectionKind::PastTenseAndParticiple,
         "Past tense and past participle of brick"},  // noun as verb
    };
    for (const Case& c : cases) {
        const auto lemmas = m_WordNet.FindLemmas(c.Word);
        // Fatal, since the next lines index element 0.
        ASSERT_FALSE(lemmas.empty()) << c.Word;
        // The parentheses around the Inflection are needed: without them the preprocessor would
        // take the commas inside the braces as separators between macro arguments.
        EXPECT_EQ(lemmas[0], (Inflection{c.Pos, c.Lemma, c.Kind})) << c.Word;
        EXPECT_EQ(InflectionNote(lemmas[0]), c.Note) << c.Word;
    }
    // "runs" is a verb form too.
    const auto runs = m_WordNet.FindLemmas("runs");
    // The noun reading is first, as the table above checks, although the count lines tag the verb
    // 50 times and the noun 3 times. The order of lemmas is therefore not the order of frequency
    // that Definition uses for "run".
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(InflectionNote(runs[1]), "Third person singular of run");
    // A word with senses of its own is not split by the suffix rules ("feed" is not "fee" + "d"),
    // and nothing comes of a stem that is no word.
    EXPECT_TRUE(m_WordNet.FindLemmas("feed").empty());
    // The stem "dog" has no entry in this data, so the plural rule alone must not produce a lemma.
    EXPECT_TRUE(m_WordNet.FindLemmas("dogs").empty());
}

// Blocks() takes WordNet as well, because it judges a word by its lemmas and not just by the
// spelling in the list. Listed words are upper case, but queries match in either case.
TEST_F(DictFixture, BlocksListedWordsAndTheirInflections) {
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "COON"));
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "coons"));    // plural of a blocked word
    EXPECT_TRUE(m_Blocklist.Blocks(m_WordNet, "SPICS"));    // the lemma need not be in WordNet
    // Taking off "ED" would leave a listed word, yet WordNet resolves the form to "spice". Without
    // that preference, harmless words would vanish from the dictionary.
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "SPICED"));  // from "spice", an innocent lemma
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "CATS"));
    // One sense of this word is a slur, but the word itself is not listed. Blocking works on whole
    // words; the single sense is dropped later, when the definition is laid out.
    EXPECT_FALSE(m_Blocklist.Blocks(m_WordNet, "PADDY"));

    // A separate empty list, so that Size() below counts just what this part adds.
    Blocklist list;
    // Entries must be one plain upper-case word: lower case, an inner space, a letter outside A-Z
    // and two words are each refused. A refused line adds nothing, as the size of 1 below
    // confirms.
    for (const char* bad : {"coon", "CO ON", "CAFÉ", "TWO WORDS"}) EXPECT_FALSE(list.AddLine(bad)) << bad;
    // A comment may be indented. It counts as accepted but adds no entry.
    EXPECT_TRUE(list.AddLine("  # a comment"));
    // The carriage return is dropped, so a list saved with Windows line ends still matches.
    EXPECT_TRUE(list.AddLine("WORD\r"));
    // Entries must be written in upper case, but lookups may use either.
    EXPECT_TRUE(list.Contains("word"));
    EXPECT_EQ(list.Size(), 1u);

    const fs::path dir = TempDir("blocklist");
    // The first line is valid and the second is not: one bad line is enough to make Load fail, so
    // a typing error in the list cannot pass unnoticed.
    WriteFile(dir / "bad.txt", "GOOD\nbad\n");
    EXPECT_FALSE(list.Load((dir / "bad.txt").string()));
    EXPECT_FALSE(list.Load((dir / "missing.txt").string()));
    fs::remove_all(dir);
}

// The quoted text is an example and goes. A semicolon inside quotes must not split the gloss: in
// the third case "he ran; then he hid" disappears as one piece. With a leading label such as
// "(military)", the capital goes to the first word after the bracket. A gloss that is nothing but
// an example ends up empty.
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
    // Both ends of the allowed range: "at" has 2 letters, the longest here has 15.
    for (const char* w : {"at", "cat", "abcdefghijklmno"}) EXPECT_TRUE(IsCandidateWord(w)) << w;
    // One letter too short, one too long (16), then a capital, an apostrophe, bytes outside ASCII,
    // a hyphen and the empty string.
    for (const char* w : {"a", "abcdefghijklmnop", "Paris", "don't", "caf\xc3\xa9", "co-op", ""})
        EXPECT_FALSE(IsCandidateWord(w)) << w;
}

TEST_F(DictFixture, LaysOutDefinitions) {
    // Takes the sources already filled by SetUp. A word may be asked for in either case, as "CAT"
    // and "cats" show.
    const DictBuilder builder(m_WordNet, m_Blocklist, m_Extra, m_Rules);
    // Index order (most common first), examples removed, senses joined by "###".
    EXPECT_EQ(builder.Definition("CAT"),
              "(n.) Feline mammal usually having thick soft fur###"
              "(n.) A whip with nine knotted cords");
    EXPECT_EQ(builder.Definition("cats"),
              "Plural of cat###(n.) Feline mammal usually having thick soft fur###"
              "(n.) A whip with nine knotted cords");
    // The note names the lemma and is followed by the senses of the matching part of speech only:
    // the baseball sense of the noun "run" must not appear under a past tense.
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
    // An empty string, not an error, stands for a word without any sense left to show.
    EXPECT_EQ(builder.Definition("coon"), "");
    // Our own senses come first; the capitalised symbol "He" is not the word "he".
    EXPECT_EQ(builder.Definition("he"), "(pron.) The male person already mentioned");
    // This word has no WordNet line at all, so the extra definitions must be enough by themselves.
    // One line gives two senses.
    EXPECT_EQ(builder.Definition("the"),
              "(det.) Used before a noun that is already known###"
              "(det.) Used to name a whole kind");
    // A word unknown to every source gives the same empty result as one whose senses were all
    // dropped.
    EXPECT_EQ(builder.Definition("zzz"), "");

    // Each refused line lacks something: the colon, a word of at least two letters, or any text
    // between the separators.
    EXPECT_FALSE(m_Extra.AddLine("no colon here"));
    EXPECT_FALSE(m_Extra.AddLine("X: one letter"));
    EXPECT_FALSE(m_Extra.AddLine("EMPTY: ### "));
}

TEST_F(DictFixture, CapsVeryLongDefinitions) {
    // Twenty senses with different texts, so none can be merged as a duplicate and only the cap
    // can shorten the list.
    for (int i = 0; i < 20; ++i) {
        // Offsets from 90000000 up have the usual eight digits and stay clear of those in the
        // fixture, which would otherwise be mixed with these.
        const std::string offset = std::to_string(90000000 + i);
        ASSERT_TRUE(
            m_WordNet.AddDataLine(WordPos::Noun, offset + " 05 n 01 set 0 000 | sense " + std::to_string(i)));
    }
    // Fields of an index line: word, part of speech, 20 synsets, 0 pointer kinds, 20 senses, 0 of
    // them tagged, then the offsets in sense order. The counts have to agree with the number of
    // offsets appended below.
    std::string index = "set n 20 0 20 0";
    for (int i = 0; i < 20; ++i) index += " " + std::to_string(90000000 + i);
    ASSERT_TRUE(m_WordNet.AddIndexLine(WordPos::Noun, index));
    const DictBuilder builder(m_WordNet, m_Blocklist, m_Extra, m_Rules);
    const auto senses = builder.Senses("set");
    ASSERT_EQ(senses.size(), DictBuilder::kMaxSenses);
    // The cap cuts from the end, so the senses that the index puts first survive.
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
    // Without a readable file the function still returns a full notice, so a database is not built
    // without its licence text. Only key phrases are compared here.
    const std::string fallback = WordNetLicence((dir / "missing").string());
    EXPECT_TRUE(
        fallback.starts_with("WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved."));
    EXPECT_NE(fallback.find("Permission to use"), std::string::npos);
    EXPECT_NE(fallback.find("AS IS"), std::string::npos);
    fs::remove_all(dir);
}

// The whole tool on fixture files: the same input twice gives byte-identical files.
TEST(BuildDictionary, IsReproducibleAndFiltersWords) {
    // This is a plain TEST without a fixture, so it has to quiet the log itself.
    engine::Log::SetQuiet(true);
    const fs::path dir = TempDir("build");
    fs::create_directories(dir / "wordnet");
    // The map keys double as file names. Entries without lines still become empty files, so the
    // directory holds the full set of names.
    for (const auto& [file, lines] : kWordNetFiles) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        WriteFile(dir / "wordnet" / file, text);
    }
    // Sixteen words, four of which are not candidates: "Cat" and "Paris" have capitals, "cat's"
    // has an apostrophe and "a" is too short. That leaves the 12 counted below. They are out of
    // alphabetical order on purpose of the row check further down.
    WriteFile(dir / "words",
              "cat\ncats\nCat\nParis\ncat's\nran\ncoon\ncoons\npaddy\nhe\nthe\nzoqq\nspiced\na\nxiv\nmph\n");
    WriteFile(dir / "blocklist.txt", kBlocklist);
    WriteFile(dir / "extra.txt", kExtra);
    // Themes are part of the input too: a comment, a heading in square brackets, then the words of
    // that theme.
    WriteFile(dir / "themes.txt", "# the level themes\n[Pets]\ncat run\n");
    // Values are given by position, so they must keep the order in which BuildOptions expects
    // them. The "nolicence" path is never created, and the build has to succeed without it.
    BuildOptions options{(dir / "words").string(),
                         (dir / "wordnet").string(),
                         (dir / "blocklist.txt").string(),
                         (dir / "extra.txt").string(),
                         "",
                         (dir / "nolicence").string(),
                         (dir / "one.db").string(),
                         (dir / "themes.txt").string()};
    BuildStats stats;
    ASSERT_TRUE(BuildDictionary(options, stats));
    // Only the output path changes between the two runs, so any difference in the files would come
    // from the build itself, such as a time stamp or an unstable order.
    options.OutputPath = (dir / "two.db").string();
    ASSERT_TRUE(BuildDictionary(options, stats));
    EXPECT_EQ(ReadFile(dir / "one.db"), ReadFile(dir / "two.db"));
    // The name with ".tmp" added must not remain beside the finished database after a successful
    // build.
    EXPECT_FALSE(fs::exists(dir / "one.db.tmp"));

    // The same stats object went through two builds and still shows the numbers of one, so the
    // counts do not add up over calls. Each candidate has one fate: 2 blocked + 1 undefined + 1
    // numeral + 1 symbol + 7 rows = 12.
    EXPECT_EQ(stats.Candidates, 12u);  // cat cats ran coon coons paddy he the zoqq spiced xiv mph
    EXPECT_EQ(stats.Blocked, 2u);
    EXPECT_EQ(stats.Undefined, 1u);  // zoqq
    EXPECT_EQ(stats.Numerals, 1u);
    EXPECT_EQ(stats.Symbols, 1u);
    // The two words from kExtra, "he" and "the". They are counted among the rows as well, as are
    // the inflected words below.
    EXPECT_EQ(stats.OwnWords, 2u);
    EXPECT_EQ(stats.Rows, 7u);
    EXPECT_EQ(stats.InflectedWords, 3u);  // cats ran spiced

    const Db db((dir / "one.db").string());
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra"), "7");
    // Reading in rowid order shows how the rows were stored: upper case and alphabetical, although
    // the word list has "ran" before "paddy".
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
    // A fresh name, because one.db and two.db exist already and could not show whether the failed
    // build left a file.
    options.OutputPath = (dir / "three.db").string();
    EXPECT_FALSE(BuildDictionary(options, stats));
    EXPECT_FALSE(fs::exists(dir / "three.db"));
    fs::remove_all(dir);
}

// The database the build packaged, when this build made one.
TEST(PackagedDictionary, HoldsCommonWordsAndNoBlockedOnes) {
    // WS_ASSETS_DIR and WS_SOURCE_DIR are macros that the build has to define as string literals.
    const fs::path path = fs::path(WS_ASSETS_DIR) / "db" / "config.db";
    // A build that packages no database is valid, so the test is skipped and not failed.
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " in this build";
    const Db db(path.string());
    for (const char* word : {"CAT", "CATS", "DOG", "HOUSE", "WATER", "HAPPY", "RAN", "RUNNING", "BIGGER",
                             "THE", "AND", "OF", "SHE", "THEIR", "WORD", "PUZZLE"})
        EXPECT_NE(db.One("SELECT definition FROM dict_extra WHERE word = ?1", word), "<none>") << word;
    EXPECT_TRUE(
        db.One("SELECT definition FROM dict_extra WHERE word = 'CATS'").starts_with("Plural of cat###"));

    // Loaded from the source tree, so the packaged data is compared with the list as it stands
    // now. After a change to the list the database has to be built again for this test to pass.
    Blocklist blocklist;
    ASSERT_TRUE(blocklist.Load(std::string(WS_SOURCE_DIR) + "/assets-src/dict/blocklist.txt"));
    // Keeps the loop below from passing merely because the list is short or empty.
    EXPECT_GT(blocklist.Size(), 300u);
    for (const auto& word : blocklist.Words())
        EXPECT_EQ(db.One("SELECT word FROM dict_extra WHERE word = ?1", word), "<none>") << word;
    // The loop above looks up listed spellings only. These inflected forms must be absent whether
    // or not the list spells them out.
    for (const char* word : {"COONS", "CUNTS", "NIGGERS", "FUCKING"})
        EXPECT_EQ(db.One("SELECT word FROM dict_extra WHERE word = ?1", word), "<none>") << word;

    // Six hashes in a row mean an empty sense between two separators; three at either end mean an
    // empty first or last sense. SensesOf would return each of these as an empty string.
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra WHERE definition IS NULL OR definition = '' "
                     "OR definition LIKE '%######%' OR definition LIKE '###%' OR definition LIKE '%###'"),
              "0");
    // The same 2 to 15 letter range as IsCandidateWord. GLOB is case-sensitive in SQLite, unlike
    // LIKE, so lower-case letters are caught as well.
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra WHERE length(word) NOT BETWEEN 2 AND 15 "
                     "OR word GLOB '*[^A-Z]*'"),
              "0");
    // A lower bound, not an exact count, so edits to the lists do not break the test while the
    // loss of a large part of the words does. std::stoi throws if the query returned "<error>".
    EXPECT_GT(std::stoi(db.One("SELECT count(*) FROM dict_extra")), 55000);
    for (const char* key : {"source", "credit", "licence", "word_count", "definition_count"})
        EXPECT_NE(db.One("SELECT value FROM meta WHERE key = ?1", key), "<none>") << key;
    // Both sides are compared as text: SQLite renders the count as a decimal string.
    EXPECT_EQ(db.One("SELECT value FROM meta WHERE key = 'word_count'"),
              db.One("SELECT count(*) FROM dict_extra"));
    EXPECT_NE(db.One("SELECT value FROM meta WHERE key = 'licence'")
                  .find("WordNet 3.0 Copyright 2006 by Princeton University. All rights reserved."),
              std::string::npos);
}

namespace {

// The faults a player met, in miniature: WordNet's sense order, unfit senses and inflections.
const std::map<std::string, std::vector<std::string>> kFamilyFiles = {
    {"data.noun",
     {"00000101 21 n 03 boodle 0 bread 0 lettuce 0 001 ;u 00000199 n 0000 | informal terms for money",
      "00000102 20 n 01 lettuce 0 000 | leaves of any of various plants of Lactuca sativa",
      "00000103 23 n 03 five 0 5 0 fin 0 000 | the cardinal number that is the sum of four and one",
      "00000104 05 n 01 fin 0 000 | organ of locomotion and balance in fishes",
      "00000105 19 n 01 snow 0 000 | precipitation falling from clouds in the form of ice crystals",
      "00000106 06 n 02 coke 0 snow 0 000 | street names for cocaine",
      "00000107 18 n 02 whore 0 tart 0 000 | a woman who engages in sexual intercourse for money",
      "00000108 13 n 01 tart 0 001 ;r 00000198 n 0000 | a pastry cup with a filling of fruit and no top "
      "crust",
      "00000109 13 n 01 tart 0 001 ;r 00000197 n 0000 | a small open pie with a fruit filling",
      "00000110 13 n 01 cracker 0 000 | a thin crisp wafer made of flour and water",
      "00000111 18 n 02 redneck 0 cracker 0 000 | a poor White person in the southern United States",
      "00000112 18 n 01 cracker 0 000 | a poor White farmer, in the words of others",
      "00000113 13 n 01 eats 0 000 | informal terms for a meal",
      "00000114 10 n 01 do 0 000 | the syllable naming the first note of a scale",
      "00000115 18 n 01 server 0 000 | utensil used in serving food or drink",
      "00000197 15 n 01 United_States 0 000 | North American republic",
      "00000198 15 n 01 United_Kingdom 0 000 | a monarchy in northwestern Europe",
      "00000199 10 n 01 slang 0 000 | informal language",
      "00000120 27 n 01 nebula 0 000 | a medicinal liquid preparation intended for use in an atomizer",
      "00000121 17 n 01 nebula 0 000 | an immense cloud of gas and dust in interstellar space",
      "00000122 10 n 01 phrase 0 000 | used in the phrase `to your credit'; \"the end\"--Shakespeare; "
      "roll around, \"pigs were wallowing in the mud\"",
      "00000130 05 n 01 duck 0 000 | small wild or domesticated web-footed swimming bird",
      "00000131 05 n 01 goose 0 000 | web-footed long-necked migratory aquatic bird",
      "00000132 05 n 01 hen 0 000 | adult female chicken",
      "00000133 05 n 01 cow 0 000 | mature female of cattle"}},
    {"index.noun",
     {"lettuce n 2 0 2 0 00000101 00000102", "fin n 2 0 2 0 00000103 00000104",
      "snow n 2 0 2 1 00000106 00000105", "tart n 3 0 3 0 00000107 00000108 00000109",
      "cracker n 3 0 3 0 00000110 00000111 00000112", "eats n 1 0 1 0 00000113", "do n 1 0 1 0 00000114",
      "server n 1 0 1 0 00000115", "nebula n 2 0 2 0 00000120 00000121", "phrase n 1 0 1 0 00000122",
      "redneck n 1 0 1 0 00000111", "whore n 1 0 1 0 00000107", "duck n 1 0 1 0 00000130",
      "goose n 1 0 1 0 00000131", "hen n 1 0 1 0 00000132", "cow n 1 0 1 0 00000133"}},
    {"noun.exc", {}},
    {"data.verb",
     {"00000201 34 v 01 eat 0 000 | take in solid food",
      "00000202 36 v 01 sing 0 000 | produce tones with the voice",
      "00000203 41 v 01 do 0 000 | perform an action", "00000204 36 v 01 see 0 000 | perceive by sight",
      "00000205 38 v 01 duck 0 000 | move the head or body quickly downwards or away"}},
    {"index.verb",
     {"eat v 1 0 1 1 00000201", "sing v 1 0 1 1 00000202", "do v 1 0 1 1 00000203", "see v 1 0 1 1 00000204",
      "duck v 1 0 1 1 00000205"}},
    {"verb.exc", {"sang sing", "sung sing", "saw see", "seen see", "did do", "done do"}},
    {"data.adj", {}},
    {"index.adj", {}},
    {"adj.exc", {}},
    {"data.adv", {}},
    {"index.adv", {}},
    {"adv.exc", {}},
    // "snow" as weather is the tagged sense; "eat" is far commoner than the noun "eats".
    {"cntlist.rev",
     {"snow%1:19:00:: 2 9", "eat%2:34:00:: 1 61", "sing%2:36:00:: 1 20", "duck%2:38:00:: 1 30"}},
};

// Loads kFamilyFiles much as DictFixture loads its data, but also fills the sense rules. m_Extra
// stays empty, so every definition here comes from WordNet lines shaped by the rules and the
// blocklist.
class FamilyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        for (const auto& [file, lines] : kFamilyFiles) {
            const WordPos pos = PosOfFile(file);
            for (const auto& line : lines) {
                // Data and index lines are asserted, because a line dropped by the parser would
                // make a sense vanish and a test on unfit senses pass for the wrong reason.
                if (file.starts_with("data."))
                    ASSERT_TRUE(m_WordNet.AddDataLine(pos, line)) << line;
                else if (file.starts_with("index."))
                    ASSERT_TRUE(m_WordNet.AddIndexLine(pos, line)) << line;
                else if (file.ends_with(".exc"))
                    m_WordNet.AddExceptionLine(pos, line);
                else
                    m_WordNet.AddCountLine(line);
            }
        }
        // Each of these shares a synset with an everyday word of the data: one with "cracker", the
        // other with "tart".
        for (const char* line : {"REDNECK", "WHORE"}) ASSERT_TRUE(m_Blocklist.AddLine(line));
        // One line of each kind used below. "lead" and "drop" take a word and a piece of gloss
        // text, matched without regard to case: "poor white" finds "a poor White farmer".
        // "notform" says that a spelling is not to be explained as an inflection; otherwise "dos"
        // would pass as the plural of the noun "do".
        for (const char* line :
             {"# comment", "lead NEBULA: cloud of gas", "drop CRACKER: poor white", "notform DOS"})
            ASSERT_TRUE(m_Rules.AddLine(line)) << line;
    }
    // Makes a new builder on every call, so lines a test has just added are seen and no themes are
    // set.
    std::string Definition(const char* word) const {
        return DictBuilder(m_WordNet, m_Blocklist, m_Extra, m_Rules).Definition(word);
    }

    WordNet m_WordNet;
    Blocklist m_Blocklist;
    ExtraDefinitions m_Extra;
    SenseRules m_Rules;
};

}  // namespace

TEST_F(FamilyFixture, EverydayMeaningLeads) {
    // Each expected order differs from the index order. For "tart" the index gives 107, 108, 109:
    // 107 is dropped, 109 points to United_States and 108 to United_Kingdom, so 109 comes first.
    // "fin" is the third word of synset 103 but the first of 104, so 104 wins.
    const std::pair<const char*, const char*> cases[] = {
        // The informal sense goes last, though WordNet lists it first.
        {"lettuce", "(n.) Leaves of any of various plants of Lactuca sativa###(n.) Informal terms for money"},
        // Neither sense is tagged: the one the word heads beats the number it merely shares.
        {"fin",
         "(n.) Organ of locomotion and balance in fishes###"
         "(n.) The cardinal number that is the sum of four and one"},
        // The US sense before the British one; the sexual sense is gone.
        {"tart",
         "(n.) A small open pie with a fruit filling###"
         "(n.) A pastry cup with a filling of fruit and no top crust"},
        // The hand-chosen lead sense.
        {"nebula",
         "(n.) An immense cloud of gas and dust in interstellar space###"
         "(n.) A medicinal liquid preparation intended for use in an atomizer"},
    };
    for (const auto& [word, definition] : cases) EXPECT_EQ(Definition(word), definition) << word;
}

// Among farm animals DUCK is the bird, though the verb is the commoner word.
TEST_F(FamilyFixture, AnAnswerLeadsWithItsThemesMeaning) {
    // Not const, unlike the other builders, because SetThemes changes it.
    DictBuilder builder(m_WordNet, m_Blocklist, m_Extra, m_Rules);
    // Without themes the verb leads: the count lines give it 30 and have nothing for the noun.
    EXPECT_TRUE(builder.Definition("duck").starts_with("(v.) Move the head")) << builder.Definition("duck");
    // "goose", "hen" and "cow" are nouns only in this data, so the company the word keeps points
    // to the bird.
    builder.SetThemes({{"duck", "goose", "hen", "cow"}});
    // The theme changes the order only; the verb sense is still shown after the noun.
    EXPECT_EQ(builder.Definition("duck"),
              "(n.) Small wild or domesticated web-footed swimming bird###"
              "(v.) Move the head or body quickly downwards or away");
    // A word whose lead already fits its theme keeps WordNet's order.
    builder.SetThemes({{"duck", "run", "eat", "sing"}});
    // The farm theme set before must no longer have a say, or the bird would still lead.
    EXPECT_TRUE(builder.Definition("duck").starts_with("(v.)"));

    std::vector<std::vector<std::string>> themes;
    const fs::path dir = TempDir("themes");
    WriteFile(dir / "themes.txt", "# comment\n[Farm]\nDuck goose  hen\ncow\n[Sky]\nsun # star\n");
    ASSERT_TRUE(LoadThemeWords((dir / "themes.txt").string(), themes));
    // A heading starts a new group, and lines below it run together until the next one. Words come
    // back in lower case, repeated spaces do not matter, and "star" is gone because it follows a
    // hash.
    EXPECT_EQ(themes, (std::vector<std::vector<std::string>>{{"duck", "goose", "hen", "cow"}, {"sun"}}));
    EXPECT_FALSE(LoadThemeWords((dir / "none.txt").string(), themes));
    fs::remove_all(dir);
}

TEST_F(FamilyFixture, UnfitSensesAreNeverShown) {
    // The index puts the drug sense first, so this also shows that dropping the first sense leaves
    // the rest intact.
    EXPECT_EQ(Definition("snow"), "(n.) Precipitation falling from clouds in the form of ice crystals");
    // The demeaning senses by the hand-written list.
    EXPECT_EQ(Definition("cracker"), "(n.) A thin crisp wafer made of flour and water");
    for (const char* gloss : {"street names for cocaine", "a woman who engages in sexual intercourse",
                              "copulate with a female", "the anal region"})
        EXPECT_TRUE(IsAdultGloss(gloss)) << gloss;
    // Harmless words that contain a flagged one: "grape" and "rapeseed" hold "rape", "banal" holds
    // "anal", "illustrate" holds "lust". Matching therefore has to go by whole words; a check for
    // the start of a word would still catch "rapeseed".
    for (const char* gloss : {"a small grape", "banal remarks", "rapeseed oil", "illustrate a point"})
        EXPECT_FALSE(IsAdultGloss(gloss)) << gloss;
}

TEST_F(FamilyFixture, InflectedFormsLeadWithARightNote) {
    // The note is a sense of its own and comes first. A form with senses of its own, like "eats",
    // is followed by those; a form without any borrows the senses of its lemma. Past tense and
    // participle are told apart where the verb has two irregular forms, as with "sang" and "sung".
    const std::pair<const char*, const char*> cases[] = {
        {"eats", "Third person singular of eat###(n.) Informal terms for a meal"},
        {"sung", "Past participle of sing###(v.) Produce tones with the voice"},
        {"sang", "Past tense of sing###(v.) Produce tones with the voice"},
        {"saw", "Past tense of see###(v.) Perceive by sight"},
        {"seen", "Past participle of see###(v.) Perceive by sight"},
        {"done", "Past participle of do###(v.) Perform an action"},
        // No form a player would accept: listed, or an -s on a two-letter word.
        {"dos", ""},
        {"hes", ""},
    };
    for (const auto& [word, definition] : cases) EXPECT_EQ(Definition(word), definition) << word;
}

TEST_F(FamilyFixture, SensesReadCleanlyAndFitAPage) {
    // Backtick quoting becomes plain quotes; examples, attributions and run-on examples go.
    EXPECT_EQ(CleanGloss("used in the phrase `to your credit'; \"the end\"--Shakespeare"),
              "Used in the phrase \"to your credit\"");
    // An example may follow a comma without a semicolon and still has to go, together with the
    // comma.
    EXPECT_EQ(CleanGloss("roll around, \"pigs were wallowing in the mud\""), "Roll around");
    // Quotes inside the brackets belong to the usage label and are no example, so they stay.
    EXPECT_EQ(CleanGloss("(usually followed by \"of\") without thought"),
              "(usually followed by \"of\") Without thought");
    // With text on both sides of an attributed example, no readable sense is left, so the whole
    // gloss becomes empty.
    EXPECT_EQ(CleanGloss("the sound \"the end\"--Shakespeare cut short"), "");

    std::string longSense;
    // Forty words in clauses of seven: a semicolon follows words 6, 13, 20, 27 and 34. The text
    // comes to 275 characters, which gives CapSense both clause ends and word ends to cut at.
    for (int i = 0; i < 40; ++i) longSense += "word" + std::to_string(i) + (i % 7 == 6 ? "; " : " ");
    const std::string capped = CapSense(longSense);
    // One character over the limit is tolerated.
    EXPECT_LE(capped.size(), DictBuilder::kMaxSenseChars + 1);
    // Capping only cuts: nothing is reworded and no dots are added at the end.
    EXPECT_TRUE(longSense.starts_with(capped));
    // A cut at a clause end must take the semicolon along. Calling back() relies on the capped
    // text not being empty.
    EXPECT_NE(capped.back(), ';');

    // Thirty synsets with one gloss but different offsets, so duplicates can only be recognised by
    // their text.
    for (int i = 0; i < 30; ++i) {
        const std::string offset = std::to_string(91000000 + i);
        ASSERT_TRUE(m_WordNet.AddDataLine(WordPos::Noun, offset + " 05 n 01 set 0 000 | " + longSense));
    }
    std::string index = "set n 30 0 30 0";
    for (int i = 0; i < 30; ++i) index += " " + std::to_string(91000000 + i);
    ASSERT_TRUE(m_WordNet.AddIndexLine(WordPos::Noun, index));
    // Identical senses collapse; distinct long ones stop at the page's length.
    EXPECT_EQ(DictBuilder(m_WordNet, m_Blocklist, m_Extra, m_Rules).Senses("set").size(), 1u);
}

TEST(WordShape, NumeralsAndSymbolsAreNoWords) {
    // Either case counts. The values run from small to large, for example xiv = 14, lxix = 69, cd
    // = 400 and mcm = 1900.
    for (const char* w : {"iii", "xiv", "XXXVIII", "mcm", "cd", "lxix", "vi"})
        EXPECT_TRUE(IsRomanNumeral(w)) << w;
    // "iiii", "vx" and "ic" use the right letters in orders that are no proper numeral. "mix"
    // would be well formed (m + ix = 1009), so it has to be spared as an ordinary word.
    for (const char* w : {"mix", "mid", "civil", "vivid", "cat", "iiii", "vx", "ic"})
        EXPECT_FALSE(IsRomanNumeral(w)) << w;
    for (const char* w : {"mph", "lbs", "kg", "tsp", "blvd"}) EXPECT_TRUE(IsSymbol(w)) << w;
    // "brr", "nth", "psst" and "shh" have no vowel either, just like the symbols above, so a
    // missing vowel alone cannot decide. In "hymn" the y has to count as one.
    for (const char* w : {"brr", "nth", "psst", "shh", "hymn", "cat"}) EXPECT_FALSE(IsSymbol(w)) << w;

    SenseRules rules;
    // Refused in turn: no colon, a word in lower case, a word of one letter, an unknown keyword,
    // and a lead without text.
    for (const char* bad : {"lead NEBULA cloud", "drop nebula: x", "notword X", "teach CAT: x", "lead CAT:"})
        EXPECT_FALSE(rules.AddLine(bad)) << bad;
    EXPECT_TRUE(rules.AddLine("notword ETC"));
    // Rules are written in upper case, but the lookup accepts lower case.
    EXPECT_TRUE(rules.NotWord("etc"));
}

namespace {

// Splits a stored definition back into its senses, the reverse of the joining done by the builder.
// A word without a row gives an empty vector, so callers must check for that before they use
// element 0.
std::vector<std::string> SensesOf(const Db& db, const std::string& word) {
    std::vector<std::string> out;
    std::string def = db.One("SELECT definition FROM dict_extra WHERE word = ?1", word);
    if (def == "<none>") return out;
    // The last piece is added before the loop ends, so n separators give n + 1 senses. For "A###B"
    // the separator is at 1, "A" is stored, at moves to 4, nothing more is found and "B" is
    // stored.
    for (size_t at = 0;;) {
        const size_t sep = def.find("###", at);
        out.push_back(def.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
        if (sep == std::string::npos) break;
        at = sep + 3;
    }
    return out;
}

std::string LowerText(std::string s) {
    // std::tolower is undefined for negative values, and plain char may be signed, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The faults a player met, on the database the build packaged.
TEST(PackagedDictionary, ShowsWhatAFamilyGameShould) {
    const fs::path path = fs::path(WS_ASSETS_DIR) / "db" / "config.db";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " in this build";
    const Db db(path.string());
    // Everyday meanings lead.
    const std::pair<const char*, const char*> leads[] = {
        {"LETTUCE", "lactuca"}, {"KALE", "cabbage"}, {"NEBULA", "cloud of gas"},  {"SERVER", "computer"},
        {"FIN", "fishes"},      {"TRIO", "three"},   {"AMPHIBIAN", "vertebrate"}, {"SNOW", "precipitation"},
    };
    for (const auto& [word, text] : leads) {
        const auto senses = SensesOf(db, word);
        ASSERT_FALSE(senses.empty()) << word;
        // Looks for a telling piece of the gloss, not the full text, so the test does not depend
        // on exact wording or on the label in front.
        EXPECT_NE(LowerText(senses[0]).find(text), std::string::npos) << word << ": " << senses[0];
        EXPECT_EQ(LowerText(senses[0]).find("cardinal number"), std::string::npos) << word;
    }
    // Drug names, sexual and demeaning senses of everyday words are gone.
    const std::pair<const char*, const char*> unfit[] = {
        {"SNOW", "cocaine"},         {"GRASS", "marijuana"},
        {"ICE", "methamphetamine"},  {"CHALK", "amphetamine"},
        {"ROACH", "marijuana"},      {"SCREW", "sexual"},
        {"BUTTON", "sexual organ"},  {"SEED", "spermatozoa"},
        {"TART", "sexual"},          {"SOD", "anal"},
        {"SOD", "informal british"}, {"BRED", "copulate"},
        {"DOGS", "unattractive"},    {"CRACKER", "poor white"},
        {"COLORED", "blacks"},       {"GRASS", "street name"},
    };
    // The word must still have a definition: the aim is to lose the sense, not the word. All
    // senses are searched, since an unfit one further down the list would be shown as well.
    for (const auto& [word, text] : unfit) {
        const auto senses = SensesOf(db, word);
        EXPECT_FALSE(senses.empty()) << word;
        for (const auto& s : senses)
            EXPECT_EQ(LowerText(s).find(text), std::string::npos) << word << ": " << s;
    }
    // Slurs, numerals, abbreviations, unit symbols and false plurals are no words at all.
    for (const char* word : {"SQUAW", "GYP", "WELSH", "REDNECK", "RETARD", "SPASTIC", "MIDGET", "ORIENTAL",
                             "III", "XIV", "MPH", "LBS", "KG", "ETC", "DOS", "HES", "CIS", "INS"})
        EXPECT_EQ(db.One("SELECT word FROM dict_extra WHERE word = ?1", word), "<none>") << word;
    // Inflected forms lead with a right note.
    const std::pair<const char*, const char*> notes[] = {
        {"EATS", "Third person singular of eat"},
        {"CHASED", "Past tense and past participle of chase"},
        {"PLAYED", "Past tense and past participle of play"},
        {"ARMS", "Plural of arm"},
        {"CARDS", "Plural of card"},
        {"BORED", "Past tense and past participle of bore"},
        {"ARE", "Present tense of be"},
        {"MEN", "Plural of man"},
        {"SUNG", "Past participle of sing"},
        {"BEGUN", "Past participle of begin"},
        {"DRUNK", "Past participle of drink"},
        {"TORN", "Past participle of tear"},
        {"BORN", "Past participle of bear"},
        {"SANG", "Past tense of sing"},
        {"RAN", "Past tense of run"},
    };
    for (const auto& [word, note] : notes) {
        const auto senses = SensesOf(db, word);
        ASSERT_FALSE(senses.empty()) << word;
        // Compared as a whole, since a note fills the first sense by itself, without a
        // part-of-speech label.
        EXPECT_EQ(senses[0], note) << word;
    }
    // Plain text that fits one page.
    EXPECT_EQ(db.One("SELECT count(*) FROM dict_extra WHERE definition GLOB '*`*' OR definition LIKE '%--%' "
                     "OR length(definition) > ?1",
                     std::to_string(DictBuilder::kMaxDefinitionChars + 3 * DictBuilder::kMaxSenses + 20)),
              "0");
    // Counts senses in SQL: each separator is three characters long, so "A###B###C" gives (9 - 3)
    // / 3 + 1 = 3. Equality asks for two things: no row goes over the cap, and at least one
    // reaches it.
    EXPECT_EQ(db.One("SELECT max(length(definition) - length(replace(definition, '###', ''))) / 3 + 1 "
                     "FROM dict_extra"),
              std::to_string(DictBuilder::kMaxSenses));
}

// Every answer a level can hold is defined, leads with its plain meaning and is no trademark.
TEST(PackagedDictionary, EveryAnswerWordLeadsWithItsMeaning) {
    const fs::path path = fs::path(WS_ASSETS_DIR) / "db" / "config.db";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " in this build";
    const Db db(path.string());
    SenseRules rules;
    ASSERT_TRUE(rules.Load(std::string(WS_SOURCE_DIR) + "/assets-src/dict/sense_rules.txt"));
    std::ifstream themes(std::string(WS_SOURCE_DIR) + "/assets-src/themes/themes.txt");
    ASSERT_TRUE(themes);
    // Counts every occurrence, so a word that stands in two themes counts twice. The check after
    // the loop makes sure that the file was really read.
    size_t answers = 0;
    for (std::string line; std::getline(themes, line);) {
        // Cuts a comment off the end of the line. A line that is all comment becomes empty and is
        // skipped next; one with only spaces gets through but yields no words.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        if (line.empty() || line[0] == '[') continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            ++answers;
            // The database stores words in upper case and compares them exactly.
            for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
            const auto senses = SensesOf(db, word);
            ASSERT_FALSE(senses.empty()) << word << " has no definition";
            const std::string lead = LowerText(senses[0]);
            // A hand-chosen lead may be informal (MOM, DAD): that is the word's everyday meaning.
            if (rules.Lead(word).empty()) {
                EXPECT_FALSE(IsInformalGloss(lead) || IsAdultGloss(lead)) << word << ": " << senses[0];
            }
            EXPECT_EQ(lead.find("trademark"), std::string::npos) << word << ": " << senses[0];
            // Tested at the start only, because a gloss may well contain such words further on. An
            // answer should open with a meaning, not with a grammar note.
            for (const char* note :
                 {"plural of", "third person", "past tense", "past participle", "present participle",
                  "comparative of", "superlative of", "present tense"})
                EXPECT_FALSE(lead.starts_with(note)) << word << " leads with a note: " << senses[0];
            // The rule text is searched for in the lower-cased sense, so it has to come back from
            // Lead() in lower case to match.
            if (const std::string_view want = rules.Lead(word); !want.empty()) {
                EXPECT_NE(lead.find(want), std::string::npos) << word << ": " << senses[0];
            }
        }
    }
    EXPECT_GT(answers, 2000u);
    // Every hand-chosen lead holds on the packaged data, answer word or not.
    for (const auto& [word, text] : rules.Leads()) {
        // The keys of Leads() are used for the lookup as they are, so they have to be in the upper
        // case of the database.
        const auto senses = SensesOf(db, word);
        ASSERT_FALSE(senses.empty()) << word;
        EXPECT_NE(LowerText(senses[0]).find(text), std::string::npos) << word << ": " << senses[0];
    }
}

// Every answer word leads with the sense its themes are about, as recorded by hand in
// answer_leads.txt; the record covers exactly the theme words, so a new answer needs a check too.
TEST(PackagedDictionary, EveryAnswerWordLeadsWithTheHandCheckedSense) {
    const fs::path path = fs::path(WS_ASSETS_DIR) / "db" / "config.db";
    if (!fs::exists(path)) GTEST_SKIP() << "no " << path << " in this build";
    const Db db(path.string());
    std::vector<std::vector<std::string>> themes;
    ASSERT_TRUE(LoadThemeWords(std::string(WS_SOURCE_DIR) + "/assets-src/themes/themes.txt", themes));
    // Keyed by the lower-case word, the form in which LoadThemeWords returns its words.
    std::map<std::string, std::string> expected;
    std::ifstream leads(std::string(WS_SOURCE_DIR) + "/assets-src/dict/answer_leads.txt");
    ASSERT_TRUE(leads);
    for (std::string line; std::getline(leads, line);) {
        if (line.empty() || line[0] == '#') continue;
        // A line reads "word: lead" and is split at the first colon followed by a space. "duck:
        // (n.) small wild" gives the key "duck" and the lead "(n.) small wild".
        const size_t colon = line.find(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        // emplace does not overwrite, so a second entry for the same word is reported and the
        // first one stays.
        EXPECT_TRUE(expected.emplace(line.substr(0, colon), line.substr(colon + 2)).second) << line;
    }
    // Used as a set: words that occur in several themes collapse into one key, and the bool
    // carries no meaning.
    std::map<std::string, bool> answers;
    for (const auto& words : themes)
        for (const auto& word : words) answers.emplace(word, true);
    EXPECT_GT(answers.size(), 3000u);
    for (const auto& [word, unused] : answers) {
        const auto it = expected.find(word);
        if (it == expected.end()) {
            // Does not stop the test, so one run lists all theme words that still need an entry.
            ADD_FAILURE() << word << " is a theme word with no hand-checked lead";
            continue;
        }
        std::string upper = word;
        for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
        const auto senses = SensesOf(db, upper);
        ASSERT_FALSE(senses.empty()) << word << " has no definition";
        // The recorded text must be lower case and must match from the very start of the sense,
        // part-of-speech label included. It may be shorter than the sense.
        EXPECT_TRUE(LowerText(senses[0]).starts_with(it->second))
            << word << " leads with \"" << senses[0] << "\", expected \"" << it->second << "...\"";
    }
    // The other direction: an entry left behind after its word was taken out of the themes fails
    // too. With the check above, both sets must be equal.
    for (const auto& [word, lead] : expected) EXPECT_TRUE(answers.count(word)) << word << " is no theme word";
}
