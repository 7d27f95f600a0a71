#pragma once
// The daily reward dialog ("Prefabs/DailyRewardPanel"): once per day the home screen greets the
// player with one prize (coins or a prop) drawn when the dialog is shown; the day counts as used from
// that moment, so leaving before collecting forfeits it. Its one button collects and closes.
#include <optional>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "player/RewardInfo.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class DailyRewardPanel : public UIBase {
public:
    // Registers the dialog's template under UIPath::DailyRewardPanel.
    static void Register();

    void CollectClick();
    const std::optional<RewardInfo>& Reward() const { return m_RewardInfo; }

    // Set by the template.
    engine::Handle<engine::GameObject> m_CoinsImage, m_HintLetterImage, m_WinnowerImage, m_RocketImage;
    engine::Handle<engine::Text> m_NumText;
    engine::Handle<ButtonTouchEffect> m_CollectBtn;

protected:
    void OnShow(const std::vector<std::any>& Parm) override;
    void Start() override;

private:
    std::optional<RewardInfo> m_RewardInfo;
    bool m_Collected = false;
};

}  // namespace ws
