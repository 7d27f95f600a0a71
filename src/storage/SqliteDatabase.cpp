/*
 * Runs SQL on one SQLite file and builds the simple create, insert, update and delete statements
 * for its callers. The builders check the names, put values into numbered parameters and go
 * through Run to ExcuteSql, which hands Execute to the serial queue and waits for the finished
 * reader. The connection is opened, used and closed only on that queue, which matters because it
 * is opened without SQLite's own lock. Compiled statements are cached per connection, so Execute
 * must leave each one reset and unbound. A null reader means failure, while a statement without
 * rows gives an empty reader.
 */
#include "storage/SqliteDatabase.h"

#include <sqlite3.h>

#include <cctype>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace ws {

namespace {

constexpr const char* kTag = "SqliteHelper";
// Prepared statements kept per connection; the dictionary's IN lists vary in length, so the cache is
// bounded rather than growing with every distinct list.
constexpr size_t kMaxCachedStatements = 32;

// A table or column name we are willing to put into a statement's text.
bool IsPlainName(const std::string& name) {
    // The cast is needed because the character functions are undefined for negative char values.
    // "level_2" passes, while "2level", "a b" and an empty name do not.
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// A column type such as "TEXT" or "INTEGER PRIMARY KEY" or "VARCHAR(20)".
bool IsPlainType(const std::string& type) {
    // A type goes into the SQL unquoted, so this character set is what keeps it within its column
    // definition. The comma is not in it, so "DECIMAL(10,2)" is refused.
    if (type.empty()) return false;
    for (char c : type)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ' ' || c == '(' || c == ')'))
            return false;
    return true;
}

// Does no escaping of its own: it relies on IsPlainName having ruled out quote marks. The quotes
// let a keyword such as "order" serve as a name.
std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// Returns false so that a builder can log and give up in one return statement.
bool RefuseName(const std::string& name) {
    engine::Log::Error(kTag, "refused the table or column name \"" + name + "\"");
    return false;
}

}  // namespace

// Owns the SQLite handle and the statements compiled on it. Must be used and destroyed on the
// queue.
struct SqliteDatabase::Connection {
    sqlite3* db = nullptr;
    // The connection's reusable commands, by statement text.
    std::unordered_map<std::string, sqlite3_stmt*> commands;
    bool failureLogged = false;

    ~Connection() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // some.
        Forget();
        if (db) sqlite3_close(db);
    }
    // Every pointer Command has handed out is dead after this, so it must not run while one is in
    // use.
    void Forget() {
        for (auto& [sql, stmt] : commands) sqlite3_finalize(stmt);
        commands.clear();
    }
    // Logs just the first failure of a connection, so a statement failing over and over does not
    // flood the log. Reopening makes a new Connection and so allows one more warning.
    void Fail(const std::string& dbName, const std::string& why) {
        if (failureLogged) return;
        failureLogged = true;
        engine::Log::Warning(kTag, "statement failed on " + dbName + ": " + why);
    }
    // The prepared command for `sql`, null (with `why`) when it does not compile or holds more than one
    // statement.
    sqlite3_stmt* Command(const std::string& sql, std::string& why) {
        auto found = commands.find(sql);
        if (found != commands.end()) return found->second;
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for a long time. The
        // tail is set to the text after the first statement.
        if (sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail) !=
            SQLITE_OK) {
            why = sqlite3_errmsg(db);
            return nullptr;
        }
        // Only spaces and semicolons may follow: "SELECT 1; " is accepted, "SELECT 1; SELECT 2" is
        // refused. Without this check the second statement would be silently ignored.
        for (const char* p = tail; p && *p; ++p) {
            if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
                sqlite3_finalize(stmt);
                why = "more than one statement in \"" + sql + "\"";
                return nullptr;
            }
        }
        // SQLite reports success but gives no statement for text that is empty or only a comment.
        if (!stmt) {
            why = "no statement in \"" + sql + "\"";
            return nullptr;
        }
        // The whole cache is dropped at once when it holds 32 entries. The new statement is not in
        // it yet, so it survives.
        if (commands.size() >= kMaxCachedStatements) Forget();
        commands.emplace(sql, stmt);
        return stmt;
    }
};

