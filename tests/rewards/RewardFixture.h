#pragma once
// The UI fixture with a coin counter on screen (it credits paid coins), the reward dialogs
// registered, and a scripted rewarded video: ready or not, and watched to the end or not, as the
// test says.
#include <functional>
#include <string>
#include <vector>

#include "cash/MoneyButton.h"
#include "cash/RewardVideo.h"
#include "dialogs/MessagePanel.h"
#include "dialogs/UIManager.h"
#include "dialogs/UiFixture.h"
#include "engine/ui/Text.h"
#include "widgets/UiKit.h"

namespace ws::test {

class RewardFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_Money = MoneyButton::Build(MakeCanvas("Top"), {1, 1}, {-200, -100});
        RewardVideo::SetPlayer([this](const std::string& placement, std::function<void(bool)> onResult) {
            m_Placements.push_back(placement);
            if (!m_VideoReady) return false;
            // The video plays to the end (or is closed early) at once.
            onResult(m_VideoWatched);
            return true;
        });
        Frame();
    }
    void TearDown() override {
        RewardVideo::SetPlayer(nullptr);
        UiFixture::TearDown();
    }
    std::string Toast() {
        MessagePanel* panel = UIManager::Instance().GetMessagePanel();
        return panel && panel->GetGameObject()->ActiveSelf() ? panel->m_MessageText->GetText()
                                                             : std::string();
    }
    static PlayerDataModule& Data() { return PlayerDataModule::Instance(); }

    MoneyButton* m_Money = nullptr;
    bool m_VideoReady = true;
    bool m_VideoWatched = true;
    std::vector<std::string> m_Placements;
};

}  // namespace ws::test
