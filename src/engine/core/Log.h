#pragma once
// Engine log: one line per message to stderr and, once a file is set, to that file too. Warning and
// error lines end with the file:line that logged them, taken from the call site by default; a function
// that logs on behalf of its caller takes a SourceLocation argument and passes it on.
//
//   engine::Log::Warning("shop", "no price for " + sku);  // ... [warning] shop: no price for x
//   (shop/Shop.cpp:42)
//
// Thread safety: any thread.
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/SourceLocation.h"

namespace engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace Log {
// Writes one line "hh:mm:ss.mmm [level] tag: message", followed by " (file:line)" when `where` is given.
void Write(LogLevel level, std::string_view tag, std::string_view message,
           const SourceLocation* where = nullptr);
inline void Debug(std::string_view tag, std::string_view m) {
    Write(LogLevel::Debug, tag, m);
}
inline void Info(std::string_view tag, std::string_view m) {
    Write(LogLevel::Info, tag, m);
}
inline void Warning(std::string_view tag, std::string_view m,
                    SourceLocation where = SourceLocation::Current()) {
    Write(LogLevel::Warning, tag, m, &where);
}
inline void Error(std::string_view tag, std::string_view m,
                  SourceLocation where = SourceLocation::Current()) {
    Write(LogLevel::Error, tag, m, &where);
}
// The source path as printed: from the module folder down ("engine/core/Log.cpp"), whatever folder the
// build compiled it from.
std::string_view ShortPath(std::string_view file);
// Also append every line to this file (created owner-only, never through a symbolic link). Empty path
// stops file logging.
bool SetFile(const std::string& path);
// Lines below this level are dropped (default Info; WS_LOG_LEVEL=debug lowers it).
void SetMinLevel(LogLevel level);
// Silences stderr output (file logging continues); tests use it to keep output readable.
void SetQuiet(bool quiet);
// True when lines do not reach stderr: quiet, or a LogCapture takes them.
bool IsQuiet();
}  // namespace Log

// Collects log lines in memory while it lives, for tests that provoke a failure and check it was reported:
//
//   engine::LogCapture log;
//   hiddenComponent->StartCoroutine(Blink());
//   EXPECT_EQ(log.Take("[error] routine: cannot start a routine on"), 1u);
//   EXPECT_EQ(log.Problems(), std::vector<std::string>{});  // and nothing else went wrong
//
// Captured lines skip stderr (the log file still gets them) and read "[level] tag: message (file:line)",
// without the time. Captures nest; the newest one gets the lines. Lines from every thread are captured;
// make and destroy a capture on one thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines so far, oldest first.
    std::vector<std::string> Lines() const;
    // Lines so far that contain `text`.
    size_t Count(std::string_view text) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }
    // Warning and error lines so far (what a test that provokes nothing should not see).
    std::vector<std::string> Problems() const;
    // Removes the lines that contain `text` and says how many there were: a test checks its expected
    // lines this way, and whatever is left is what it did not expect.
    size_t Take(std::string_view text);
    // Forgets the lines so far.
    void Clear();

private:
    friend void Log::Write(LogLevel, std::string_view, std::string_view, const SourceLocation*);
    LogCapture* m_Outer = nullptr;
    std::vector<std::string> m_Lines;
};

}  // namespace engine
