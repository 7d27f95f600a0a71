#pragma once
// clang 14 over libstdc++ 12 ships <source_location> without std::source_location (the library needs
// a compiler builtin that clang gained in 15). The fuzz build uses that clang, so CMake force-includes
// this stand-in there, built on the builtins clang 14 does have. Compilers with the real one never
// see it.
#include <cstdint>
#include <source_location>

#ifndef __cpp_lib_source_location
namespace std {
struct source_location {
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             uint_least32_t line = __builtin_LINE(),
                                             uint_least32_t column = __builtin_COLUMN()) noexcept {
        source_location where;
        where.m_File = file;
        where.m_Function = function;
        where.m_Line = line;
        where.m_Column = column;
        return where;
    }
    constexpr source_location() noexcept = default;
    constexpr uint_least32_t line() const noexcept { return m_Line; }
    constexpr uint_least32_t column() const noexcept { return m_Column; }
    constexpr const char* file_name() const noexcept { return m_File; }
    constexpr const char* function_name() const noexcept { return m_Function; }

private:
    const char* m_File = "";
    const char* m_Function = "";
    uint_least32_t m_Line = 0;
    uint_least32_t m_Column = 0;
};
}  // namespace std
#endif
