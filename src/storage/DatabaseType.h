#pragma once
// The database files the game knows; a value's name is its file's base name ("config" -> "config.db").
#include <cstdint>
#include <string>

namespace ws {

enum class DatabaseType : int32_t { config = 0, data = 1 };

// "config" or "data"; empty for a value outside the enumeration.
inline std::string DatabaseTypeName(DatabaseType type) {
    switch (type) {
        case DatabaseType::config:
            return "config";
        case DatabaseType::data:
            return "data";
    }
    return {};
}

}  // namespace ws
