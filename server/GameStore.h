#pragma once
// Where the server keeps players and payouts. Every change runs inside Transaction, and is stored when
// Transaction returns true, so an acknowledged answer survives the process being killed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "player/Decimal.h"

namespace ws {

struct PlayerRecord {
    int64_t uid = 0;
    std::string role_id;
    std::string token;
    Decimal balance;
    int32_t balance_level = 1;
    int32_t balance_config = 0;
    int32_t level = 0;
    int64_t login_time = 0;
};

struct PayoutRecord {
    int64_t uid = 0;
    // The client's key for one cash-out; a retry carries the same one.
    std::string request_id;
    Decimal amount;
    std::string email;
    std::string pay_type;
    int32_t state = 0;
    std::string msg;
    int64_t time = 0;
};

// How far a commit has gone when Transaction returns. Every commit survives the server process being
// killed. Flushed also waits until the database has it on its disk where the store can promise that (a
// power cut then loses nothing acknowledged); Written is for writes the next request repeats anyway (a
// login's time and level), which need not wait for the disk.
enum class Commit : int32_t { Flushed = 0, Written = 1 };

class GameStore {
public:
    virtual ~GameStore() = default;
    virtual bool Open() = 0;
    // Runs `work` as one transaction; commits when it returns true, rolls back otherwise. True only
    // when `work` returned true and the commit went as far as `commit` says.
    virtual bool Transaction(const std::function<bool()>& work, Commit commit = Commit::Flushed) = 0;

    // Inside a transaction only.
    virtual std::optional<PlayerRecord> FindPlayerByRole(const std::string& role_id) = 0;
    virtual std::optional<PlayerRecord> FindPlayer(int64_t uid) = 0;
    // The new player's uid; nullopt on a storage failure.
    virtual std::optional<int64_t> InsertPlayer(const PlayerRecord& player) = 0;
    virtual bool UpdatePlayer(const PlayerRecord& player) = 0;
    virtual std::optional<PayoutRecord> FindPayout(int64_t uid, const std::string& request_id) = 0;
    virtual bool InsertPayout(const PayoutRecord& payout) = 0;
    virtual int64_t PayoutCount() = 0;
};

}  // namespace ws
