#pragma once
// What a dialog template is; carried by the templates, nothing behaves differently on it.
#include <cstdint>

namespace ws {

enum class UIType : int32_t {
    Dialog = 0,
    Panel = 1,
};

}  // namespace ws
