/*
 * Builds the daily statistics dialog and its second form, the result card of a finished daily.
 * OnShow picks the form from its parameters and stores it in m_Result, m_Day and m_Paid; Fill then
 * empties the body and builds it again from one freshly loaded record, with FillResult adding the
 * head row for a result. Content is stacked downwards through a running `top` offset. The buttons
 * lead to PlayDay or MainClick, which share m_Leaving so that only one scene change is started.
 * The template's builder must have set the body, title and close handles before the first OnShow.
 */
#include "daily/DailyStatsPanel.h"

#include <string>

#include "cash/AddCoinInfo.h"
#include "daily/DailyProgress.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "framework/TimeManager.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard{920, 1306};
// Used twice, for the extra height of the card and for the offset at which the streak starts below
// the head, so both move together: 1306 becomes 1506.
constexpr float kResultExtra = 200;  // the result card's head row
constexpr const char* kTile = "Textures/ui/grid_cell.png";
constexpr const char* kWell = "Textures/ui/panel_bg.png";
constexpr const char* kBlack = "Fonts/Lato-Black.ttf";
constexpr const char* kOnTimeMark = "Textures/icons/check.png";
constexpr const char* kLateMark = "Textures/icons/caught_up.png";
constexpr float kBodyWidth = 820;
constexpr float kDaySide = 100;
// Seven tiles of 100 leave 120 of the 820 width, shared by six gaps: 20 each, so columns repeat
// every 120.
constexpr float kDayGap = (kBodyWidth - 7 * kDaySide) / 6;
// An item takes 214 (a text of 170 starting at 44), so the third column, from 580, ends at 794 and
// still fits the 820 body.
constexpr float kLegendColumn = 290;
// Indexed by a weekday number with Sunday as 0; Fill computes the number to match this order.
constexpr const char* kWeekLetters[] = {"S", "M", "T", "W", "T", "F", "S"};

const Color kOnTime = Hex("#2EC4A0");
const Color kLate = Hex("#3D9BFF");
const Color kStarted = Hex("#FFB020");
const Color kToday = Hex("#8E6CFF");
const Color kFlameInk = Hex("#FF7A59");

// Returns the row so that the caller can hang its own children on it.
GameObject* Well(const std::string& name, GameObject* parent, float top, float height) {
    GameObject* row = MakeRow(name, parent, top, height);
    AddImage(row, kWell, DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    return row;
}

// A number over its caption, inside a soft well.
void StatTile(GameObject* parent, const std::string& name, float x, float width, int value,
              const std::string& caption) {
    // Anchor and pivot are both the left middle, so `x` is the tile's left edge and not its
    // centre.
    GameObject* tile = MakeRect(name, parent, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, 190});
    AddImage(tile, kWell, DialogInk::Well)->SetPixelsPerUnitMultiplier(0.5f);
    AddText(MakeRect("Value", tile, {0.5f, 1}, {0, -70}, {width, 100}), std::to_string(value), 76,
            DialogInk::Heading, TextAnchor::MiddleCenter, kBlack);
    AddText(MakeRect("Caption", tile, {0.5f, 0}, {0, 42}, {width - 16, 50}), caption, 32, DialogInk::Soft);
}

// A small coloured tile, with the mark its days carry, and what it means.
void LegendItem(GameObject* parent, float x, Color color, const std::string& text,
                const char* mark = nullptr) {
    GameObject* dot = MakeRect("Dot", parent, {0, 0.5f}, {x + 18, 0}, {36, 36});
    AddImage(dot, kTile, color)->SetRaycastTarget(false);
    // Without a mark the item shows a bare tile, as the calendar does for a day that is not
    // finished.
    if (mark) AddImage(MakeStretch("Mark", dot, 6, 6, 6, 6), mark)->SetRaycastTarget(false);
    AddText(MakeRect("Text", parent, {0, 0.5f}, {0, 0.5f}, {x + 44, 0}, {170, 44}), text, 28, DialogInk::Soft,
            TextAnchor::MiddleLeft);
}

// Makes only the empty frame and hands its parts to the panel. The content depends on the record
// and the parameters, so it waits for Fill.
void BuildDailyStatsPanel(GameObject& root) {
    auto* panel = root.AddComponent<DailyStatsPanel>();
    panel->ShowType = PanelShowType::Largen;
    DialogFrame frame = MakeDialogFrame(root, "Daily Stats", kCard);
    panel->m_Body = Handle<GameObject>(frame.body);
    panel->m_Title = Handle<Text>(frame.title);
    panel->m_Close = Handle<ButtonTouchEffect>(frame.close);
}
}  // namespace

