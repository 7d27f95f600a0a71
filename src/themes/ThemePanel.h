#pragma once
// The themes dialog ("Prefabs/ThemePanel"), opened from the home screen: every theme of the list
// as an entry, available ones choosable. While it is open the animated background is drawn above
// the home interface; closing it puts the background back and brings the home screen in again.
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class ThemeItem;

class ThemePanel : public UIBase {
public:
    static constexpr float kWidth = 960, kHeight = 1560;
    static constexpr int kColumns = 3;
    static constexpr float kColumnGap = 30, kRowPitch = 630;

    // Registers the dialog's and its entries' templates.
    static void Register();

    // Set by the template.
    engine::Handle<ButtonTouchEffect> CloseButton;
    engine::Handle<engine::RectTransform> ItemsTransform;

    const std::vector<engine::Handle<ThemeItem>>& Items() const { return m_Items; }

protected:
    void OnShow(const std::vector<std::any>& Parm) override;
    void Start() override;
    void OnCloseOver() override;

private:
    std::vector<engine::Handle<ThemeItem>> m_Items;
};

}  // namespace ws
