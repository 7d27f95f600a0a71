#include "SqliteGameStore.h"

#include <chrono>

#include "engine/core/Log.h"

namespace ws {
namespace {
constexpr const char* kTag = "store";

const char* kSchema[] = {
    "CREATE TABLE IF NOT EXISTS players (uid INTEGER PRIMARY KEY AUTOINCREMENT, role_id TEXT NOT NULL "
    "UNIQUE, "
    "token TEXT NOT NULL, balance TEXT NOT NULL, balance_level INTEGER NOT NULL, balance_config INTEGER NOT "
    "NULL, "
    "level INTEGER NOT NULL, login_time INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS payouts (id INTEGER PRIMARY KEY AUTOINCREMENT, uid INTEGER NOT NULL, "
    "request_id TEXT NOT NULL, amount TEXT NOT NULL, email TEXT NOT NULL, pay_type TEXT NOT NULL, "
    "state INTEGER NOT NULL, msg TEXT NOT NULL, time INTEGER NOT NULL)",
    // A request key pays once; requests without a key get a unique one from the server.
    "CREATE UNIQUE INDEX IF NOT EXISTS payouts_request ON payouts (uid, request_id)",
};

PlayerRecord ReadPlayer(SqliteDataReader& r) {
    PlayerRecord p;
    p.uid = r.GetInt64("uid");
    p.role_id = r.GetString("role_id");
    p.token = r.GetString("token");
    p.balance = Decimal::Parse(r.GetString("balance")).value_or(Decimal());
    p.balance_level = int32_t(r.GetInt64("balance_level"));
    p.balance_config = int32_t(r.GetInt64("balance_config"));
    p.level = int32_t(r.GetInt64("level"));
    p.login_time = r.GetInt64("login_time");
    return p;
}
}  // namespace

SqliteGameStore::SqliteGameStore(std::string fileName) : m_FileName(std::move(fileName)) {}

bool SqliteGameStore::Exec(const std::string& sql, const std::vector<SqlValue>& parameters) {
    return m_Db && m_Db->ExcuteSql(sql, parameters) != nullptr;
}

bool SqliteGameStore::Open() {
    m_Db = std::make_unique<SqliteDatabase>(m_FileName);
    if (!m_Db->IsOpen()) return false;
    // WAL with NORMAL sync: a killed process loses no committed transaction (only a power cut could
    // take the last ones), and commits need no fsync each.
    auto mode = m_Db->ExcuteSql("PRAGMA journal_mode=WAL");
    if (!mode || !mode->Read() || mode->GetString("journal_mode") != "wal") {
        engine::Log::Error(kTag, m_FileName + ": cannot switch to WAL");
        return false;
    }
    if (!Exec("PRAGMA synchronous=NORMAL") || !Exec("PRAGMA busy_timeout=5000")) return false;
    for (const char* sql : kSchema)
        if (!Exec(sql)) return false;
    // Checkpoints leave the request path: the serving connection never runs one, the checkpointer's
    // connection (a queue of its own) does.
    // A log that grew during a burst is cut back to this size when it starts afresh.
    if (!Exec("PRAGMA wal_autocheckpoint=0") || !Exec("PRAGMA journal_size_limit=67108864")) return false;
    m_Checkpoints = std::make_unique<SqliteDatabase>(m_FileName, SqliteDatabase::OpenMode::ReadWrite,
                                                     m_FileName + "#checkpoints");
    if (!m_Checkpoints->IsOpen() || !m_Checkpoints->ExcuteSql("PRAGMA busy_timeout=5000")) {
        engine::Log::Error(kTag, m_FileName + ": cannot open the checkpoint connection");
        return false;
    }
    m_Checkpointer = std::thread([this] { CheckpointLoop(); });
    return true;
}

SqliteGameStore::~SqliteGameStore() {
    {
        std::lock_guard<std::mutex> lock(m_StopMutex);
        m_Stop = true;
    }
    m_StopSignal.notify_all();
    if (m_Checkpointer.joinable()) m_Checkpointer.join();
}

void SqliteGameStore::CheckpointLoop() {
    constexpr auto kPeriod = std::chrono::milliseconds(20);
    std::unique_lock<std::mutex> lock(m_StopMutex);
    while (!m_StopSignal.wait_for(lock, kPeriod, [this] { return m_Stop; })) {
        lock.unlock();
        // PASSIVE copies what it can without holding anyone up; a log that has grown past the bound
        // gets a RESTART, which waits for the writer and lets the next one start the log afresh.
        auto r = m_Checkpoints->ExcuteSql("PRAGMA wal_checkpoint(PASSIVE)");
        if (r && r->Read() && r->GetInt64("log") > kRestartFrames)
            m_Checkpoints->ExcuteSql("PRAGMA wal_checkpoint(RESTART)");
        lock.lock();
    }
}

bool SqliteGameStore::Transaction(const std::function<bool()>& work, Commit) {
    if (!m_Db || !m_Db->Queue()) return false;
    // The whole transaction is one task on the file's serial queue: its statements then run at once on
    // the queue's worker instead of each waiting for a hand-over, and the queue is what takes
    // transactions one at a time.
    bool committed = false;
    m_Db->Queue()->RunSync([&] {
        if (!Exec("BEGIN IMMEDIATE")) return;
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
            ok = false;
        }
        committed = ok && Exec("COMMIT");
        if (!committed) Exec("ROLLBACK");
    });
    return committed;
}

