#pragma once
// The store for a studio that outgrows one machine: a PostgreSQL database through libpq. Unlike the
// SQLite file, transactions run side by side, each on its own pooled connection; a transaction locks the
// player rows it reads (SELECT ... FOR UPDATE), so two requests for one player take turns while different
// players never wait on each other. Every value goes in as a bound parameter of a prepared statement.
// The connection string is a libpq one ("host=... dbname=... user=..."); its password, if any, never
// reaches the log. Thread safety: any thread (a transaction's statements run on its own thread).
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameStore.h"

namespace ws {

class PostgresGameStore : public GameStore {
public:
    // Up to `maxConnections` connections are opened as transactions need them.
    explicit PostgresGameStore(std::string connectionString, int maxConnections = 8);
    ~PostgresGameStore() override;

    // Connects once and creates the tables when they are missing.
    bool Open() override;
    // Deadlocks, serialization failures and a racing insert of the same new player are retried a few
    // times from the start of `work`.
    bool Transaction(const std::function<bool()>& work, Commit commit) override;
    std::optional<PlayerRecord> FindPlayerByRole(const std::string& role_id) override;
    std::optional<PlayerRecord> FindPlayer(int64_t uid) override;
    std::optional<int64_t> InsertPlayer(const PlayerRecord& player) override;
    bool UpdatePlayer(const PlayerRecord& player) override;
    std::optional<PayoutRecord> FindPayout(int64_t uid, const std::string& request_id) override;
    bool InsertPayout(const PayoutRecord& payout) override;
    // Also outside a transaction.
    int64_t PayoutCount() override;

    // The connection string with any password replaced, for messages.
    static std::string Describe(const std::string& connectionString);

    // One libpq connection with its prepared statements (in the .cpp).
    struct Connection;

private:
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> c);
    // The connection of the transaction running on this thread; null outside one.
    Connection* Current() const;

    std::string m_ConnectionString;
    std::string m_Description;
    int m_MaxConnections;
    std::mutex m_Mutex;
    std::condition_variable m_Returned;
    std::vector<std::unique_ptr<Connection>> m_Idle;
    int m_Open = 0;
};

}  // namespace ws
