#pragma once
// A re-skinnable picture: registers with the theme controller when created, takes the current skin
// when it first runs, and follows every skin change until it is destroyed.
#include "engine/core/Component.h"
#include "themes/ThemeUIItem.h"

namespace ws {

class ThemeSwapBase : public engine::Component {
public:
    // Set by the template.
    ThemeUIItem m_ThemeItem = ThemeUIItem::CommonCircleBtn;

    virtual void SwapTheme() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace ws
