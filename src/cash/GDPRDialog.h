#pragma once
// The consent dialog ("GDPRDialog"): a tick box for personalised ads and a confirm button that
// stores the choice (and so hands it to the ad network) and closes the dialog.
#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace ws {

class ButtonTouchEffect;

class GDPRDialog : public UIBase {
public:
    static void Register();

    // Set by the template; the tick starts shown (consent given).
    engine::Handle<ButtonTouchEffect> ConfirmButton, ChangeConsentButton;
    engine::Handle<engine::GameObject> FillObj;

    void OnChangeConsent();
    void OnConfirm();

protected:
    void Start() override;
};

}  // namespace ws
