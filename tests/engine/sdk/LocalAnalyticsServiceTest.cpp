// The local analytics stand-in writes one JSON line per report off the calling thread, and a file it
// cannot write loses that service's reports with one log line.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/LocalAnalyticsService.h"

namespace engine {
namespace {

// Runs the local analytics service against real files in a temporary folder that each test gets
// for itself. One test sends a long series, lets the destructor finish the writing, then parses
// the file line by line. The other pairs a service whose file fails with a working one and uses
// Flush to wait for both, checking that the failure is logged once and stays with its own service.
class LocalAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array.
        char tmpl[] = "/tmp/ws-analytics-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_Dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }
    static std::vector<std::string> ReadLines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    std::filesystem::path m_Dir;
};

TEST_F(LocalAnalyticsTest, EveryReportBecomesOneJsonLineInOrder) {
    const std::string path = (m_Dir / "engine_analytics.jsonl").string();
    {
        LocalAnalyticsService service("engine_analytics", path, {});
        // The index travels both as text and as an integer, so the check below covers order as
        // well as the JSON type of each field.
        for (int i = 0; i < 200; ++i)
            service.Send(
                {"custom_event", "Play_Game_Level", {{"param", std::to_string(i)}, {"n", int64_t(i)}}});
        service.Send({"user_property", "install_network", {{"value", true}}});
    }  // the destructor waits for the writes
    std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 201u);
    for (int i = 0; i < 200; ++i) {
        nlohmann::json j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j["kind"], "custom_event");
        EXPECT_EQ(j["name"], "Play_Game_Level");
        EXPECT_EQ(j["fields"]["param"], std::to_string(i));
        EXPECT_EQ(j["fields"]["n"], i);
        // Date 10, T 1, time 8, dot 1, milliseconds 3 and Z 1 make 24.
        EXPECT_EQ(j["time"].get<std::string>().size(), 24u);  // 2026-12-24T12:00:00.000Z
    }
    EXPECT_EQ(nlohmann::json::parse(lines[200])["fields"]["value"], true);
}

TEST_F(LocalAnalyticsTest, AFileThatCannotBeWrittenLosesThatServicesReportsWithOneLine) {
    // A plain file where a folder is expected makes any path beneath it impossible to open.
    std::ofstream(m_Dir / "not_a_folder") << "x";
    // The two paths fail at different moments: the first on opening, while /dev/full opens
    // normally and refuses the data once it is written.
    const std::string cases[] = {(m_Dir / "not_a_folder" / "social_events.jsonl").string(),  // cannot open
                                 "/dev/full"};                                               // disk full
    for (const std::string& path : cases) {
        LogCapture log;
        LocalAnalyticsService broken("social_events", path, {});
        LocalAnalyticsService fine("game_analytics", (m_Dir / "game_analytics.jsonl").string(), {});
        for (int i = 0; i < 3; ++i) {
            broken.Send({"app_event", "AdView", {}});
            // Flushing after every report gives the service three separate chances to complain,
            // yet one line is expected in all.
            broken.Flush();
            fine.Send({"design_event", "AdView", {}});
        }
        fine.Flush();
        EXPECT_EQ(log.Take("social_events keeps no more reports this run"), 1u) << path;
        EXPECT_EQ(log.Problems(), std::vector<std::string>{}) << path;
        EXPECT_EQ(ReadLines((m_Dir / "game_analytics.jsonl").string()).size(), 3u) << path;
        // The next path then starts without this file, so three lines stays the right count even
        // if the service appends.
        std::filesystem::remove(m_Dir / "game_analytics.jsonl");
    }
}

}  // namespace
}  // namespace engine
