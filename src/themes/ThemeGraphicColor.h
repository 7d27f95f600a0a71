#pragma once
// A re-skinnable drawable: takes the current skin's colour for its item (white when unset).
#include "engine/core/Handle.h"
#include "themes/ThemeSwapBase.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace ws {

class ThemeGraphicColor : public ThemeSwapBase {
public:
    void SwapTheme() override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Graphic> m_Graphic;
};

}  // namespace ws
