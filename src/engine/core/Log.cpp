#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
int g_fd = -1;
bool g_quiet = false;
// Read on every line from any thread without the lock, so atomic.
std::atomic<LogLevel> g_min{[] {
    const char* env = std::getenv("WS_LOG_LEVEL");
    if (env && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    return LogLevel::Info;
}()};

const char* Name(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view message) {
    if (level < g_min.load(std::memory_order_relaxed)) return;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    std::string line;
    line.reserve(tag.size() + message.size() + 32);
    line.append(stamp).append(" [").append(Name(level)).append("] ");
    line.append(tag).append(": ").append(message).push_back('\n');
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_quiet) std::fwrite(line.data(), 1, line.size(), stderr);
    if (g_fd >= 0) {
        ssize_t r = ::write(g_fd, line.data(), line.size());
        (void)r;
    }
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    if (path.empty()) return true;
    // Never through a link: it could point the game's log at any file the player can write.
    g_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    return g_fd >= 0;
}

void Log::SetMinLevel(LogLevel level) {
    g_min.store(level, std::memory_order_relaxed);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_quiet = quiet;
}

}  // namespace engine
