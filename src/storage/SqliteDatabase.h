#pragma once
// One SQLite file in the data folder with one connection. Every use of the connection (open, statements,
// close) runs on the file's shared serial queue, so statements to one file never overlap; the caller
// blocks until its statement has run and gets the rows back. Values always go in as bound parameters;
// table and column names come from the game's own constants and are refused unless they are plain names.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "storage/SqlValue.h"
#include "storage/SqliteDataReader.h"
#include "storage/TaskQueue.h"

namespace ws {

class SqliteDatabase {
public:
    enum class OpenMode : int32_t { ReadWrite = 0, ReadOnly = 1 };

    // Takes the serial queue tagged `dbName` and opens the file at once. A read-only database is never
    // created: a missing file stays closed. A `queueTag` gives a second connection to the same file a
    // queue of its own (work in the background that must not wait behind the first one's statements).
    explicit SqliteDatabase(const std::string& dbName, OpenMode mode = OpenMode::ReadWrite,
                            const std::string& queueTag = "");
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& DBName() const { return m_DBName; }
    // "URI=file:" + data folder + "/" + DBName.
    const std::string& ConnectionString() const { return m_ConnectionString; }
    const std::shared_ptr<TaskQueue>& Queue() const { return m_Queue; }
    bool IsOpen() const { return m_IsOpen.load(); }

    // (Re)opens the connection; false (and a warning) when SQLite cannot open the file as a database.
    bool OpenDB();
    void Close();

    // Runs one statement with `parameters` bound to ?1, ?2... in order and returns its rows. Null when it
    // could not run: not open, a SQLite error, a parameter count that does not match the statement, or
    // more than one statement in `sql`. The first failure on a connection is logged, later ones are not.
    std::unique_ptr<SqliteDataReader> ExcuteSql(const std::string& sql,
                                                const std::vector<SqlValue>& parameters = {});
    bool TableExists(const std::string& table);

    // General statement builders; each returns whether its statement ran.
    bool CreateTabel(const std::string& table, const std::vector<std::string>& columns,
                     const std::vector<std::string>& columnTypes);
    bool Insert(const std::string& table, const std::vector<std::string>& values);
    // `columnsAndValues` alternates column name and value.
    bool DeleteOR(const std::string& table, const std::vector<std::string>& columnsAndValues);
    bool DeleteAND(const std::string& table, const std::vector<std::string>& columnsAndValues);
    // Both arrays alternate column name and value: the new values, then the conditions.
    bool UpdateOR(const std::string& table, const std::vector<std::string>& columnsAndValues,
                  const std::vector<std::string>& options);
    bool UpdateAND(const std::string& table, const std::vector<std::string>& columnsAndValues,
                   const std::vector<std::string>& options);

private:
    struct Connection;
    bool Delete(const std::string& table, const std::vector<std::string>& columnsAndValues, const char* join);
    bool Update(const std::string& table, const std::vector<std::string>& columnsAndValues,
                const std::vector<std::string>& options, const char* join);
    // Runs a builder's statement and drops its rows.
    bool Run(const std::string& sql, const std::vector<SqlValue>& parameters);
    // Worker side of ExcuteSql.
    std::unique_ptr<SqliteDataReader> Execute(const std::string& sql,
                                              const std::vector<SqlValue>& parameters);

    std::string m_DBName;
    std::string m_Path;
    std::string m_ConnectionString;
    OpenMode m_Mode;
    std::shared_ptr<TaskQueue> m_Queue;
    // Touched only by tasks on m_Queue.
    std::unique_ptr<Connection> m_Connection;
    std::atomic<bool> m_IsOpen{false};
};

}  // namespace ws
