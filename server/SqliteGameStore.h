#pragma once
// The default store: one SQLite file in the data folder, in WAL mode, through the game's SQLite
// access. Transactions are taken one at a time, each as one task on the file's serial queue.
#include <memory>
#include <string>

#include "GameStore.h"
#include "storage/SqliteDatabase.h"

namespace ws {

class SqliteGameStore : public GameStore {
public:
    // `fileName` lies in the data folder (engine::Paths).
    explicit SqliteGameStore(std::string fileName = "wordseek-server.db");
    bool Open() override;
    bool Transaction(const std::function<bool()>& work) override;
    std::optional<PlayerRecord> FindPlayerByRole(const std::string& role_id) override;
    std::optional<PlayerRecord> FindPlayer(int64_t uid) override;
    std::optional<int64_t> InsertPlayer(const PlayerRecord& player) override;
    bool UpdatePlayer(const PlayerRecord& player) override;
    std::optional<PayoutRecord> FindPayout(int64_t uid, const std::string& request_id) override;
    bool InsertPayout(const PayoutRecord& payout) override;
    int64_t PayoutCount() override;

private:
    bool Exec(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    std::optional<PlayerRecord> FindPlayerWhere(const std::string& where, const SqlValue& value);

    std::string m_FileName;
    std::unique_ptr<SqliteDatabase> m_Db;
};

}  // namespace ws
