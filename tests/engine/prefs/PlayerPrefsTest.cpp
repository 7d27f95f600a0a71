/*
 * Drives the preferences store through its static interface and compares what it gives back after
 * closing and reopening, when values must come from the file. PlayerPrefs holds one open store for
 * the process, while each test has a temporary folder of its own with prefs.db in it. Damage,
 * locks and permissions are applied to that path from outside, and disk faults are injected with
 * FaultyVfs or produced on a small mounted disk. Log lines are part of the contract: a test takes
 * the ones it provokes, with their exact number, and teardown fails on whatever is left.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/FaultyVfs.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so the template has to be a writable
        // array and not a string literal.
        char tmpl[] = "/tmp/ws-prefs-XXXXXX";
        dir = mkdtemp(tmpl);
        path = (dir / "prefs.db").string();
    }
    void TearDown() override {
        // Closed before the folder goes, and before the log is checked, so a complaint made while
        // closing counts too. Tests that have already closed the store pass through here as well.
        PlayerPrefs::Close();
        fs::remove_all(dir);
        // Compared with an empty list instead of asking empty(), so a failure prints the leftover
        // lines.
        EXPECT_EQ(m_Log.Problems(), std::vector<std::string>{}) << "warnings or errors nobody checked";
    }
    // Files in the folder whose name marks them as moved aside.
    std::vector<std::string> MovedAside() const {
        // Only names that begin with the prefix count; prefs.db itself and its -wal and -shm
        // companions do not.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find("prefs.db.corrupt-") == 0)
                names.push_back(e.path().filename().string());
        return names;
    }
    fs::path dir;
    std::string path;
    engine::LogCapture m_Log;  // a test that provokes a warning takes it: m_Log.Take("...")
};

TEST_F(PrefsTest, TypedValuesRoundTripAndPersist) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // The length is given because a string built from the literal alone would end at the NUL and
    // hold just "a".
    const std::string withNul("a\0b", 3);
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Zoë ✓"));
    EXPECT_TRUE(PlayerPrefs::SetString("nul", withNul));
    EXPECT_TRUE(PlayerPrefs::SetString("empty", ""));
    EXPECT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int32_t>::min()));
    EXPECT_TRUE(PlayerPrefs::SetInt("max", std::numeric_limits<int32_t>::max()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("f", 0.1f));
    EXPECT_TRUE(PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity()));
    // SQLite turns a bound NaN into NULL, so this value needs care in the store. It is read back
    // with default 1 and tested with isnan, since NaN is unequal even to itself.
    EXPECT_TRUE(PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerCoin", 200));
    EXPECT_TRUE(PlayerPrefs::SetInt("PlayerCoin", 150));  // overwrite

    // Reopening makes the reads below come from the file, not from anything kept in memory.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Zoë ✓");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // A stored empty string is a value: the default is for absent keys only.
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
    EXPECT_TRUE(PlayerPrefs::SetString("s", "1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("i", 1));
    EXPECT_TRUE(PlayerPrefs::SetFloat("f", 1.f));
    // The text "1" could be converted to the number 1. The default 7 differs from it, so any
    // silent conversion between kinds shows.
    EXPECT_EQ(PlayerPrefs::GetInt("s", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("s", 7.f), 7.f);
    EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("i", 7.f), 7.f);
    EXPECT_EQ(PlayerPrefs::GetString("f", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
    // Rewriting with another kind replaces the old one.
    EXPECT_TRUE(PlayerPrefs::SetInt("s", 5));
    EXPECT_EQ(PlayerPrefs::GetInt("s"), 5);
    // A key has one value of one kind; the string must not survive beside the new integer.
    EXPECT_EQ(PlayerPrefs::GetString("s", "gone"), "gone");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
    EXPECT_TRUE(PlayerPrefs::SetString("b", "x"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // DeleteAll empties the store but leaves it open and usable.
    EXPECT_TRUE(PlayerPrefs::SetInt("a", 2));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, ClosedStoreGivesDefaultsAndDropsWrites) {
    EXPECT_FALSE(PlayerPrefs::SetInt("a", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::DeleteKey("a"));
    EXPECT_FALSE(PlayerPrefs::DeleteAll());
    // The refused write is not kept for later: opening a store afterwards does not bring it in.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // SetInt and DeleteKey each name the key, which makes two; DeleteAll logs the "all keys" line.
    // The reads log nothing, or teardown would fail.
    EXPECT_EQ(m_Log.Take("[error] prefs: no store open; write of \"a\" dropped"), 2u);
    EXPECT_EQ(m_Log.Take("[error] prefs: no store open; write of \"all keys\" dropped"), 1u);
}

// Builds a healthy store with enough rows to span many pages, left in WAL mode as the game leaves it
// or folded back into one file.
void WriteHealthyStore(const std::string& path, bool walMode = false) {
    // A failed ASSERT in a helper returns from the helper only; the calling test carries on with
    // its failure recorded.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 0; i < 400; ++i)
        EXPECT_TRUE(PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v')));
    PlayerPrefs::Close();
    if (walMode) return;
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Leaving WAL mode copies the log into the main file and deletes it. SQLite allows that only
    // to the sole connection, hence the Close above.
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
             // The SQLite header is 100 bytes long. Bytes 100 to 8099 are overwritten, so the file
             // still announces itself as a database and the damage shows only once its pages are
             // read.
             f.seekp(100);
             f << std::string(8000, '\x01');
         }},
        {"truncated",
         [](const std::string& p) {
             WriteHealthyStore(p);
             // The header still gives the full page count while two thirds of the pages are gone.
             fs::resize_file(p, fs::file_size(p) / 3);
         }},
        {"a directory in the way",
         [](const std::string& p) {
             fs::create_directory(p);
             // With a file inside, the folder cannot be removed as an empty one would be.
             std::ofstream(p + "/inside") << "x";
         }},
        {"a database of another shape",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Sound as far as SQLite is concerned, and with the expected table name, but the
             // columns are wrong.
             sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a prefs table without its primary key",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Without the primary key the table accepts the same key twice, as the two 'key1'
             // rows below show, so a lookup would have no single answer.
             sqlite3_exec(db, "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, value)", nullptr,
                          nullptr, nullptr);
             sqlite3_exec(db, "INSERT INTO prefs VALUES('key1', 0, 'a'), ('key1', 0, 'b')", nullptr, nullptr,
                          nullptr);
             sqlite3_close(db);
         }},
        {"a prefs table with an extra column",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value, extra)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"a symbolic link", [](const std::string& p) { fs::create_symlink(p + ".elsewhere", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the one file expected to be moved aside can only come
        // from this case.
        fs::remove_all(dir);
        fs::create_directory(dir);
        c.damage(path);
        // The previous case ends with its store open; closing here makes the next Open start from
        // the damaged path.
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 3));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
        // Still one: the replacement is healthy, so opening it a second time moves nothing.
        EXPECT_EQ(MovedAside().size(), 1u);
        EXPECT_FALSE(fs::exists(path + ".elsewhere"));  // a link is never followed
    }
    // Eight cases with one damaged opening each; the reopening of the replacement adds no line.
    EXPECT_EQ(m_Log.Take("/prefs.db is damaged ("), 8u);
    EXPECT_EQ(m_Log.Take("[warning] prefs: moved damaged store aside to"), 8u);
}

// A file that cannot be read gives an empty string, which is why callers that could be misled by
// it check for that.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A store that only cannot be written is never moved aside nor changed, however often the game starts
// on it; it is read where it can be, and takes changes again once the disk does.
TEST_F(PrefsTest, UnwritableStoreSurvivesByteForByte) {
    using Fault = FaultyVfs::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool walMode;   // the store as the game leaves it, or folded back into one file
        bool readable;  // its values can still be read
    } cases[] = {
        {"full disk", Fault::DiskFull, true, true},
        {"full disk, store in one file", Fault::DiskFull, false, true},
        {"write error", Fault::WriteError, true, true},
        {"write error, store in one file", Fault::WriteError, false, true},
        {"shared memory cannot grow", Fault::SharedMemory, true, true},
        {"shared memory cannot grow, store in one file", Fault::SharedMemory, false, true},
    };
    // Created before any store is opened, because SQLite picks the default file layer when a
    // connection is opened.
    FaultyVfs vfs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        // Has to be written while no fault is active; the previous case set it back to None.
        WriteHealthyStore(path, c.walMode);
        const std::string before = Bytes(path);
        ASSERT_FALSE(before.empty());

        vfs.SetFault(c.fault);
        // Repeated because opening a store may itself try to write or recover something, and the
        // harm could add up from start to start.
        for (int start = 0; start < 3; ++start) {
            PlayerPrefs::Open(path);
            EXPECT_EQ(PlayerPrefs::GetString("key1", "default"),
                      c.readable ? std::string(200, 'v') : "default");
            EXPECT_FALSE(PlayerPrefs::SetString("key1", "changed")) << "a refused write says so";
            EXPECT_FALSE(PlayerPrefs::SetInt("new", 1));
            EXPECT_FALSE(PlayerPrefs::DeleteKey("key2"));
            PlayerPrefs::Close();
        }
        EXPECT_TRUE(MovedAside().empty());
        // Compared inside EXPECT_TRUE so a failure does not print the whole file. Only prefs.db is
        // compared, not its companion files.
        EXPECT_TRUE(Bytes(path) == before) << "the store file changed";

        vfs.SetFault(Fault::None);
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_TRUE(PlayerPrefs::IsWritable());
        EXPECT_EQ(PlayerPrefs::GetString("key1"), std::string(200, 'v'));
        EXPECT_EQ(PlayerPrefs::GetString("key399"), std::string(200, 'v'));
        // A refused write must not turn up later, for instance from a leftover log.
        EXPECT_FALSE(PlayerPrefs::HasKey("new"));
        EXPECT_TRUE(PlayerPrefs::SetInt("new", 2));
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(path));
        EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
        PlayerPrefs::Close();
    }
    // Six cases with three starts and three refused changes each make 54 refusals, yet 6 + 12 = 18
    // lines in all: refusals are not logged one by one.
    EXPECT_EQ(m_Log.Take("/prefs.db cannot take changes ("), 6u);
    EXPECT_EQ(m_Log.Take("/prefs.db cannot be written (journal mode: "), 12u);
}

// The same on a real disk that is full: a small file system, filled to the last byte beside a healthy
// store. Needs root to mount it, so it is skipped elsewhere (the injected faults above cover CI).
TEST_F(PrefsTest, RealFullDiskLeavesTheStoreByteForByte) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    // Undoes the mount on every way out, including a failed ASSERT, which returns from the test at
    // once. The store is closed first so that it holds no file there, and teardown then finds an
    // ordinary folder.
    struct Unmount {
        fs::path at;
        ~Unmount() {
            PlayerPrefs::Close();
            ::umount2(at.c_str(), MNT_DETACH);
        }
    } unmount{disk};
    const std::string store = (disk / "prefs.db").string();
    for (bool walMode : {true, false}) {
        SCOPED_TRACE(walMode ? "store as the game leaves it" : "store in one file");
        for (const auto& e : fs::directory_iterator(disk)) fs::remove(e.path());
        // Built elsewhere: its log alone would not fit on the small disk.
        fs::remove(path);
        WriteHealthyStore(path, walMode);
        // Only the main file is copied. key1 and key399 are read from the copy below, so a closed
        // store must have its rows in that file even in WAL mode.
        fs::copy_file(path, store);
        const std::string before = Bytes(store);
        {
            // Fill every byte that is left.
            std::ofstream filler(disk / "filler", std::ios::binary);
            std::string block(4096, 'f');
            // Flushing after each block makes the stream report the full disk at once instead of
            // holding the data in its buffer.
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        for (int start = 0; start < 3; ++start) {
            PlayerPrefs::Open(store);
            EXPECT_EQ(PlayerPrefs::GetString("key1", "default"), std::string(200, 'v'));
            EXPECT_FALSE(PlayerPrefs::SetString("key1", "changed"));
            // 20 values of 4000 bytes are 80,000 bytes, too much to slip into spare room inside
            // pages the store already owns.
            for (int i = 0; i < 20; ++i)
                EXPECT_FALSE(PlayerPrefs::SetString("more" + std::to_string(i), std::string(4000, 'm')));
            PlayerPrefs::Close();
        }
        // MovedAside looks in the outer folder only, so the mounted one is searched here.
        for (const auto& e : fs::directory_iterator(disk))
            EXPECT_EQ(e.path().filename().string().find("prefs.db.corrupt-"), std::string::npos);
        EXPECT_TRUE(Bytes(store) == before) << "the store file changed";

        fs::remove(disk / "filler");
        ASSERT_TRUE(PlayerPrefs::Open(store));
        EXPECT_TRUE(PlayerPrefs::IsWritable());
        EXPECT_EQ(PlayerPrefs::GetString("key399"), std::string(200, 'v'));
        EXPECT_TRUE(PlayerPrefs::SetInt("after", 1));
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
        PlayerPrefs::Close();
    }
    // Two store forms with three starts each; the 21 refused writes in a start add no further
    // lines.
    EXPECT_EQ(m_Log.Take("/prefs.db cannot be written (journal mode: "), 6u);
}

// A full disk in the middle of play: the writes are dropped and said once, the store stays whole, and
// writes go through again once there is room.
TEST_F(PrefsTest, DiskFillingDuringPlayDropsWritesAndRecovers) {
    FaultyVfs vfs;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 10));
    // Switched on while the store is open, so the fault strikes a connection that has already been
    // writing.
    vfs.SetFault(FaultyVfs::Fault::DiskFull);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(PlayerPrefs::SetInt("coins", 100 + i)) << i;
    // Proves the injected fault was really met. How many of the 50 calls get as far as the disk is
    // left to the store.
    EXPECT_GT(vfs.Refused(), 0);
    // The last value that was committed, not one of the refused 100 to 149.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    vfs.SetFault(FaultyVfs::Fault::None);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 20));
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 20);
    // One line for 50 refusals; the text in brackets is SQLite's own wording for SQLITE_FULL.
    EXPECT_EQ(m_Log.Take("/prefs.db cannot take changes (database or disk is full)"), 1u);
}

TEST_F(PrefsTest, StoreWithoutWritePermissionIsReadAndLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anything";
    struct Case {
        const char* name;
        void (*lock)(const fs::path& dir, const std::string& path);
        bool readable;
    } cases[] = {
        {"read-only file", [](const fs::path&, const std::string& p) { ::chmod(p.c_str(), 0400); }, true},
        {"read-only folder", [](const fs::path& d, const std::string&) { ::chmod(d.c_str(), 0500); }, true},
        {"no permission at all", [](const fs::path&, const std::string& p) { ::chmod(p.c_str(), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::chmod(dir.c_str(), 0700);
        // The folder is made writable just before, since entries cannot be deleted from a
        // read-only one.
        fs::remove_all(dir);
        fs::create_directory(dir);
        // In the one-file form reading needs no -wal or -shm file, which a read-only folder would
        // not let SQLite create.
        WriteHealthyStore(path, false);
        const std::string before = Bytes(path);
        c.lock(dir, path);
        PlayerPrefs::Open(path);
        EXPECT_FALSE(PlayerPrefs::IsWritable());
        EXPECT_EQ(PlayerPrefs::GetString("key1", "default"), c.readable ? std::string(200, 'v') : "default");
        EXPECT_FALSE(PlayerPrefs::SetString("key1", "changed"));
        PlayerPrefs::Close();
        ::chmod(dir.c_str(), 0700);
        ::chmod(path.c_str(), 0600);
        EXPECT_TRUE(MovedAside().empty());
        // The permissions are restored above first; otherwise Bytes could not read a file with
        // mode 0.
        EXPECT_TRUE(Bytes(path) == before) << "the store file changed";
    }
    // The two readable cases open without write access and log this. The third never opens, so its
    // SetString finds no store and gives the last line.
    EXPECT_EQ(m_Log.Take("/prefs.db cannot be written (journal mode: "), 2u);
    EXPECT_EQ(m_Log.Take("/prefs.db cannot be opened ("), 1u);
    EXPECT_EQ(m_Log.Take("[error] prefs: no store open; write of \"key1\" dropped"), 1u);
}

TEST_F(PrefsTest, StoreLockedByAnotherCopyIsLeftAlone) {
    WriteHealthyStore(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once, and the exclusive locking mode keeps it past the
    // COMMIT until the connection is closed.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // A locked store is busy, not damaged: Open fails and leaves the file where it is.
    EXPECT_FALSE(PlayerPrefs::Open(path));
    EXPECT_TRUE(MovedAside().empty());
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_TRUE(PlayerPrefs::HasKey("key1"));
    EXPECT_EQ(m_Log.Take("/prefs.db is in use ("), 1u);
}

TEST_F(PrefsTest, UnwritableFolderReportsFailure) {
    // Open does not create missing parent folders.
    EXPECT_FALSE(PlayerPrefs::Open((dir / "no" / "such" / "prefs.db").string()));
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(m_Log.Take("/no/such/prefs.db cannot be opened ("), 1u);
}

}  // namespace
}  // namespace engine
