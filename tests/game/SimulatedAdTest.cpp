// The simulated ad card: a video closed before its countdown ends pays nothing, one watched to the
// end does; an interstitial cannot be closed until its countdown ends; a card taken away by a scene
// change still reports its close.
#include <memory>
#include <vector>

#include "dialogs/UIManager.h"
#include "engine/sdk/AdMediationSdk.h"
#include "game/GameFlowFixture.h"
#include "game/SimulatedAdPanel.h"
#include "game/SimulatedAdPresenter.h"

namespace ws::test {
namespace {
using engine::AdFormat;

class SimulatedAdTest : public GameFlowTest {
protected:
    SimulatedAdPanel* Open(AdFormat format, float seconds) {
        m_Presenter.ShowFullScreen(
            format, "Lucky_Spin", seconds, [this] { ++m_Clicks; },
            [this](bool completed) { m_Closed.push_back(completed); });
        Step(0.1);
        return dynamic_cast<SimulatedAdPanel*>(UIManager::Instance().GetUI(SimulatedAdPanel::Path));
    }
    SimulatedAdPresenter m_Presenter;
    std::vector<bool> m_Closed;
    int m_Clicks = 0;
};

TEST_F(SimulatedAdTest, AVideoPaysOnlyWhenItsCountdownRanOutAndAnInterstitialPlaysOutFirst) {
    Boot();
    struct Case {
        AdFormat format;
        double watch;
        bool closes;
        std::vector<bool> closed;
    };
    const Case cases[] = {
        {AdFormat::Rewarded, 1, true, {false}},
        {AdFormat::Rewarded, 3.1, true, {true}},
        {AdFormat::Interstitial, 1, false, {}},
        {AdFormat::Interstitial, 3.1, true, {true}},
    };
    for (const Case& c : cases) {
        m_Closed.clear();
        SimulatedAdPanel* panel = Open(c.format, 3);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->m_CloseButton.Get()->ActiveSelf(), c.format == AdFormat::Rewarded);
        Step(c.watch);
        panel->ClickAd();
        panel->CloseAd();
        EXPECT_EQ(m_Closed, c.closed) << int(c.format) << " after " << c.watch;
        Step(1);
        EXPECT_EQ(UIManager::Instance().GetUI(SimulatedAdPanel::Path) != nullptr, !c.closes);
        UIManager::Instance().CloseAllUI();  // the interstitial left open: taken away unwatched
        Step(0.1);
        if (!c.closes) {
            EXPECT_EQ(m_Closed, std::vector<bool>{false});
        }
    }
    EXPECT_EQ(m_Clicks, 4);
}

}  // namespace
}  // namespace ws::test
