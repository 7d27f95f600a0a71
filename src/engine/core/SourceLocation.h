#pragma once
// Where a call came from, for log and assert lines: a default argument of `SourceLocation::Current()`
// takes the caller's file and line. std::source_location would do, but clang 14 (the fuzz build's
// compiler) cannot build libstdc++'s version of it; the builtins below exist in GCC and clang alike.
#include <cstdint>

namespace engine {

class SourceLocation {
public:
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(),
                                            uint32_t line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) {
        return SourceLocation(file, line, function);
    }
    constexpr SourceLocation() = default;

    constexpr const char* file_name() const { return m_File; }
    constexpr uint32_t line() const { return m_Line; }
    constexpr const char* function_name() const { return m_Function; }

private:
    constexpr SourceLocation(const char* file, uint32_t line, const char* function)
        : m_File(file), m_Line(line), m_Function(function) {}
    const char* m_File = "";
    uint32_t m_Line = 0;
    const char* m_Function = "";
};

}  // namespace engine
