#pragma once
// The default store: one SQLite file in the data folder, in WAL mode, through the game's SQLite
// access. Transactions are taken one at a time, each as one task on the file's serial queue. Commits
// only append to the write-ahead log; a thread of the store's own copies the log back into the file
// (a checkpoint) on a second connection, so no request waits for that copy and its flush to disk. The
// log is not flushed at each commit (a killed process loses nothing; a power cut may take the last
// commits), so both kinds of Commit are the same here.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "GameStore.h"
#include "storage/SqliteDatabase.h"

namespace ws {

class SqliteGameStore : public GameStore {
public:
    // `fileName` lies in the data folder (engine::Paths).
    explicit SqliteGameStore(std::string fileName = "wordseek-server.db");
    ~SqliteGameStore() override;
    // Log frames past which the checkpointer makes writers wait for a full copy, so the log stays bounded
    // even when writes never pause long enough for the copy to catch up.
    static constexpr int64_t kRestartFrames = 16384;
    bool Open() override;
    bool Transaction(const std::function<bool()>& work, Commit commit) override;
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
    void CheckpointLoop();

    std::string m_FileName;
    std::unique_ptr<SqliteDatabase> m_Db;
    std::unique_ptr<SqliteDatabase> m_Checkpoints;
    std::thread m_Checkpointer;
    std::mutex m_StopMutex;
    std::condition_variable m_StopSignal;
    bool m_Stop = false;
};

}  // namespace ws