std::optional<PlayerRecord> SqliteGameStore::FindPlayerWhere(const std::string& where,
                                                             const SqlValue& value) {
    auto r = m_Db->ExcuteSql("SELECT * FROM players WHERE " + where + " = ?1", {value});
    if (!r || !r->Read()) return std::nullopt;
    return ReadPlayer(*r);
}

std::optional<PlayerRecord> SqliteGameStore::FindPlayerByRole(const std::string& role_id) {
    return FindPlayerWhere("role_id", role_id);
}

std::optional<PlayerRecord> SqliteGameStore::FindPlayer(int64_t uid) {
    return FindPlayerWhere("uid", uid);
}

std::optional<int64_t> SqliteGameStore::InsertPlayer(const PlayerRecord& p) {
    auto r = m_Db->ExcuteSql(
        "INSERT INTO players (role_id, token, balance, balance_level, balance_config, level, login_time) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) RETURNING uid",
        {p.role_id, p.token, p.balance.ToString(), int64_t(p.balance_level), int64_t(p.balance_config),
         int64_t(p.level), p.login_time});
    if (!r || !r->Read()) return std::nullopt;
    return r->GetInt64("uid");
}

bool SqliteGameStore::UpdatePlayer(const PlayerRecord& p) {
    return Exec(
        "UPDATE players SET balance = ?1, balance_level = ?2, balance_config = ?3, level = ?4, login_time = "
        "?5 "
        "WHERE uid = ?6",
        {p.balance.ToString(), int64_t(p.balance_level), int64_t(p.balance_config), int64_t(p.level),
         p.login_time, p.uid});
}

std::optional<PayoutRecord> SqliteGameStore::FindPayout(int64_t uid, const std::string& request_id) {
    auto r = m_Db->ExcuteSql("SELECT * FROM payouts WHERE uid = ?1 AND request_id = ?2", {uid, request_id});
    if (!r || !r->Read()) return std::nullopt;
    PayoutRecord p;
    p.uid = uid;
    p.request_id = request_id;
    p.amount = Decimal::Parse(r->GetString("amount")).value_or(Decimal());
    p.email = r->GetString("email");
    p.pay_type = r->GetString("pay_type");
    p.state = int32_t(r->GetInt64("state"));
    p.msg = r->GetString("msg");
    p.time = r->GetInt64("time");
    return p;
}

bool SqliteGameStore::InsertPayout(const PayoutRecord& p) {
    return Exec(
        "INSERT INTO payouts (uid, request_id, amount, email, pay_type, state, msg, time) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
        {p.uid, p.request_id, p.amount.ToString(), p.email, p.pay_type, int64_t(p.state), p.msg, p.time});
}

int64_t SqliteGameStore::PayoutCount() {
    auto r = m_Db ? m_Db->ExcuteSql("SELECT COUNT(*) AS n FROM payouts") : nullptr;
    return r && r->Read() ? r->GetInt64("n") : -1;
}

}  // namespace ws
