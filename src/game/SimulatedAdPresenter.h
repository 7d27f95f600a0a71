#pragma once
// The game's look for the local ad SDK: full-screen ads as the simulated ad card, the banner as a strip
// at the bottom of the screen and the medium rectangle as a card in the middle, both above the scene.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/sdk/AdMediationSdk.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace ws {

class SimulatedAdPresenter : public engine::AdPresenter {
public:
    // Registers the card's template and makes this the local SDK's presenter.
    static void Install();

    ~SimulatedAdPresenter() override;
    void ShowFullScreen(engine::AdFormat format, const std::string& placement, float seconds,
                        std::function<void()> clicked, std::function<void(bool completed)> closed) override;
    void ShowAdView(engine::AdFormat format, bool visible, std::function<void()> clicked) override;

private:
    engine::GameObject* View(engine::AdFormat format, std::function<void()> clicked);

    engine::Handle<engine::GameObject> m_Canvas, m_Banner, m_MRec;
};

}  // namespace ws
