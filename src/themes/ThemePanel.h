#pragma once
// The themes dialog ("Prefabs/ThemePanel"), opened from the home screen: every theme of the list
// as a card in a recycling grid (only the cards in view exist), available ones choosable. While it
// is open the animated background is drawn above the home interface; closing it puts the
// background back and brings the home screen in again.
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class CircularScrollRect;
class ThemeItem;

class ThemePanel : public UIBase {
public:
    static constexpr float kWidth = 960, kHeight = 1620;
    static constexpr int kColumns = 3;
    static constexpr float kCardGap = 30;
    // A little of the row below the second shows, so the grid reads as one that scrolls.
    static constexpr float kGridHeight = 1340;

    // Registers the dialog's and its entries' templates.
    static void Register();

    // Set by the template.
    engine::Handle<ButtonTouchEffect> CloseButton;
    engine::Handle<engine::RectTransform> ItemsTransform;
    engine::Handle<CircularScrollRect> ItemsList;

    // The entries that exist now (the cards in or next to the view), in list order.
    std::vector<engine::Handle<ThemeItem>> Items() const;

protected:
    void OnShow(const std::vector<std::any>& Parm) override;
    void Start() override;
    void OnCloseOver() override;
};

}  // namespace ws
