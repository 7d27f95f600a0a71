#pragma once
// Whether the back key closes the dialog on top.
#include <cstdint>

namespace ws {

enum class WindowEscapeType : int32_t {
    None = 0,   // the back key is ignored while this dialog is on top
    Close = 1,  // the back key closes it
};

}  // namespace ws
