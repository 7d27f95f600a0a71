#pragma once
// The daily statistics dialog ("Prefabs/DailyStatsPanel"): the streak, days played, finished and
// finished without props, and a calendar of the last 14 days in which a day not finished can be
// played (it counts, but never mends the streak). Opened with {DailyProgress::kResultMode, day, paid}
// it is the result card of a finished daily: the day's theme, the reward, and a button home.
#include <cstdint>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class DailyStatsPanel : public UIBase {
public:
    // Registers the dialog's template under UIPath::DailyStatsPanel.
    static void Register();

    // Opens the level screen on the puzzle of `day` (a calendar day, or today's).
    void PlayDay(int64_t day);
    // The main button: collect and go home (result card), play today, or close.
    void MainClick();

    bool IsResult() const { return m_Result; }
    int64_t Day() const { return m_Day; }

    // Set by the template.
    engine::Handle<engine::GameObject> m_Body;
    engine::Handle<engine::Text> m_Title;
    engine::Handle<ButtonTouchEffect> m_Close;

protected:
    void OnShow(const std::vector<std::any>& Parm) override;

private:
    void Fill();
    float FillResult(engine::GameObject* body);

    bool m_Result = false;
    bool m_Paid = false;
    bool m_Leaving = false;
    int64_t m_Day = 0;
    int64_t m_Today = 0;
    engine::Handle<engine::GameObject> m_RewardIcon;
};

}  // namespace ws
