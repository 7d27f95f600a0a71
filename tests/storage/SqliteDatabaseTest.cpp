// One database file: statements run on its serial worker queue, values are bound, names are checked.
#include "storage/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <any>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/threading/BoundedScheduler.h"
#include "storage/StorageFixture.h"

namespace ws::test {
namespace {

// SQL functions that report, from inside a statement, which thread runs it and how many statements of
// the file run at once.
std::atomic<int> g_Active{0};
// The highest value g_Active has reached. It stays at 1 as long as no two hold() calls overlap.
std::atomic<int> g_MostActive{0};

void OnWorker(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_int(context, engine::BoundedScheduler::IsAnyWorkerThread() ? 1 : 0);
}

// Counts itself in, records the peak, stays a moment and counts itself out.
void Hold(sqlite3_context* context, int, sqlite3_value**) {
    const int now = ++g_Active;
    // Raises the peak and never lowers it. A failed exchange reloads `seen`, so the loop tries
    // again, or ends if another thread has stored a number at least as high. With now 2 and seen 1
    // it stores 2.
    for (int seen = g_MostActive; now > seen && !g_MostActive.compare_exchange_weak(seen, now);) {
    }
    // The pause widens the window in which an overlapping statement would be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    --g_Active;
    sqlite3_result_int(context, 1);
}

// Has the form of an SQLite extension's entry point, which SQLite calls with each new connection.
// That puts the probes into connections the test never holds itself.
int AddProbes(sqlite3* db, const char**, const sqlite3_api_routines*) {
    sqlite3_create_function(db, "on_worker", 0, SQLITE_UTF8, nullptr, OnWorker, nullptr, nullptr);
    sqlite3_create_function(db, "hold", 0, SQLITE_UTF8, nullptr, Hold, nullptr, nullptr);
    return SQLITE_OK;
}

using EntryPoint = void (*)();

class SqliteDatabaseTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // Applies only to connections opened afterwards, so it must come before a test makes its
        // SqliteDatabase.
        sqlite3_auto_extension(reinterpret_cast<EntryPoint>(&AddProbes));
    }
    void TearDown() override {
        // The list of extensions belongs to the whole process. Left in, the probes would be added
        // to the connections of later tests too.
        sqlite3_cancel_auto_extension(reinterpret_cast<EntryPoint>(&AddProbes));
        StorageTest::TearDown();
    }
};

TEST_F(SqliteDatabaseTest, StatementsRunOneAtATimeOnTheWorkerQueueAndHandBackTheirRows) {
    SqliteDatabase db("scratch.db");
    ASSERT_TRUE(db.IsOpen());
    ASSERT_NE(db.Queue(), nullptr);
    // Asking for a serial queue by the file's name must give the very queue the database uses.
    EXPECT_EQ(db.Queue(), TaskQueue::CreateGlobalSerialQueue("scratch.db"));

    // The values fill ?1 to ?4 in order, and std::monostate stands for NULL.
    auto where = db.ExcuteSql("SELECT on_worker() AS worker, ?1 AS echo, ?2 AS n, ?3 AS r, ?4 AS blank",
                              {std::string("it's"), int64_t(7), 2.5, std::monostate{}});
    ASSERT_NE(where, nullptr) << LogText();
    // The caller must not be a worker itself, or the 1 read from on_worker() below would prove
    // nothing.
    EXPECT_FALSE(engine::BoundedScheduler::IsAnyWorkerThread());
    ASSERT_TRUE(where->Read());
    EXPECT_EQ(where->GetInt64("worker"), 1);
    EXPECT_EQ(where->GetString("echo"), "it's");
    EXPECT_EQ(where->GetInt64("n"), 7);
    EXPECT_EQ(where->GetString("n"), "7");
    EXPECT_TRUE(where->IsDBNull("blank"));
    const std::map<std::string, std::any> row = where->RowData();
    EXPECT_EQ(std::any_cast<double>(row.at("r")), 2.5);
    // A NULL column is left out of the map altogether, so a look-up with at() would throw.
    EXPECT_EQ(row.count("blank"), 0u);
    EXPECT_FALSE(where->Read());

    // Four threads at once: the file's statements still never overlap, and each caller gets its rows.
    g_Active = 0;
    g_MostActive = 0;
    std::atomic<int> answered{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&db, &answered, t] {
            for (int i = 0; i < 5; ++i) {
                auto reader = db.ExcuteSql("SELECT hold(), ?1 AS caller", {int64_t(t)});
                // Counts only a row carrying the thread's own number, so swapped results would
                // show. Four threads with five statements each make the 20 expected below.
                if (reader && reader->Read() && reader->GetInt64("caller") == t) ++answered;
            }
        });
    }
    for (std::thread& c : callers) c.join();
    EXPECT_EQ(answered, 20);
    // Exactly 1 shows both that hold() ran and that it never ran twice at once.
    EXPECT_EQ(g_MostActive, 1);
}

