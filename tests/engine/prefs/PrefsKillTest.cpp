// Kills a writer process at random moments and checks that every write it had acknowledged survived.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

// The child: opens the store, then for i = first, first+1, ... writes "counter" = i and "k<i>" = i and
// acknowledges i through the pipe once both calls have returned. Never returns.
[[noreturn]] void Writer(const std::string& path, int first, int ackFd) {
    if (!PlayerPrefs::Open(path)) _exit(3);
    for (int i = first; i < first + 100000; ++i) {
        EXPECT_TRUE(PlayerPrefs::SetString("k" + std::to_string(i), std::to_string(i)));
        EXPECT_TRUE(PlayerPrefs::SetInt("counter", i));
        if (::write(ackFd, &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
}

TEST(PrefsKill, AcknowledgedWritesSurviveSigkill) {
    Log::SetQuiet(true);
    char tmpl[] = "/tmp/ws-prefs-kill-XXXXXX";
    std::filesystem::path dir = mkdtemp(tmpl);
    const std::string path = (dir / "prefs.db").string();
    std::mt19937 rng(20240611);

    constexpr int kRounds = 200;
    int acked = 0;  // highest value any writer acknowledged so far
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const int first = acked + 1;
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            Writer(path, first, fds[1]);
        }
        ::close(fds[1]);

        // Kill after a random number of acknowledgements (0 kills it while it may still be opening),
        // then after a random short spin so the kill lands at any point inside a write.
        int waitFor = std::uniform_int_distribution<int>(0, 40)(rng);
        int roundAcked = 0;
        int value = 0;
        while (roundAcked < waitFor && ::read(fds[0], &value, sizeof value) == sizeof value) {
            EXPECT_EQ(value, first + roundAcked);
            ++roundAcked;
        }
        for (int spin = std::uniform_int_distribution<int>(0, 20000)(rng); spin > 0; --spin)
            asm volatile("" ::: "memory");
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        // Acknowledgements already in the pipe were sent before the kill: they count too.
        while (::read(fds[0], &value, sizeof value) == sizeof value) ++roundAcked;
        ::close(fds[0]);
        const int lastAcked = first + roundAcked - 1;

        ASSERT_EQ(IntegrityCheck(path), "ok");
        ASSERT_TRUE(PlayerPrefs::Open(path));
        const int counter = PlayerPrefs::GetInt("counter", 0);
        // Every acknowledged write is there; at most the one in flight went further.
        ASSERT_GE(counter, std::max(lastAcked, acked));
        ASSERT_LE(counter, lastAcked + 1);
        for (int i = first; i <= lastAcked; ++i)
            ASSERT_EQ(PlayerPrefs::GetString("k" + std::to_string(i)), std::to_string(i)) << i;
        PlayerPrefs::Close();
        acked = std::max(acked, counter);
    }

    // Nothing committed in an earlier round was lost later on: each k<i> was written before counter = i.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    for (int i = 1; i <= acked; ++i)
        ASSERT_EQ(PlayerPrefs::GetString("k" + std::to_string(i)), std::to_string(i));
    EXPECT_GT(acked, kRounds);
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
