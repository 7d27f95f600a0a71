#pragma once
// How a dialog's content comes in and goes out (see UIBase).
#include <cstdint>

namespace ws {

enum class PanelShowType : int32_t {
    None = 0,       // shown and destroyed at once
    InOutBack = 1,  // drops from above and goes back up
    Largen = 2,     // grows from 0.3 with a fade, shrinks back
    Spread = 3,     // opens sideways from a vertical line, closes into it
    Fade = 4,       // fades in and out
};

}  // namespace ws
