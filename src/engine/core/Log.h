#pragma once
// Engine log: one line per message to stderr and, once a file is set, to that file too.
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace Log {
// Writes one line "[level] tag: message". Thread-safe.
void Write(LogLevel level, std::string_view tag, std::string_view message);
inline void Debug(std::string_view tag, std::string_view m) {
    Write(LogLevel::Debug, tag, m);
}
inline void Info(std::string_view tag, std::string_view m) {
    Write(LogLevel::Info, tag, m);
}
inline void Warning(std::string_view tag, std::string_view m) {
    Write(LogLevel::Warning, tag, m);
}
inline void Error(std::string_view tag, std::string_view m) {
    Write(LogLevel::Error, tag, m);
}
// Also append every line to this file (created owner-only, never through a symbolic link). Empty path
// stops file logging.
bool SetFile(const std::string& path);
// Lines below this level are dropped (default Info; WS_LOG_LEVEL=debug lowers it).
void SetMinLevel(LogLevel level);
// Silences stderr output (file logging continues); tests use it to keep output readable.
void SetQuiet(bool quiet);
}  // namespace Log

}  // namespace engine
