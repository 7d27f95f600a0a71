#pragma once
// Tables of the packaged databases; a value's name is the table's name in statements. Table names in
// statements come from here only, never from what a player typed or selected.
#include <cstdint>

namespace ws {

enum class TabelName : int32_t { dict_extra = 0 };

inline const char* TabelNameText(TabelName table) {
    switch (table) {
        case TabelName::dict_extra:
            return "dict_extra";
    }
    return "";
}

}  // namespace ws
