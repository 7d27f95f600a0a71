#pragma once
// A reference server in this process on a free loopback port, over a fresh SQLite store in the test's
// folder, with a small cash table: line 0 pays 100 at balance level 1 and 30.25 at level 2.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "SqliteGameStore.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "player/PlayerFixture.h"

namespace ws::test {

constexpr const char* kTestCashTable = "1|100|2|30.25#1|0.5|3|0.35";

class ServerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Paths::SetDataDir(m_Dir);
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
        auto store = std::make_unique<SqliteGameStore>("server-" + std::to_string(++m_Servers) + ".db");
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
};

}  // namespace ws::test