// Opens at once. The constructor has no result to report, so a failed open leaves the object
// closed and its statements return null.
SqliteDatabase::SqliteDatabase(const std::string& dbName, OpenMode mode, const std::string& queueTag)
    : m_DBName(dbName),
      m_Mode(mode),
      m_Queue(TaskQueue::CreateGlobalSerialQueue(queueTag.empty() ? dbName : queueTag)) {
    const std::string folder = engine::Platform::Current().PersistentDataPath();
    m_ConnectionString = "URI=file:" + folder + "/" + dbName;
    // Without a data folder the path stays empty, which OpenDB treats as a failure instead of
    // opening a file at the root.
    if (!folder.empty()) m_Path = folder + "/" + dbName;
    OpenDB();
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

bool SqliteDatabase::OpenDB() {
    // An earlier connection is dropped first, so a failed reopen leaves the database closed rather
    // than on the old connection.
    Close();
    if (!m_Queue) {
        engine::Log::Warning(kTag, "no queue for " + m_DBName);
        return false;
    }
    std::string error = "no data folder";
    bool opened = false;
    // The lambda writes to locals by reference, which works because RunSync waits for it to
    // finish.
    m_Queue->RunSync([&] {
        if (m_Path.empty()) return;
        auto c = std::make_unique<Connection>();
        const int flags = (m_Mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                                                        : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                          SQLITE_OPEN_NOMUTEX;
        // On an early return the local Connection closes whatever handle the open produced.
        int rc = sqlite3_open_v2(m_Path.c_str(), &c->db, flags, nullptr);
        // Any file opens; reading the schema is what finds out whether it is a database.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(c->db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The handle can be null when the open fails, and then the text comes from the result
            // code alone.
            error = c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc);
            error += " (" + m_Path + ")";
            return;
        }
        m_Connection = std::move(c);
        m_IsOpen = true;
        opened = true;
    });
    if (!opened) {
        engine::Log::Warning(kTag, error);
        return false;
    }
    engine::Log::Info(kTag, "Connected to database " + m_ConnectionString);
    return true;
}

// Can be called repeatedly: the connection is released only when open, though the message is
// logged each time.
void SqliteDatabase::Close() {
    if (m_IsOpen && m_Queue) {
        m_Queue->RunSync([this] {
            m_Connection.reset();
            m_IsOpen = false;
        });
    }
    engine::Log::Info(kTag, "Disconnected from database.");
}

// Blocks the caller until the statement has finished. The parameters are therefore still alive
// while Execute uses them without copying.
std::unique_ptr<SqliteDataReader> SqliteDatabase::ExcuteSql(const std::string& sql,
                                                            const std::vector<SqlValue>& parameters) {
    engine::Log::Debug(kTag, "Excuted Sql :" + sql);
    if (!m_Queue || !m_IsOpen) return nullptr;
    std::unique_ptr<SqliteDataReader> reader;
    m_Queue->RunSync([&] { reader = Execute(sql, parameters); });
    return reader;
}