TEST_F(SqliteDatabaseTest, StatementsThatCannotRunGiveNoReaderAndOneLogLine) {
    SqliteDatabase db("scratch.db");
    ASSERT_TRUE(db.CreateTabel("t", {"a"}, {"TEXT"}));
    ClearLog();
    EXPECT_EQ(db.ExcuteSql("SELECT a FROM t WHERE a = ?1"), nullptr);             // value missing
    EXPECT_EQ(db.ExcuteSql("SELECT a FROM t", {std::string("extra")}), nullptr);  // value unused
    // The whole text is refused, not just its second half. The table is checked below to show the
    // DROP did not run.
    EXPECT_EQ(db.ExcuteSql("SELECT a FROM t; DROP TABLE t"), nullptr);            // second statement
    EXPECT_EQ(db.ExcuteSql("SELECT nope FROM t"), nullptr);                       // SQLite error
    EXPECT_TRUE(db.TableExists("t"));
    // Four refused calls leave a single warning between them.
    EXPECT_EQ(LogCount("[warning] SqliteHelper: statement failed"), 1u) << LogText();

    db.Close();
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.ExcuteSql("SELECT 1"), nullptr);
    EXPECT_FALSE(db.TableExists("t"));
    // Closing keeps the file, so the table is there again after reopening.
    EXPECT_TRUE(db.OpenDB());
    EXPECT_TRUE(db.TableExists("t"));
}

TEST_F(SqliteDatabaseTest, BuildersBindTheirValuesAndRefuseNamesThatAreNotPlain) {
    SqliteDatabase db("scratch.db");
    ClearLog();
    EXPECT_FALSE(db.CreateTabel("words", {"word", "definition"}, {"TEXT"}));
    EXPECT_EQ(LogCount("Colum's Length != ColumType's Length"), 1u);
    EXPECT_FALSE(db.TableExists("words"));

    ASSERT_TRUE(db.CreateTabel("words", {"word", "definition"}, {"TEXT PRIMARY KEY", "TEXT"}));
    // Pasted into the statement, the quote would end the literal. Bound, it is plain text, which
    // the first update below has to match to find its row.
    const std::string hostile = "'); DROP TABLE words; --";
    EXPECT_TRUE(db.Insert("words", {"CAT", hostile}));
    EXPECT_TRUE(db.Insert("words", {"DOG", "A canine"}));
    EXPECT_TRUE(db.Insert("words", {"COW", "A bovine"}));
    EXPECT_FALSE(db.Insert("words", {}));
    EXPECT_EQ(LogCount("Values's length == 0"), 1u);

    // Both lists alternate name and value: set definition to "A feline" where word is CAT and
    // definition is the hostile text.
    EXPECT_TRUE(db.UpdateAND("words", {"definition", "A feline"}, {"word", "CAT", "definition", hostile}));
    // As statement text, '1'='1' would match every row and turn CAT into "Farm animal" too.
    EXPECT_TRUE(db.UpdateOR("words", {"definition", "Farm animal"}, {"word", "COW", "word", "x' OR '1'='1"}));
    EXPECT_FALSE(db.UpdateOR("words", {"definition"}, {"word", "COW"}));
    EXPECT_EQ(LogCount("Colums Length has error!!!"), 1u);
    // An empty condition list is refused, so a forgotten condition cannot change the whole table.
    EXPECT_FALSE(db.UpdateAND("words", {"definition", "x"}, {}));
    EXPECT_EQ(LogCount("Options Length has error!!!"), 1u);
    EXPECT_TRUE(db.DeleteOR("words", {"word", "DOG", "word", "' OR 1=1 --"}));
    EXPECT_FALSE(db.DeleteAND("words", {}));
    EXPECT_EQ(LogCount("Colums == null || Colums.Length == 0"), 1u);

    // Names go into the statement's text, so anything but a plain name is refused outright.
    EXPECT_FALSE(db.Insert("words; DROP TABLE words", {"x", "y"}));
    EXPECT_FALSE(db.DeleteAND("words", {"word = word OR 1", "x"}));
    // Column types are part of the statement's text as well and get the same check.
    EXPECT_FALSE(db.CreateTabel("other", {"a"}, {"TEXT); DROP TABLE words; --"}));
    EXPECT_FALSE(db.TableExists("other"));

    auto rows = db.ExcuteSql("SELECT * FROM words ORDER BY word");
    ASSERT_NE(rows, nullptr);
    std::vector<std::string> seen;
    while (rows->Read()) seen.push_back(rows->GetString("word") + "=" + rows->GetString("definition"));
    // Three rows went in, DOG was deleted and the other two were updated once each. Any hostile
    // value that had run as SQL would show here.
    EXPECT_EQ(seen, (std::vector<std::string>{"CAT=A feline", "COW=Farm animal"}));
    rows->Close();
    EXPECT_FALSE(rows->Read());
}

}  // namespace
}  // namespace ws::test
