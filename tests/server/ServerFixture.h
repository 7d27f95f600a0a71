#pragma once
// A reference server in this process on a free loopback port, with a small cash table (line 0 pays 100
// at balance level 1 and 30.25 at level 2), over a fresh store of the test's kind: a SQLite file in the
// test's folder or a new schema of the program's throwaway PostgreSQL cluster.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "PostgresGameStore.h"
#include "SqliteGameStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "player/PlayerFixture.h"
#include "server/PostgresCluster.h"

namespace ws::test {

constexpr const char* kTestCashTable = "1|100|2|30.25#1|0.5|3|0.35";

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// Every test of a suite runs once on each store.
#define WS_ON_BOTH_STORES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), \
                             StoreKindName)

class ServerTest : public PlayerTest, public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Paths::SetDataDir(m_Dir);
        if (GetParam() == StoreKind::Postgres) {
            PostgresCluster& cluster = PostgresCluster::Shared();
            if (!cluster.IsRunning() && cluster.IsImpossibleHere())
                GTEST_SKIP() << "PostgreSQL store not tested: " << cluster.Problem();
            ASSERT_TRUE(cluster.IsRunning()) << cluster.Problem();
        }
    }
    // A fresh store of the test's kind, not yet open. Each call on PostgreSQL makes a new schema;
    // `again` gives another store over the one made last (as a restarted server would open it).
    std::unique_ptr<GameStore> NewStore(bool again = false) {
        if (GetParam() == StoreKind::Sqlite) {
            if (!again) ++m_Servers;
            return std::make_unique<SqliteGameStore>("server-" + std::to_string(m_Servers) + ".db");
        }
        if (!again) m_Postgres = PostgresCluster::Shared().NewSchema();
        EXPECT_FALSE(m_Postgres.empty()) << "no schema in the test cluster";
        return std::make_unique<PostgresGameStore>(m_Postgres);
    }
    void TearDown() override {
        StopServer();
        PlayerTest::TearDown();
    }
    // Starts the server; HTTPS when `options` names a certificate.
    void StartServer(ServerOptions options = {}) {
        options.port = 0;
        CashTable table;
        ASSERT_TRUE(table.Parse(kTestCashTable));
        std::unique_ptr<GameStore> store = NewStore();
        m_Store = store.get();
        ASSERT_TRUE(store->Open());
        m_Server = std::make_unique<GameServer>(options, std::move(store), std::move(table));
        ASSERT_TRUE(m_Server->Bind());
        m_Thread = std::thread([this] { m_Server->Serve(); });
        httplib::Client probe("127.0.0.1", m_Server->Port());
        if (!m_Server->IsHttps())
            for (int i = 0; i < 500 && !probe.Get("/"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void StopServer() {
        if (!m_Server) return;
        m_Server->Stop();
        m_Thread.join();
        m_Server.reset();
    }
    std::string Base() const {
        return std::string(m_Server->IsHttps() ? "https" : "http") +
               "://127.0.0.1:" + std::to_string(m_Server->Port()) + "/www/search/";
    }
    using Form = GameServer::Form;
    static Form LoginForm(const std::string& role, const std::string& balance = "0", int balanceLevel = 1) {
        return {{"role_id", role},
                {"isnew_player", "1"},
                {"level", "0"},
                {"balance", balance},
                {"balance_level", std::to_string(balanceLevel)},
                {"balance_config", "0"},
                {"platform", "android"},
                {"version", "1.0"}};
    }

    std::unique_ptr<GameServer> m_Server;
    GameStore* m_Store = nullptr;
    std::thread m_Thread;
    int m_Servers = 0;
    std::string m_Postgres;  // the connection string of the latest PostgreSQL store
};

}  // namespace ws::test
