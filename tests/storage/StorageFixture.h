/*
 * Gives each storage test its own surroundings and lets it play several runs of the app in them.
 * SetUp points the process-wide log, preferences and paths into one new folder before it makes the
 * engine; TearDown ends the manager and the engine first, then lets go of the rest. In between,
 * Start and Stop enclose one run and can be repeated, because the folder and the preferences last
 * from one run to the next. The byte helpers let a test damage or compare whole files.
 */
#pragma once
// A temporary assets folder holding a small packaged dictionary, a temporary data folder and preference
// store, a running engine with one scene, and the log captured to a file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "storage/SqliteManager.h"
#include "support/FailureLog.h"

namespace ws::test {

using Words = std::vector<std::pair<std::string, std::string>>;

// Writes a dict_extra database like the packaged one; `filler` extra rows make it span many pages.
inline void WriteDictionary(const std::string& path, const Words& words, int filler = 0) {
    // An existing database would be opened as it is, and CREATE TABLE would then fail. Tests do
    // call this again on the same path.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // One transaction covers all the inserts, so hundreds of rows cost a single commit.
    ASSERT_EQ(sqlite3_exec(
                  db,
                  "PRAGMA journal_mode=OFF; CREATE TABLE dict_extra(word TEXT PRIMARY KEY, definition TEXT);"
                  "BEGIN;",
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO dict_extra VALUES(?1, ?2)", -1, &insert, nullptr),
              SQLITE_OK);
    auto add = [&](const std::string& word, const std::string& definition) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the binding does not depend on how long
        // the strings live.
        sqlite3_bind_text(insert, 1, word.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, definition.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(insert);
    };
    for (const auto& [word, definition] : words) add(word, definition);
    // 400 rows of 200 characters come to over 80,000 bytes, more than the 64 KiB the full-disk
    // test requires.
    for (int i = 0; i < filler; ++i) add("FILLER" + std::to_string(i), std::string(200, 'x'));
    // sqlite3_close refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(insert);
    ASSERT_EQ(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A missing file reads as an empty string, just like an empty one, so tests check existence
// separately.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws_storage_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
        std::filesystem::create_directories(m_Dir + "/assets/db");
        ASSERT_TRUE(engine::Log::SetFile(m_Dir + "/log.txt"));
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_Dir + "/prefs.db"));
        engine::Paths::SetAssetsDir(m_Dir + "/assets");
        engine::Paths::SetDataDir(m_Dir + "/data");
        // Three words and 400 fillers, FILLER0 to FILLER399, make the 403 rows that a test counts.
        WriteDictionary(Packaged(),
                        {{"CAT", "A small feline"}, {"O'CLOCK", "Of the clock"}, {"DOG", "A canine"}}, 400);
        m_Engine = std::make_unique<engine::Engine>();
        m_Engine->Scenes().RegisterScene("Loading", [](engine::Scene&) {});
        ASSERT_TRUE(m_Engine->Scenes().LoadScene("Loading"));
    }
    void TearDown() override {
        Stop();
        m_Engine.reset();
        engine::PlayerPrefs::Close();
        engine::Paths::SetAssetsDir("");
        engine::Paths::SetDataDir("");
        engine::Log::SetMinLevel(engine::LogLevel::Info);
        engine::Log::SetFile("");
        // Last, since the log and the preferences have files in this folder until they are closed.
        std::filesystem::remove_all(m_Dir);
    }

    // A manager as on a start of the app: it has woken, its file work is done and a frame has run.
    SqliteManager& Start() {
        SqliteManager& manager = SqliteManager::Instance();
        EXPECT_TRUE(manager.ExtractTask().WaitFor(10));
        m_Engine->Step(1.0 / 60);
        return manager;
    }
    // Ends the manager as at the end of a run.
    void Stop() {
        // Checked first because Instance() would make a manager only to destroy it. This lets
        // TearDown call Stop again after a test has done so.
        if (SqliteManager::CheckInstance()) SqliteManager::Instance().Destroy();
        // TearDown runs even when SetUp failed early, and then there is no engine yet.
        if (m_Engine) m_Engine->Step(1.0 / 60);
    }

    std::string Packaged() const { return m_Dir + "/assets/db/config.db"; }
    std::string Copy() const { return m_Dir + "/data/config.db"; }
    // Reads 0 when no copy has been recorded.
    int32_t Version() const { return engine::PlayerPrefs::GetInt("ExtralFileSqlLevel", 0); }

    std::string LogText() const { return ReadBytes(m_Dir + "/log.txt"); }
    size_t LogCount(const std::string& needle) const {
        const std::string text = LogText();
        size_t count = 0;
        // Moves on by one character, so overlapping matches count too: "aa" is found twice in
        // "aaa".
        for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
        return count;
    }
    // Later counts then cover only what is logged from here on.
    void ClearLog() { WriteBytes(m_Dir + "/log.txt", ""); }

    std::string m_Dir;
    std::unique_ptr<engine::Engine> m_Engine;
};

}  // namespace ws::test
