/*
 * Walks a result held in memory, with m_Next as the cursor. It is 0 before the first row, n while
 * row n - 1 is current, and one more than the row count once Read has run off the end. The typed
 * getters and RowData go through GetValue, which alone decides whether there is a current row and
 * answers with a shared null if not.
 */
#include "storage/SqliteDataReader.h"

#include <utility>

namespace ws {

namespace {
const SqlValue kNull;
const std::string kNoName;
}  // namespace

SqliteDataReader::SqliteDataReader(std::vector<std::string> columns, std::vector<std::vector<SqlValue>> rows)
    : m_Columns(std::move(columns)), m_Rows(std::move(rows)) {}

bool SqliteDataReader::Read() {
    if (m_Closed || m_Next >= m_Rows.size()) {
        // Moves the cursor beyond the last row, so the getters give null instead of repeating that
        // row.
        m_Next = m_Rows.size() + 1;
        return false;
    }
    ++m_Next;
    return true;
}

const std::string& SqliteDataReader::GetName(int ordinal) const {
    return ordinal >= 0 && ordinal < FieldCount() ? m_Columns[size_t(ordinal)] : kNoName;
}

// The match is case-sensitive, and the first of several equal names wins.
int SqliteDataReader::GetOrdinal(const std::string& column) const {
    for (size_t i = 0; i < m_Columns.size(); ++i)
        if (m_Columns[i] == column) return int(i);
    return -1;
}

// The reference points into the stored row or at the shared null, so one taken from a row must not
// be used after Close.
const SqlValue& SqliteDataReader::GetValue(const std::string& column) const {
    int ordinal = GetOrdinal(column);
    if (m_Closed || ordinal < 0 || m_Next == 0 || m_Next > m_Rows.size()) return kNull;
    const std::vector<SqlValue>& row = m_Rows[m_Next - 1];
    return size_t(ordinal) < row.size() ? row[size_t(ordinal)] : kNull;
}

std::string SqliteDataReader::GetString(const std::string& column) const {
    const SqlValue& v = GetValue(column);
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    // Prints six decimals: 2.5 becomes "2.500000".
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return {};
}

int64_t SqliteDataReader::GetInt64(const std::string& column) const {
    const SqlValue& v = GetValue(column);
    if (const auto* i = std::get_if<int64_t>(&v)) return *i;
    // Drops the fraction, so 2.9 gives 2. Text is not parsed and gives 0, even "12".
    if (const auto* d = std::get_if<double>(&v)) return int64_t(*d);
    return 0;
}

bool SqliteDataReader::IsDBNull(const std::string& column) const {
    return std::holds_alternative<std::monostate>(GetValue(column));
}

std::map<std::string, std::any> SqliteDataReader::RowData() const {
    std::map<std::string, std::any> data;
    for (const std::string& column : m_Columns) {
        // Looked up by name, so when two columns share a name the first one's value is stored for
        // both.
        const SqlValue& v = GetValue(column);
        if (const auto* text = std::get_if<std::string>(&v)) data[column] = *text;
        if (const auto* i = std::get_if<int64_t>(&v)) data[column] = *i;
        if (const auto* d = std::get_if<double>(&v)) data[column] = *d;
    }
    return data;
}

// The column names stay, so FieldCount and GetName keep working after the rows are gone.
void SqliteDataReader::Close() {
    m_Closed = true;
    m_Rows.clear();
    m_Next = 0;
}

}  // namespace ws