// Must run on the queue. Steps the statement to its end and copies the rows out, so the reader
// does not depend on the connection.
std::unique_ptr<SqliteDataReader> SqliteDatabase::Execute(const std::string& sql,
                                                          const std::vector<SqlValue>& parameters) {
    Connection* c = m_Connection.get();
    if (!c) return nullptr;
    std::string why;
    sqlite3_stmt* stmt = c->Command(sql, why);
    if (!stmt) {
        c->Fail(m_DBName, why);
        return nullptr;
    }
    // Every value the statement expects must be bound, and nothing else.
    if (sqlite3_bind_parameter_count(stmt) != int(parameters.size())) {
        c->Fail(m_DBName, std::to_string(parameters.size()) + " values given for a statement that takes " +
                              std::to_string(sqlite3_bind_parameter_count(stmt)) + ": " + sql);
        return nullptr;
    }
    int rc = SQLITE_OK;
    // Stops at the first bind that fails. SQLite counts parameters from 1, the vector from 0.
    for (size_t i = 0; i < parameters.size() && rc == SQLITE_OK; ++i) {
        const int at = int(i) + 1;
        const SqlValue& v = parameters[i];
        // SQLITE_STATIC makes SQLite keep a pointer to the caller's text instead of a copy, so the
        // binding must be cleared before this method returns.
        if (const auto* text = std::get_if<std::string>(&v))
            rc = sqlite3_bind_text(stmt, at, text->data(), int(text->size()), SQLITE_STATIC);
        else if (const auto* n = std::get_if<int64_t>(&v))
            rc = sqlite3_bind_int64(stmt, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(stmt, at, *d);
        else
            rc = sqlite3_bind_null(stmt, at);
    }
    std::vector<std::string> columns;
    std::vector<std::vector<SqlValue>> rows;
    if (rc == SQLITE_OK) {
        const int count = sqlite3_column_count(stmt);
        for (int i = 0; i < count; ++i) columns.emplace_back(sqlite3_column_name(stmt, i));
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<SqlValue>& row = rows.emplace_back();
            row.reserve(size_t(count));
            for (int i = 0; i < count; ++i) {
                switch (sqlite3_column_type(stmt, i)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(int64_t(sqlite3_column_int64(stmt, i)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(stmt, i));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(std::monostate{});
                        break;
                    default: {
                        // The pointer is fetched before the length, the order SQLite expects. It
                        // is null for an empty value, and the explicit length keeps zero bytes
                        // inside the data.
                        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                        row.emplace_back(
                            std::string(bytes ? bytes : "", size_t(sqlite3_column_bytes(stmt, i))));
                    }
                }
            }
        }
        // Done is the normal end of stepping, folded into OK so that one test below covers bind
        // and step errors.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Taken before the reset and clear calls, which could replace the connection's message.
    if (rc != SQLITE_OK) why = sqlite3_errmsg(c->db);
    // Runs on success and failure alike, since the statement stays cached. An unreset one could
    // hold its lock on the file and could not be bound again.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_OK) {
        c->Fail(m_DBName, why);
        return nullptr;
    }
    return std::make_unique<SqliteDataReader>(std::move(columns), std::move(rows));
}

// Also false when the database is closed or the query fails, so false does not prove that the
// table is absent.
bool SqliteDatabase::TableExists(const std::string& table) {
    auto reader = ExcuteSql("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1", {table});
    const bool exists = reader && reader->HasRows();
    if (reader) reader->Close();
    return exists;
}

// True means the statement ran, not that it changed a row: a delete that matches nothing still
// succeeds.
bool SqliteDatabase::Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
    auto reader = ExcuteSql(sql, parameters);
    if (!reader) return false;
    reader->Close();
    return true;
}

// Pairs each name with the type at the same index, hence the equal lengths. There is no IF NOT
// EXISTS, so creating an existing table fails.
bool SqliteDatabase::CreateTabel(const std::string& table, const std::vector<std::string>& columns,
                                 const std::vector<std::string>& columnTypes) {
    if (columns.size() != columnTypes.size()) {
        engine::Log::Error(kTag, "Colum's Length != ColumType's Length");
        return false;
    }
    if (!IsPlainName(table)) return RefuseName(table);
    std::string sql = "CREATE TABLE " + Quoted(table) + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (!IsPlainName(columns[i])) return RefuseName(columns[i]);
        if (!IsPlainType(columnTypes[i])) return RefuseName(columnTypes[i]);
        sql += (i ? ", " : "") + Quoted(columns[i]) + " " + columnTypes[i];
    }
    return Run(sql + ")", {});
}

// Names no columns, so the values must match the table's columns in number and order. They are
// bound as text, and SQLite converts them by column type: "42" is stored as an integer in an
// INTEGER column.
bool SqliteDatabase::Insert(const std::string& table, const std::vector<std::string>& values) {
    if (values.empty()) {
        engine::Log::Error(kTag, "Values's length == 0");
        return false;
    }
    if (!IsPlainName(table)) return RefuseName(table);
    std::string sql = "INSERT INTO " + Quoted(table) + " VALUES (";
    std::vector<SqlValue> parameters;
    for (size_t i = 0; i < values.size(); ++i) {
        // Three values give "VALUES (?1, ?2, ?3)".
        sql += (i ? ", ?" : "?") + std::to_string(i + 1);
        parameters.emplace_back(values[i]);
    }
    return Run(sql + ")", parameters);
}

