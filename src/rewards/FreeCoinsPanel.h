#pragma once
// The free-coins dialog ("Prefabs/FreeCoinsPanel"), the game's shop: each rewarded video watched to
// the end pays 50 coins into the coin counter; the dialog stays open for the next one.
#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class FreeCoinsPanel : public UIBase {
public:
    static constexpr const char* kPlacement = "IAP_Store";

    // Registers the dialog's template under UIPath::FreeCoinsPanel.
    static void Register();

    void WatchAdClick();
    void CloseClick();

    // Set by the template.
    engine::Handle<ButtonTouchEffect> CloseButton, WatchButton;
    engine::Handle<engine::GameObject> CoinImage;
    engine::Handle<engine::Text> CoinText;

protected:
    void Start() override;
};

}  // namespace ws
