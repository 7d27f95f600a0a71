#pragma once
// The rows a statement returned. The statement runs to its end on the database's worker queue and its
// rows are kept here, so the caller reads them on its own thread while the connection is free for the
// next statement. Starts before the first row: call Read() to move onto each row.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "storage/SqlValue.h"

namespace ws {

class SqliteDataReader {
public:
    SqliteDataReader(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows);

    // Moves to the next row; false once past the last one (or closed).
    bool Read();
    bool HasRows() const { return !m_Rows.empty(); }
    size_t RowCount() const { return m_Rows.size(); }
    int FieldCount() const { return int(m_Columns.size()); }
    const std::string& GetName(int ordinal) const;
    // Position of a column by name, -1 when the result has none.
    int GetOrdinal(const std::string& column) const;

    // Values of the current row by column name. A missing column, no current row or a null value read
    // as null / empty text / 0.
    const SqlValue& GetValue(const std::string& column) const;
    std::string GetString(const std::string& column) const;
    int64_t GetInt64(const std::string& column) const;
    bool IsDBNull(const std::string& column) const;
    // The current row as column name -> value (int64_t, double or std::string; null columns left out).
    std::map<std::string, std::any> RowData() const;

    // Drops the rows; reading afterwards finds none.
    void Close();
    bool IsClosed() const { return m_Closed; }

private:
    std::vector<std::string> m_Columns;
    std::vector<std::vector<SqlValue>> m_Rows;
    size_t m_Next = 0;  // index of the row the next Read() moves to
    bool m_Closed = false;
};

}  // namespace ws
