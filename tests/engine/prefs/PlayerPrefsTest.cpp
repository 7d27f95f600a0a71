#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        char tmpl[] = "/tmp/ws-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(dir);
    }
    // Files in the folder whose name marks them as moved aside.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("prefs.db.corrupt-") == 0)
                names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir;
    std::string path;
};

TEST_F(PrefsTest, TypedValuesRoundTripAndPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetString("name", "Zoë ✓");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max());
    PlayerPrefs::SetFloat("f", 0.1f);
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetInt("PlayerCoin", 200);
    PlayerPrefs::SetInt("PlayerCoin", 150);  // overwrite

    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë ✓");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "dflt"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCoin"), 150);
    EXPECT_EQ(PlayerPrefs::GetInt("absent", -1), -1);
}

TEST_F(PrefsTest, KeyIsReadOnlyWithTheKindItWasWrittenAs) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetString("s", "1");
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 1.f);
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 7.f), 7.f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 7.f), 7.f);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
    // Rewriting with another kind replaces the old one.
    PlayerPrefs::SetInt("s", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("s", "gone"), "gone");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, ClosedStoreGivesDefaultsAndDropsWrites) {
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

// Builds a healthy store with enough rows to span many pages.
void WriteHealthyStore(const std::string& path) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);  // fold the log in
    sqlite3_close(db);
}

TEST_F(PrefsTest, DamagedStoreIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    } cases[] = {
        {"garbage bytes",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, '\x5a'); }},
        {"garbage after a valid header",
         [](const std::string& p) {
             WriteHealthyStore(p);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(100);
             f << std::string(8000, '\x01');
         }},
        {"truncated",
         [](const std::string& p) {
             WriteHealthyStore(p);
             fs::resize_file(p, fs::file_size(p) / 3);
         }},
        {"a directory in the way",
         [](const std::string& p) {
             fs::create_directory(p);
             std::ofstream(p + "/inside") << "x";
         }},
        {"a database of another shape",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"no permission",
         [](const std::string& p) {
             WriteHealthyStore(p);
             ::chmod(p.c_str(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission" && geteuid() == 0) continue;  // root reads anything
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.damage(path);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        PlayerPrefs::SetInt("fresh", 3);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
        EXPECT_EQ(MovedAside().size(), 1u);
    }
}

TEST_F(PrefsTest, StoreLockedByAnotherCopyIsLeftAlone) {
    WriteHealthyStore(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(MovedAside().empty());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::HasKey("key1"));
}

TEST_F(PrefsTest, UnwritableFolderReportsFailure) {
    EXPECT_FALSE(PlayerPrefs::Open((dir / "no" / "such" / "prefs.db").string()));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
}

}  // namespace
}  // namespace engine
