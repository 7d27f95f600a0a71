// The packaged dictionary: its copy into the data folder, what happens when a copy or the package is
// damaged, and the bonus-word look-up through the serial queue.
#include "storage/SqliteManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/DatabaseCopier.h"
#include "storage/StorageFixture.h"

namespace ws::test {
namespace {

namespace fs = std::filesystem;

TEST_F(StorageTest, CopiesOnFirstRunAndAgainOnlyForAnOlderVersion) {
    ASSERT_EQ(Version(), 0);
    SqliteManager& first = Start();
    EXPECT_EQ(ReadBytes(Copy()), ReadBytes(Packaged()));
    EXPECT_EQ(Version(), 2);
    EXPECT_TRUE(first.IsExtraWord("cat"));  // lower case finds the upper-case row
    EXPECT_TRUE(first.IsExtraWord("DOG"));
    EXPECT_FALSE(first.IsExtraWord("COW"));
    SqliteDatabase* config = first.GetDatabase(DatabaseType::config);
    EXPECT_EQ(first.GetDatabase(DatabaseType::config), config);
    EXPECT_EQ(config->ConnectionString(), "URI=file:" + m_Dir + "/data/config.db");
    EXPECT_EQ(first.SqliteDatabaseDic().count("config.db"), 1u);
    Stop();

    // A newer package with the version unchanged: the copy in the data folder stays.
    WriteDictionary(Packaged(), {{"COW", "A bovine"}});
    EXPECT_FALSE(Start().IsExtraWord("COW"));
    EXPECT_TRUE(SqliteManager::Instance().IsExtraWord("CAT"));
    Stop();

    // A copy recorded under an older version is replaced.
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("ExtralFileSqlLevel", 1));
    SqliteManager& third = Start();
    EXPECT_TRUE(third.IsExtraWord("COW"));
    EXPECT_FALSE(third.IsExtraWord("CAT"));
    EXPECT_EQ(Version(), 2);
}

TEST_F(StorageTest, ShortWordsNeverReachTheDatabase) {
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
    WriteDictionary(Packaged(), {{"A", "A letter"}, {"AB", "Two letters"}});
    SqliteManager& manager = Start();
    ClearLog();
    EXPECT_FALSE(manager.IsExtraWord("a"));
    EXPECT_FALSE(manager.IsExtraWord(""));
    EXPECT_EQ(LogCount("Excuted Sql :"), 0u);
    EXPECT_TRUE(manager.IsExtraWord("ab"));
    EXPECT_EQ(LogCount("Excuted Sql :"), 1u);
}

// What an earlier run may have left behind when it was killed, ran out of disk or had its file
// damaged: none of it is ever used as the dictionary, and the next start repairs it.
TEST_F(StorageTest, LeftoversOfAnInterruptedOrDamagedCopyAreNeverTrusted) {
    const std::string whole = ReadBytes(Packaged());
    struct Case {
        const char* name;
        int32_t version;    // recorded before the start
        bool hasCopy;       // a file at the destination
        std::string copy;   // its bytes
        std::string part;   // a side file of an earlier copy ("" for none)
        bool repairLogged;  // the start logs that it replaced a damaged copy
    };
    const std::vector<Case> cases = {
        {"killed mid-copy before the rename", 0, false, "", whole.substr(0, whole.size() / 2), false},
        {"killed after a rename, before the version", 0, true, whole, "", false},
        {"older copy cut short", 1, true, whole.substr(0, whole.size() / 3), whole.substr(0, 4096), false},
        {"recorded copy cut short", 2, true, whole.substr(0, whole.size() - 4096), "", true},
        {"recorded copy padded", 2, true, whole + std::string(4096, '\0'), "", true},
        {"recorded copy empty", 2, true, "", "", true},
        {"recorded copy is not a database", 2, true, std::string(8192, 'z'), "", true},
        {"recorded copy missing", 2, false, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(m_Dir + "/data");
        fs::remove(Copy());
        if (c.hasCopy) WriteBytes(Copy(), c.copy);
        if (!c.part.empty()) WriteBytes(DatabaseCopier::PartPath(Copy()), c.part);
        EXPECT_TRUE(engine::PlayerPrefs::SetInt("ExtralFileSqlLevel", c.version));
        ClearLog();

        SqliteManager& manager = Start();
        EXPECT_TRUE(manager.IsExtraWord("CAT"));
        EXPECT_TRUE(manager.IsExtraWord("FILLER399"));
        EXPECT_EQ(ReadBytes(Copy()), whole);
        EXPECT_FALSE(fs::exists(DatabaseCopier::PartPath(Copy())));
        EXPECT_EQ(Version(), 2);
        EXPECT_EQ(LogCount("copied it again"), c.repairLogged ? 1u : 0u);
        EXPECT_EQ(LogCount("[warning]"), c.repairLogged ? 1u : 0u) << LogText();
        Stop();
    }
}

// Without a usable package the game carries on: a line says why, no word is found, nothing is
// recorded, so a later start with a good package copies it.
TEST_F(StorageTest, DamagedOrMissingPackageLeavesBonusWordsOff) {
    const std::string whole = ReadBytes(Packaged());
    std::string midPageDamaged = whole;
    for (size_t i = 4096 * 3; i < 4096 * 4; ++i) midPageDamaged[i] = char(0xA5);
    struct Case {
        const char* name;
        bool exists;
        std::string bytes;
        int32_t version;  // recorded before the start, with a damaged copy in the data folder when 2
    };
    const std::vector<Case> cases = {
        {"missing", false, "", 0},
        {"empty", true, "", 0},
        {"cut short", true, whole.substr(0, whole.size() / 2), 0},
        {"not a database", true, "SQLite format 2, honestly" + std::string(4096, '?'), 0},
        {"a page overwritten", true, midPageDamaged, 0},
        {"damaged, and so is the copy", true, whole.substr(0, 8192), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Packaged());
        if (c.exists) WriteBytes(Packaged(), c.bytes);
        fs::create_directories(m_Dir + "/data");
        fs::remove(Copy());
        if (c.version == 2) WriteBytes(Copy(), whole.substr(0, 12288));
        EXPECT_TRUE(engine::PlayerPrefs::SetInt("ExtralFileSqlLevel", c.version));
        ClearLog();

        SqliteManager& manager = Start();
        EXPECT_FALSE(manager.IsExtraWord("CAT"));
        EXPECT_FALSE(manager.IsExtraWord("DOG"));
        EXPECT_FALSE(manager.GetDatabase(DatabaseType::config)->IsOpen());
        EXPECT_FALSE(fs::exists(Copy()));  // never created empty by opening it
        EXPECT_FALSE(fs::exists(DatabaseCopier::PartPath(Copy())));
        EXPECT_EQ(Version(), c.version);
        EXPECT_EQ(LogCount("[warning] SqliteManager:"), 1u) << LogText();
        EXPECT_EQ(LogCount("bonus words are off"), 1u);
        Stop();
    }

    // The next start with a sound package recovers.
    WriteBytes(Packaged(), whole);
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("ExtralFileSqlLevel", 0));
    EXPECT_TRUE(Start().IsExtraWord("CAT"));
    EXPECT_EQ(Version(), 2);
}

// A disk that fills up part way through the copy: a file size limit makes the writes fail the way a
// full disk does. Nothing half-written is left or recorded; the next start with room copies.
TEST_F(StorageTest, DiskFullDuringTheCopyLeavesNothingBehind) {
    const std::string whole = ReadBytes(Packaged());
    ASSERT_GT(whole.size(), 64u * 1024);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 48 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    SqliteManager& full = SqliteManager::Instance();
    const bool finished = full.ExtractTask().WaitFor(10);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(finished);
    m_Engine->Step(1.0 / 60);

    EXPECT_FALSE(full.IsExtraWord("CAT"));
    EXPECT_FALSE(fs::exists(Copy()));
    EXPECT_FALSE(fs::exists(DatabaseCopier::PartPath(Copy())));
    EXPECT_EQ(Version(), 0);
    EXPECT_EQ(LogCount("cannot write"), 1u) << LogText();
    Stop();

    EXPECT_TRUE(Start().IsExtraWord("CAT"));
    EXPECT_EQ(ReadBytes(Copy()), whole);
    EXPECT_EQ(Version(), 2);
}

TEST_F(StorageTest, WordsAreLookedUpAsValuesNeverRunAsStatements) {
    SqliteManager& manager = Start();
    EXPECT_TRUE(manager.IsExtraWord("o'clock"));
    for (const char* hostile : {"x' OR '1'='1", "CAT' --", "CAT'; DROP TABLE dict_extra; --", "\" OR 1=1 --",
                                "CAT\" OR \"1\"=\"1", "%", "_A_", "CAT; DELETE FROM dict_extra"}) {
        SCOPED_TRACE(hostile);
        EXPECT_FALSE(manager.IsExtraWord(hostile));
    }
    SqliteDatabase* config = manager.GetDatabase(DatabaseType::config);
    EXPECT_TRUE(config->TableExists("dict_extra"));
    EXPECT_FALSE(config->TableExists("dict_extra' OR '1'='1"));
    EXPECT_TRUE(manager.IsExtraWord("CAT"));
    auto count = config->ExcuteSql("SELECT count(*) AS n FROM dict_extra");
    ASSERT_TRUE(count && count->Read());
    EXPECT_EQ(count->GetInt64("n"), 403);
}

}  // namespace
}  // namespace ws::test
