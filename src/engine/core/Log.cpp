/*
 * Formats each log line on the calling thread, then hands it over under one mutex: to the newest
 * capture or, with no capture and quiet off, to stderr, and also to the log file when one is open.
 * The mutex guards the file descriptor, the quiet flag, the chain of captures and the lines each
 * capture holds. Captures form a stack linked through m_Outer with g_capture as its head. The
 * minimum level stays outside the lock, so dropped lines cost one atomic load.
 */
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
#include <string>

namespace engine {
namespace {
// Not recursive: code that holds it must not log or call IsQuiet, or the thread blocks on itself.
std::mutex g_mutex;
// -1 while no file is open.
int g_fd = -1;
bool g_quiet = false;
LogCapture* g_capture = nullptr;  // newest capture, under g_mutex
// Read on every line from any thread without the lock, so atomic.
std::atomic<LogLevel> g_min{[] {
    // Read once, when g_min is initialised; the match is exact and case-sensitive, and other
    // values leave Info.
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

// The result is a view into `file`, so it lives only as long as the caller's text.
std::string_view Log::ShortPath(std::string_view file) {
    // Sources sit under src/; headers are also reached through the build's per-module include roots
    // (layers/<module>/...). The compiler may give either as a relative path (ccache's base folder).
    // Anything else (tests, tools) keeps its last two parts.
    auto folder = [&](std::string_view name) {
        if (file.starts_with(name)) return size_t(0);
        // The leading slash makes the match start at a folder name, so "mysrc/" does not count. In
        // "/w/src/a.cpp" the match is at 2, the folder at 3, and substr(7) gives "a.cpp".
        const size_t at = file.rfind("/" + std::string(name));
        return at == std::string_view::npos ? at : at + 1;
    };
    if (size_t at = folder("src/"); at != std::string_view::npos) return file.substr(at + 4);
    if (size_t at = folder("layers/"); at != std::string_view::npos) {
        // Skips the module name too: "layers/core/engine/x.h" becomes "engine/x.h".
        const size_t next = file.find('/', at + 7);
        if (next != std::string_view::npos) return file.substr(next + 1);
    }
    const size_t last = file.rfind('/');
    // The test for 0 also keeps `last - 1` below from wrapping round.
    if (last == std::string_view::npos || last == 0) return file;
    const size_t before = file.rfind('/', last - 1);
    return before == std::string_view::npos ? file : file.substr(before + 1);
}

void Log::Write(LogLevel level, std::string_view tag, std::string_view message,
                const SourceLocation* where) {
    if (level < g_min.load(std::memory_order_relaxed)) return;
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    int ms =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // UTC, and the reentrant variant, because this runs before the lock is taken.
    gmtime_r(&t, &tm);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    std::string line;
    line.reserve(tag.size() + message.size() + 32);
    line.append(stamp).push_back(' ');
    const size_t prefix = line.size();  // a capture keeps the line from its level on
    line.push_back('[');
    line.append(Name(level)).append("] ");
    line.append(tag).append(": ").append(message);
    if (where) {
        line.append(" (").append(ShortPath(where->file_name())).push_back(':');
        line.append(std::to_string(where->line())).push_back(')');
    }
    line.push_back('\n');
    std::lock_guard<std::mutex> lock(g_mutex);
    // A capture wins over the quiet flag. The stored text starts after the time, and the -1 drops
    // the newline.
    if (g_capture)
        g_capture->m_Lines.emplace_back(line.data() + prefix, line.size() - prefix - 1);
    else if (!g_quiet)
        std::fwrite(line.data(), 1, line.size(), stderr);
    if (g_fd >= 0) {
        ssize_t r = ::write(g_fd, line.data(), line.size());
        (void)r;
    }
}

bool Log::SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // The old file is closed before the new one is tried, so a failed open leaves file logging
    // off.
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

bool Log::IsQuiet() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_quiet || g_capture;
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    m_Outer = g_capture;
    g_capture = this;
}

// Can unlink from the middle: with C newest, then B, then A, ending B points C's m_Outer at A and
// leaves g_capture on C.
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Captures end in reverse order of their start; one that outlives a newer one unlinks itself alone.
    for (LogCapture** p = &g_capture; *p; p = &(*p)->m_Outer) {
        if (*p == this) {
            *p = m_Outer;
            break;
        }
    }
}

// Returns a copy, since other threads may still be adding lines.
std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return m_Lines;
}

// Counts matching lines, not occurrences: a line that holds `text` twice adds 1.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard<std::mutex> lock(g_mutex);
    size_t n = 0;
    for (const std::string& l : m_Lines) n += l.find(text) != std::string::npos;
    return n;
}

std::vector<std::string> LogCapture::Problems() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> out;
    for (const std::string& l : m_Lines) {
        // Relies on Write storing lines from "[level]" on, so these prefixes must match what Name
        // returns.
        if (l.starts_with("[warning]") || l.starts_with("[error]")) out.push_back(l);
    }
    return out;
}

size_t LogCapture::Take(std::string_view text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::erase_if(m_Lines, [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    m_Lines.clear();
}

}  // namespace engine
