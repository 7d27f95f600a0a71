#pragma once
// What the local ad SDK shows in place of a real full-screen ad ("Prefabs/SimulatedAdPanel"): a card
// over the game with a countdown, a progress bar, a call-to-action and a close button. A rewarded
// video can be closed at any time but only pays when the countdown ran out; an interstitial's close
// button appears when its countdown ends.
//
//   UIManager::Instance().ShowUI(SimulatedAdPanel::Path,
//       {int(engine::AdFormat::Rewarded), std::string("Lucky_Spin"), 15.f, clicked, closed});
//
// Parameters: the format (int), the placement, the length in seconds, then optionally the click
// callback (std::function<void()>) and the close callback (std::function<void(bool completed)>).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
class Image;
class GameObject;
}  // namespace engine

namespace ws {

class SimulatedAdPanel : public UIBase {
public:
    static constexpr const char* Path = "Prefabs/SimulatedAdPanel";
    static void Register();

    // Ends the ad: the close callback hears whether the countdown had run out.
    void CloseAd();
    void ClickAd();

    float Remaining() const { return m_Remaining; }
    bool IsVideo() const { return m_Video; }

    engine::Handle<engine::Text> m_Countdown, m_Headline, m_Kind;
    engine::Handle<engine::Image> m_Bar;
    engine::Handle<engine::GameObject> m_CloseButton;

protected:
    void OnShow(const std::vector<std::any>& Parm) override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Report(bool completed);

    bool m_Video = false;
    float m_Seconds = 5, m_Remaining = 5;
    std::function<void()> m_Clicked;
    std::function<void(bool)> m_Closed;
};

}  // namespace ws