void DailyStatsPanel::Register() {
    UIManager::RegisterUI(UIPath::DailyStatsPanel, BuildDailyStatsPanel);
}

void DailyStatsPanel::OnShow(const std::vector<std::any>& Parm) {
    // The day is read once per showing. The calendar, the streak and the main button all use this
    // value, so they agree even if midnight passes while the dialog is open.
    m_Today = DailyProgress::Today();
    m_Result = false;
    m_Paid = false;
    m_Day = m_Today;
    if (Parm.size() >= 3) {
        // The pointer form of any_cast gives null for a wrong type instead of throwing. The types
        // must match exactly: a mode passed as a char pointer, or a day passed as an int, leaves
        // the panel in its statistics form.
        const auto* mode = std::any_cast<std::string>(&Parm[0]);
        const auto* day = std::any_cast<int64_t>(&Parm[1]);
        const auto* paid = std::any_cast<bool>(&Parm[2]);
        // All three values must be right before any is taken, so the members never hold half of a
        // result.
        if (mode && *mode == DailyProgress::kResultMode && day && paid) {
            m_Result = true;
            m_Day = *day;
            m_Paid = *paid;
        }
    }
    // The result card is left only by its button, which goes home.
    EscapeType = m_Result ? WindowEscapeType::None : WindowEscapeType::Close;
    // Set in both directions, so a showing as statistics brings back a button that a result had
    // hidden.
    if (m_Close) m_Close->GetGameObject()->SetActive(!m_Result);
    Fill();
}

float DailyStatsPanel::FillResult(GameObject* body) {
    const levels::Theme* theme = DailyPuzzle::Shared().ThemeFor(m_Day);
    GameObject* head = Well("Solved", body, 10, 170);
    GameObject* badge = MakeRect("Badge", head, {0, 0.5f}, {96, 4}, {132, 132});
    AddImage(badge, "Textures/icons/calendar.png")->SetRaycastTarget(false);
    // The size steps below count bytes of the title. The fallback has 12 and takes size 50; a
    // title of 16 takes 40, and one of 19 takes 34.
    const std::string title = theme ? theme->Title : std::string("Daily Puzzle");
    // The longest titles take a smaller size to stay clear of the reward.
    const int size = title.size() <= 14 ? 50 : title.size() <= 18 ? 40 : 34;
    AddText(MakeRect("Theme", head, {0, 0.5f}, {0, 0.5f}, {180, 28}, {400, 70}), title, size, DialogInk::Text,
            TextAnchor::MiddleLeft);
    AddText(MakeRect("Date", head, {0, 0.5f}, {0, 0.5f}, {180, -34}, {400, 50}),
            DailyProgress::DayLabel(m_Day), 36, DialogInk::Soft, TextAnchor::MiddleLeft);
    // The pill exists only when this finish paid. Its coin is kept in m_RewardIcon because
    // MainClick needs its position as the start of the coin flight.
    if (m_Paid) {
        GameObject* pill = MakeRect("Reward", head, {1, 0.5f}, {-118, 0}, {196, 96});
        AddImage(pill, kTile, Hex("#FFC93C"))->SetRaycastTarget(false);
        GameObject* coin = MakeRect("Coin", pill, {0, 0.5f}, {44, 2}, {72, 72});
        AddImage(coin, "Textures/icons/coin.png")->SetRaycastTarget(false);
        m_RewardIcon = Handle<GameObject>(coin);
        AddText(MakeRect("Amount", pill, {0, 0.5f}, {0, 0.5f}, {82, 2}, {108, 70}),
                "+" + std::to_string(DailyProgress::kRewardCoins), 44, Color::White(), TextAnchor::MiddleLeft,
                kBlack);
    }
    // The head covers 10 to 180, so the returned 200 leaves 20 free above the streak.
    return kResultExtra;
}

