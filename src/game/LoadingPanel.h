#pragma once
// The small busy dialog ("Prefabs/LoadingPanel") shown while a server request runs: a ring of dots
// turning once every 1.5 s and a close button.
#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class LoadingPanel : public UIBase {
public:
    static constexpr float kTurnSeconds = 1.5f;

    // Registers the dialog's template under UIPath::LoadingPanel.
    static void Register();

    // Set by the template.
    engine::Handle<engine::Transform> loading;  // the image that spins
    engine::Handle<ButtonTouchEffect> CloseButton;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween m_Spin;
};

}  // namespace ws