bool SqliteDatabase::DeleteOR(const std::string& table, const std::vector<std::string>& columnsAndValues) {
    return Delete(table, columnsAndValues, " OR ");
}

bool SqliteDatabase::DeleteAND(const std::string& table, const std::vector<std::string>& columnsAndValues) {
    return Delete(table, columnsAndValues, " AND ");
}

// The list alternates name and value. {"id", "3", "kind", "x"} joined with OR gives WHERE "id" =
// ?1 OR "kind" = ?2. An empty list is refused, so this never builds a delete without a condition.
bool SqliteDatabase::Delete(const std::string& table, const std::vector<std::string>& columnsAndValues,
                            const char* join) {
    if (columnsAndValues.empty()) {
        engine::Log::Error(kTag, "Colums == null || Colums.Length == 0");
        return false;
    }
    // A name without its value would leave a parameter unbound.
    if (columnsAndValues.size() % 2 != 0) {
        engine::Log::Error(kTag, "Colums Length has error!!!");
        return false;
    }
    if (!IsPlainName(table)) return RefuseName(table);
    std::string sql = "DELETE FROM " + Quoted(table) + " WHERE ";
    std::vector<SqlValue> parameters;
    for (size_t i = 0; i < columnsAndValues.size(); i += 2) {
        if (!IsPlainName(columnsAndValues[i])) return RefuseName(columnsAndValues[i]);
        parameters.emplace_back(columnsAndValues[i + 1]);
        // The value was added just before, so the list's size is its parameter number.
        sql += (i ? join : "") + Quoted(columnsAndValues[i]) + " = ?" + std::to_string(parameters.size());
    }
    return Run(sql, parameters);
}

bool SqliteDatabase::UpdateOR(const std::string& table, const std::vector<std::string>& columnsAndValues,
                              const std::vector<std::string>& options) {
    return Update(table, columnsAndValues, options, " OR ");
}

bool SqliteDatabase::UpdateAND(const std::string& table, const std::vector<std::string>& columnsAndValues,
                               const std::vector<std::string>& options) {
    return Update(table, columnsAndValues, options, " AND ");
}

// Both lists alternate name and value: the first is what to set, the second which rows to change.
// The join applies only between the conditions, and empty options are refused so that an update
// cannot reach the whole table by omission.
bool SqliteDatabase::Update(const std::string& table, const std::vector<std::string>& columnsAndValues,
                            const std::vector<std::string>& options, const char* join) {
    if (columnsAndValues.empty() || columnsAndValues.size() % 2 != 0) {
        engine::Log::Error(kTag, "Colums Length has error!!!");
        return false;
    }
    if (options.empty() || options.size() % 2 != 0) {
        engine::Log::Error(kTag, "Options Length has error!!!");
        return false;
    }
    if (!IsPlainName(table)) return RefuseName(table);
    std::string sql = "UPDATE " + Quoted(table) + " SET ";
    std::vector<SqlValue> parameters;
    for (size_t i = 0; i < columnsAndValues.size(); i += 2) {
        if (!IsPlainName(columnsAndValues[i])) return RefuseName(columnsAndValues[i]);
        parameters.emplace_back(columnsAndValues[i + 1]);
        sql += (i ? ", " : "") + Quoted(columnsAndValues[i]) + " = ?" + std::to_string(parameters.size());
    }
    sql += " WHERE ";
    for (size_t i = 0; i < options.size(); i += 2) {
        if (!IsPlainName(options[i])) return RefuseName(options[i]);
        // Numbering continues from the SET part because both share one list. Setting "level" and
        // "coins" where "id" matches gives SET "level" = ?1, "coins" = ?2 WHERE "id" = ?3.
        parameters.emplace_back(options[i + 1]);
        sql += (i ? join : "") + Quoted(options[i]) + " = ?" + std::to_string(parameters.size());
    }
    return Run(sql, parameters);
}

}  // namespace ws
