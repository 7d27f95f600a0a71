#pragma once
// A re-skinnable image: shows the current skin's picture for its item.
#include "engine/core/Handle.h"
#include "themes/ThemeSwapBase.h"

namespace engine {
class Image;
}  // namespace engine

namespace ws {

class ThemeImage : public ThemeSwapBase {
public:
    void SwapTheme() override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Image> m_Image;
};

}  // namespace ws