void DailyStatsPanel::Fill() {
    GameObject* body = m_Body.Get();
    // The loop below needs immediate destruction: its condition reads ChildCount, which has to
    // fall on each pass for the loop to end.
    if (!body) return;
    while (body->ChildCount() > 0) Object::DestroyImmediate(body->Child(body->ChildCount() - 1));
    // The old coin went with the body's children; FillResult sets the handle again if a reward is
    // shown.
    m_RewardIcon = {};
    SetShadowedText(m_Title.Get(), m_Result ? "Puzzle Solved!" : "Daily Stats");
    if (m_Content) m_Content->SetSizeDelta({kCard.x, kCard.y + (m_Result ? kResultExtra : 0)});
    // Loaded once for the whole fill, so the counts, the streak and the calendar describe the same
    // record.
    const DailyStats stats = DailyProgress::LoadStats();
    float top = m_Result ? FillResult(body) : 10;

    // The streak, warm and large.
    GameObject* streak = Well("Streak", body, top, 200);
    GameObject* flame = MakeRect("Flame", streak, {0, 0.5f}, {100, 6}, {150, 150});
    AddImage(flame, "Textures/icons/flame.png")->SetRaycastTarget(false);
    const int32_t current = stats.CurrentStreak(m_Today);
    AddText(MakeRect("Count", streak, {0, 0.5f}, {0, 0.5f}, {190, 8}, {170, 150}), std::to_string(current),
            110, kFlameInk, TextAnchor::MiddleCenter, kBlack);
    AddText(MakeRect("Label", streak, {0, 0.5f}, {0, 0.5f}, {370, 26}, {300, 60}), "day streak", 46,
            DialogInk::Text, TextAnchor::MiddleLeft);
    AddText(MakeRect("Best", streak, {0, 0.5f}, {0, 0.5f}, {370, -34}, {300, 50}),
            "Best: " + std::to_string(stats.BestStreak()), 36, DialogInk::Soft, TextAnchor::MiddleLeft);
    top += 230;

    GameObject* tiles = MakeRow("Numbers", body, top, 190);
    // Two gaps of 24 leave 772 for three tiles, about 257 each; the third ends exactly at the
    // body's right edge.
    const float tileWidth = (kBodyWidth - 2 * 24) / 3;
    StatTile(tiles, "Played", 0, tileWidth, stats.PlayedCount(), "Played");
    StatTile(tiles, "Finished", tileWidth + 24, tileWidth, stats.FinishedCount(), "Solved");
    StatTile(tiles, "NoProps", 2 * (tileWidth + 24), tileWidth, stats.NoPropsCount(), "No props");
    top += 220;

    AddText(MakeRow("CalendarTitle", body, top, 56), "LAST 14 DAYS", 36, DialogInk::Heading);
    top += 66;
    // The click handlers hold a handle and test it before use, so a click does not rely on a bare
    // panel pointer.
    Handle<DailyStatsPanel> self(this);
    for (int week = 0; week < 2; ++week) {
        GameObject* row = MakeRow("Week" + std::to_string(week), body, top, 150);
        for (int i = 0; i < 7; ++i) {
            // Runs from the oldest day to today. With today 100, the first tile is 100 - 13 = 87
            // and the last is 87 + 7 + 6 = 100, so today is always at the bottom right and columns
            // are not tied to fixed weekdays.
            const int64_t day = m_Today - (DailyStats::kCalendarDays - 1) + week * 7 + i;
            const uint8_t flags = stats.FlagsOf(day);
            const bool today = day == m_Today;
            const bool finished = flags & DailyStats::Finished;
            Color face = DialogInk::Well;
            Color ink = DialogInk::Soft;
            // The order decides which state shows: finished hides started, and started hides
            // today. Today's puzzle therefore loses the today colour once begun, and only the
            // TODAY caption still tells it apart.
            if (finished)
                face = (flags & DailyStats::OnTime) ? kOnTime : kLate;
            else if (flags & DailyStats::Played)
                face = kStarted;
            else if (today)
                face = kToday;
            if (finished || (flags & DailyStats::Played) || today) ink = Color::White();
            // The tile's centre: 50 for the first column and 770 for the seventh, whose right edge
            // is then 820.
            const float x = i * (kDaySide + kDayGap) + kDaySide / 2;
            // A started day stays playable. On the result card no day is, since that card is left
            // only through its main button.
            const bool playable = !finished && !m_Result;
            GameObject* tile = nullptr;
            if (playable) {
                tile = MakeButton("Day" + std::to_string(day), row, kTile, "", 0, {0, 1}, {x, -kDaySide / 2},
                                  {kDaySide, kDaySide});
                // The face is set after creation because it depends on the day's state; both
                // lookups allow for a missing button or component.
                if (Image* image = tile ? tile->GetComponent<Image>() : nullptr) image->SetColor(face);
                if (auto* button = tile ? tile->GetComponent<ButtonTouchEffect>() : nullptr)
                    button->AddListener([self, day] {
                        if (self) self->PlayDay(day);
                    });
            } else {
                tile = MakeRect("Day" + std::to_string(day), row, {0, 1}, {x, -kDaySide / 2},
                                {kDaySide, kDaySide});
                // Same name, place and size as the button form, but it takes no touches.
                AddImage(tile, kTile, face)->SetRaycastTarget(false);
            }
            if (!tile) continue;
            // A finished day carries a mark under its number: a tick on the day, a clock caught up.
            AddText(MakeStretch("Number", tile, 0, 0, 0, finished ? 30 : 6),
                    std::to_string(DailyProgress::DayOfMonth(day)), finished ? 38 : 42, ink,
                    TextAnchor::MiddleCenter, kBlack)
                ->SetRaycastTarget(false);
            if (finished)
                AddImage(MakeRect("Mark", tile, {0.5f, 0}, {0, 24}, {34, 34}),
                         (flags & DailyStats::OnTime) ? kOnTimeMark : kLateMark)
                    ->SetRaycastTarget(false);
            // Adding 7 before the last remainder keeps the index in 0 to 6 even for a negative
            // day, since % keeps the sign. Day 0 gives 4, a Thursday; day 3 gives 14 % 7 = 0, a
            // Sunday; day -1 gives 10 % 7 = 3, a Wednesday.
            const int weekday = int(((day % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
            AddText(MakeRect("Weekday", row, {0, 1}, {x, -kDaySide - 24}, {kDaySide, 40}),
                    today ? "TODAY" : kWeekLetters[weekday], 26, today ? kToday : DialogInk::Soft);
        }
        top += 160;
    }

    // Every face the calendar can show, in three columns.
    GameObject* legend = MakeRow("Legend", body, top, 50);
    LegendItem(legend, 0, kOnTime, "On the day", kOnTimeMark);
    LegendItem(legend, kLegendColumn, kLate, "Caught up", kLateMark);
    LegendItem(legend, 2 * kLegendColumn, kStarted, "Started");
    GameObject* more = MakeRow("Legend2", body, top + 56, 50);
    LegendItem(more, 0, kToday, "Today");
    LegendItem(more, kLegendColumn, DialogInk::Well, "Tap to play");
    top += 126;

    // The caption follows the branches of MainClick, so a change to one needs the same change in
    // the other.
    std::string caption = "Close";
    if (m_Result)
        caption = m_Paid ? "Collect" : "Home";
    else if (!(stats.FlagsOf(m_Today) & DailyStats::Finished))
        caption = DailyProgress::RecordDay() == m_Today ? "Continue Today" : "Play Today";
    GameObject* main =
        MakeButton("MainBtn", body, DialogSkin::Action, caption, 54, {0.5f, 0}, {0, 40}, {520, 150});
    if (auto* button = main ? main->GetComponent<ButtonTouchEffect>() : nullptr)
        button->AddListener([self] {
            if (self) self->MainClick();
        });
}

void DailyStatsPanel::PlayDay(int64_t day) {
    // A second tap, on this or another day, must not replace the chosen day or load the scene
    // again.
    if (m_Leaving) return;
    m_Leaving = true;
    // The day is stored before the load is requested, so it is already in place when the level
    // screen starts.
    DailyProgress::SetPlayingDay(day);
    UIManager::Instance().CloseUI(this);
    GameSceneManager::Instance().LoadScene(SceneName::GameScene, {});
}

void DailyStatsPanel::MainClick() {
    if (m_Leaving) return;
    if (!m_Result) {
        // The record is read again at the click instead of relying on the caption. PlayDay sets
        // m_Leaving itself and returns at once if it is already set, so it must stay clear on this
        // path.
        if (!(DailyProgress::LoadStats().FlagsOf(m_Today) & DailyStats::Finished)) {
            PlayDay(m_Today);
            return;
        }
        UIManager::Instance().CloseUI(this);
        return;
    }
    // Set before the wait, so further clicks during the coin flight start neither a second burst
    // nor a second load.
    m_Leaving = true;
    float wait = 0;
    // Without a reward the wait stays 0; with one, going home is held back 1.4 so the flight can
    // be seen.
    if (m_Paid && m_RewardIcon) {
        // The coins were credited when the puzzle was finished; this only flies them to the counter.
        AddCoinInfo burst(m_RewardIcon->GetTransform()->Position(), DailyProgress::kRewardCoins);
        burst.addCoin = false;
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION, burst);
        EventManager::Instance().TriggerEvent(EventName::UI_EVENT_REFRESH_MONEY_NUM);
        wait = 1.4f;
    }
    // The action captures nothing, so it does not depend on this panel still existing when the
    // wait ends.
    TimeManager::Instance().WaitForAction(wait, [] {
        UIManager::Instance().CloseAllUI();
        GameSceneManager::Instance().LoadScene(SceneName::Home, {});
    });
}

}  // namespace ws
