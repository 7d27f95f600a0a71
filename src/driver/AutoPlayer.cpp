/*
 * Plays the game through its own screen: it feeds pointer, key and text events to the backend and
 * steps the engine one fixed frame at a time. Run repeats PlayLevel, which optionally takes the
 * rewards and uses a prop, then selects the answers by drag, tap or key and passes the
 * level-complete panel. Waiting means stepping frames, so a scene or dialog may disappear during a
 * wait; code therefore reads Scene() again or holds handles afterwards. What happened is gathered
 * in the level's report, through Note, and in m_Stats for the whole run.
 */
#include "driver/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "ads/AdsWrapper.h"
#include "cash/CashOutPanel.h"
#include "cash/MakeMoneyPanel.h"
#include "cash/PiggyBank.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/assets/Assets.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "game/HomeController.h"
#include "game/SimulatedAdPanel.h"
#include "player/PlayerDataModule.h"
#include "player/RewardType.h"
#include "puzzle/DataManager.h"
#include "puzzle/ExtraWordBtn.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GameScene.h"
#include "puzzle/GameSceneLayout.h"
#include "puzzle/GridCursor.h"
#include "puzzle/LetterCell.h"
#include "puzzle/PropButton.h"
#include "rewards/DailyRewardPanel.h"
#include "rewards/FreeCoinsPanel.h"
#include "rewards/LuckyPlateButton.h"
#include "rewards/TurnTablePanel.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

AutoPlayer::AutoPlayer(Engine& engine, Backend& backend) : m_Engine(engine), m_Backend(backend) {}

// Makes the level scene loadable without the start-up scenes. Each part is skipped when it is
// already there, so a repeated call does no harm; false means that the level list or its holder
// could not be made.
bool AutoPlayer::PrepareLevelScene(Engine& engine) {
    if (!engine.Scenes().HasScene(GameSceneLayout::kSceneName)) GameSceneLayout::Register(engine.Scenes());
    if (DataManager::Instance()) return true;
    std::optional<std::string> text = Assets::LoadText("Level/level_data");
    if (!text) {
        Log::Error("AutoPlayer", "the level list Level/level_data cannot be read");
        return false;
    }
    GameObject* go = GameObject::Create("DataManager");
    auto* data = go ? go->AddComponent<DataManager>() : nullptr;
    if (!data) return false;
    // The holder must survive the scene load that follows, as the level screen takes its levels
    // from it.
    GameObject::DontDestroyOnLoad(go);
    data->InitLevelList(LevelList::FromText(*text));
    return true;
}

// Paced, it sleeps one frame period of real time before the step; otherwise it runs as fast as the
// machine allows. Game time advances by the same amount in both cases.
void AutoPlayer::StepFrame() {
    if (m_Paced) std::this_thread::sleep_for(std::chrono::microseconds(int64_t(kFramePeriod * 1e6)));
    m_Engine.Step(kFramePeriod);
}

// The small margin absorbs rounding in the running sum. With a period of 0.1, ten additions give
// 0.9999999999999999, and without the margin a wait of 1 s would step an eleventh frame. Zero
// seconds steps no frame.
void AutoPlayer::StepSeconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFramePeriod) StepFrame();
}

// Tests before the first step, so a condition that already holds costs no frame, and once more
// after the last step. The timeout counts only the frames stepped here, in game time. A condition
// may itself tap and step frames, as in EnterGame and PassLevelComplete, and those are not
// counted.
bool AutoPlayer::WaitFor(const std::function<bool()>& done, double timeoutSeconds) {
    for (double t = 0; t <= timeoutSeconds; t += kFramePeriod) {
        if (done()) return true;
        StepFrame();
    }
    return done();
}

// Only hands the event to the backend; a frame must be stepped before the game can react. The
// pointer id is fixed at 0, so everything sent here is the same finger.
void AutoPlayer::Inject(int type, Vec2 pixel, bool pressed) {
    InputEvent e;
    e.type = InputEventType(type);
    e.position = pixel;
    e.pointerId = 0;
    e.pressed = pressed;
    m_Backend.Inject(e);
}

void AutoPlayer::PointerDown(Vec2 pixel) {
    Inject(int(InputEventType::PointerDown), pixel, true);
}
void AutoPlayer::PointerMove(Vec2 pixel) {
    Inject(int(InputEventType::PointerMove), pixel, true);
}
void AutoPlayer::PointerUp(Vec2 pixel) {
    Inject(int(InputEventType::PointerUp), pixel, false);
}

// Unlike PressKey this steps no frame, so the caller has to.
void AutoPlayer::PressBack() {
    InputEvent e;
    e.type = InputEventType::Back;
    m_Backend.Inject(e);
}

// Spreads the way over `moves` frames so that the game sees the cells in between. With 4 moves the
// pointer stands at 25, 50, 75 and 100 % of the way; the last move lands exactly on `to`. The
// whole drag takes moves + 3 frames.
void AutoPlayer::Drag(Vec2 from, Vec2 to, int moves) {
    PointerDown(from);
    StepFrame();
    for (int i = 1; i <= moves; ++i) {
        PointerMove(from + (to - from) * (float(i) / float(moves)));
        StepFrame();
    }
    StepFrame();  // a frame held at the end, as a finger rests before lifting
    PointerUp(to);
    StepFrame();
}

void AutoPlayer::PressKey(InputKey key) {
    InputEvent e;
    e.type = InputEventType::Key;
    e.key = key;
    m_Backend.Inject(e);
    StepFrame();
}

// Selects a word with the keyboard: focus the grid, walk to the first cell, Return, walk to the
// last cell, Return. True means that the keys were sent, not that the word was accepted; callers
// look at LastCheckResult for that.
bool AutoPlayer::KeyCells(Int2 from, Int2 to) {
    GameScene* scene = Scene();
    // Frames pass below: hold the cursor by handle, and read the screen afresh each time.
    Handle<GridCursor> cursor(scene ? scene->Cursor() : nullptr);
    if (!cursor) return false;
    EventSystem& events = EventSystem::Instance();
    GameObject* grid = cursor->GetGameObject();
    // The first arrow gives the grid the focus; from a button, Tab walks round to it.
    if (events.FocusedGameObject() != grid) PressKey(InputKey::Up);
    // The number of focusable objects is read once, which limits the search to one round of Tabs
    // even if the grid never takes the focus.
    for (size_t i = 0, n = events.FocusableObjects().size(); i < n && events.FocusedGameObject() != grid; ++i)
        PressKey(InputKey::Tab);
    if (events.FocusedGameObject() != grid) return false;
    auto walk = [&](Int2 target) {
        // At most 64 key presses, so a cursor that stops moving ends the walk as a failure instead
        // of looping for ever.
        for (int guard = 0; guard < 64 && cursor && Scene() && cursor->Position() != target; ++guard) {
            const Int2 at = cursor->Position();
            // The arrows go as the grid shows on screen; turned, its rows and columns run backwards.
            const bool turned = Scene()->History().m_Forward == 1;
            // x is the row and y the column, and rows are walked first. From (2,3) to (0,4) the
            // keys are Up, Up, Right; on a turned grid both differences change sign and the keys
            // are Down, Down, Left.
            const int dr = (target.x - at.x) * (turned ? -1 : 1), dc = (target.y - at.y) * (turned ? -1 : 1);
            PressKey(dr < 0   ? InputKey::Up
                     : dr > 0 ? InputKey::Down
                     : dc < 0 ? InputKey::Left
                              : InputKey::Right);
        }
        return cursor && cursor->Position() == target;
    };
    if (!walk(from)) return false;
    PressKey(InputKey::Return);
    if (!walk(to)) return false;
    PressKey(InputKey::Return);
    StepFrame();
    return true;
}

// Tabs until the target has the focus, at most once more than there are focusable objects, then
// presses Return. The bound makes a target that cannot be focused come back as false.
bool AutoPlayer::KeyPress(GameObject* target) {
    EventSystem& events = EventSystem::Instance();
    for (size_t i = 0, n = events.FocusableObjects().size() + 1;
         i < n && events.FocusedGameObject() != target; ++i)
        PressKey(InputKey::Tab);
    if (events.FocusedGameObject() != target) return false;
    PressKey(InputKey::Return);
    StepFrame();
    return true;
}

GameScene* AutoPlayer::Scene() {
    return GameScene::Instance();
}

// The centre in screen pixels at this moment. It goes stale when the grid moves, so it is asked
// for right before the input. Empty without a scene or without a cell at that position.
std::optional<Vec2> AutoPlayer::CellCentre(Int2 pos) {
    GameScene* scene = Scene();
    LetterCell* cell = scene ? scene->CellAt(pos) : nullptr;
    auto* rt = cell ? cell->GetGameObject()->TransformAs<RectTransform>() : nullptr;
    if (!rt) return std::nullopt;
    return rt->LocalToScreen(rt->Rect().Center());
}

// Refuses a target that is null or not active in the hierarchy. True only says that a tap was sent
// to its centre; whatever lies on top there receives it.
bool AutoPlayer::Tap(GameObject* target) {
    auto* rt = target && target->ActiveInHierarchy() ? target->TransformAs<RectTransform>() : nullptr;
    if (!rt) return false;
    TapPixel(rt->LocalToScreen(rt->Rect().Center()));
    return true;
}

void AutoPlayer::TapPixel(Vec2 pixel) {
    PointerDown(pixel);
    // Press and release go in separate frames, so the game sees the pointer held down in between.
    StepFrame();
    PointerUp(pixel);
    StepFrame();
}

bool AutoPlayer::TapCells(Int2 from, Int2 to) {
    // Both centres are found before the first tap, so a missing cell leaves no half-made
    // selection.
    std::optional<Vec2> a = CellCentre(from), b = CellCentre(to);
    if (!a || !b) return false;
    TapPixel(*a);
    TapPixel(*b);
    return true;
}

// The target is a plain pointer held across the wait, so it must belong to something that stays
// for those 0.6 s.
bool AutoPlayer::TapWhenSettled(GameObject* target) {
    // Dialogs grow in over a fraction of a second and buttons ignore a second press right after one.
    StepSeconds(0.6);
    return Tap(target);
}

// m_Notes is set only while PlayLevel runs; notes made at other times are dropped.
void AutoPlayer::Note(std::string what) {
    if (m_Notes) m_Notes->push_back(std::move(what));
}

bool AutoPlayer::SelectCells(Int2 from, Int2 to) {
    return m_Input == Input::Keys   ? KeyCells(from, to)
           : m_Input == Input::Taps ? TapCells(from, to)
                                    : DragCells(from, to);
}

bool AutoPlayer::DragCells(Int2 from, Int2 to) {
    std::optional<Vec2> a = CellCentre(from), b = CellCentre(to);
    if (!a || !b) return false;
    Drag(*a, *b);
    return true;
}

// False without a scene, so it can be polled right through a scene change.
bool AutoPlayer::Playable() {
    GameScene* scene = Scene();
    // A player waits for the level's opening to finish, as the reward answer is wired only then.
    return scene && scene->State() == GameScene::GameState::Start &&
           scene->StartCount() == scene->LoadCount() && !scene->IsTurning() && !scene->IsDragging();
}

bool AutoPlayer::EnterGame(double timeoutSeconds) {
    // The condition below runs once per frame; this flag keeps it from requesting the scene more
    // than once.
    bool asked = false;
    const bool hasHome = m_Engine.Scenes().HasScene(SceneName::Home);
    return WaitFor(
        [&] {
            if (Playable()) return true;
            // A level scene that exists already is just waited for, not loaded again.
            if (asked || Scene()) return false;
            if (!hasHome) {
                // No start-up scenes: open the level screen straight away.
                asked = true;
                m_Engine.Scenes().LoadSceneAsync(GameSceneLayout::kSceneName);
                return false;
            }
            // Leave home as the player would, once start-up has settled there.
            GameSceneManager& scenes = GameSceneManager::Instance();
            if (scenes.GetCurrentSceneName() != SceneName::Home || scenes.IsLoadScene()) return false;
            asked = true;
            // A callback set by the owner takes the place of the direct scene load.
            if (m_EnterGame)
                m_EnterGame();
            else
                scenes.LoadScene(SceneName::GameScene, {});
            return false;
        },
        timeoutSeconds);
}

// `loads` is the load count of the level just finished. The next level has arrived when the scene
// shows another count and is playable again. Until then each test deals with at most one thing in
// the way, in the order ad, cash dialog, completion panel, and returns false so that the next test
// reads everything afresh.
bool AutoPlayer::PassLevelComplete(int32_t loads, double timeoutSeconds) {
    // The level-complete panel waits for its next button (and a theme unlock for its collect button).
    bool tapped = false;
    return WaitFor(
        [&] {
            GameScene* s = Scene();
            if (!s) return false;
            if (s->LoadCount() != loads && Playable()) return true;
            // The interstitial between levels covers the panel until it is closed.
            if (AdCard()) {
                WatchAdCard();
                return false;
            }
            // A level that pays cash opens the make-money dialog with its amount before the next
            // button; closing it goes on.
            if (auto* money =
                    static_cast<MakeMoneyPanel*>(UIManager::Instance().GetUI(UIPath::MakeMoneyPanel))) {
                if (money->m_CloseBtn && TapWhenSettled(money->m_CloseBtn->GetGameObject()))
                    Note("cash balance $" + PlayerDataModule::Instance().Balance().ToString());
                return false;
            }
            GameCompletePanel* panel = s->m_GameCompletePanel.Get();
            // Once the next button has been pressed, only the arrival of the level is awaited. The
            // flag is set by a press that went through, so a failed one is tried again on the next
            // frame.
            if (!panel || tapped) return false;
            auto press = [&](GameObject* button) {
                return m_Input == Input::Keys ? KeyPress(button) : Tap(button);
            };
            if (panel->IsCollectShown()) {
                // With keys half a second passes first; for the other inputs the wait is 0 and
                // steps no frame. The press is not remembered, so it is repeated for as long as
                // the collect button is shown.
                StepSeconds(m_Input == Input::Keys ? 0.5 : 0);
                press(panel->m_ThemeCollectBtn->GetGameObject());
            } else if (panel->IsNextShown()) {
                StepSeconds(0.5);  // the button grows in first
                tapped = press(panel->m_NextBtn->GetGameObject());
            }
            return false;
        },
        timeoutSeconds);
}

// Type 0 is the hint letter, 1 the winnower and anything else the rocket. Returns true once the
// button was tapped, even when that only led to the shop; what came of it goes into the note.
bool AutoPlayer::UseProp(int propType) {
    GameScene* scene = Scene();
    if (!scene || !WaitFor(Playable, 5)) return false;
    PropButton* button = propType == 0   ? scene->m_PropHintLetterBtn.Get()
                         : propType == 1 ? scene->m_PropWinnowerBtn.Get()
                                         : scene->m_PropRocketBtn.Get();
    PlayerDataModule& data = PlayerDataModule::Instance();
    const PropType type = static_cast<PropType>(propType);
    // Taken before the tap to tell afterwards how the prop was paid for. A smaller stock means an
    // owned one was used; otherwise a drop from 120 to 70 coins is noted as "(50 coins)".
    const int owned = data.GetPropNum(type), coins = data.Coin();
    if (!button || !Tap(button->GetGameObject())) return false;
    ++m_PropsTapped;
    StepSeconds(0.3);
    static const char* const kNames[] = {"hint letter", "winnower", "rocket"};
    const std::string name = kNames[std::clamp(propType, 0, 2)];
    if (auto* shop = static_cast<FreeCoinsPanel*>(UIManager::Instance().GetUI(UIPath::FreeCoinsPanel))) {
        // Not enough coins: the shop opened. With the rewards on, a video there pays for the next one.
        Handle<FreeCoinsPanel> panel(shop);
        int earned = 0;
        if (m_UseRewards && panel->WatchButton && TapWhenSettled(panel->WatchButton->GetGameObject())) {
            StepSeconds(0.2);
            // Read just before the video, so that `earned` is only what the video brought.
            const int before = data.Coin();
            if (WatchAdCard()) {
                StepSeconds(1.5);  // the coins burst into the counter
                earned = data.Coin() - before;
            }
        }
        // When the close button cannot be tapped, the dialog is closed through the manager, since
        // it would otherwise cover the grid during the selections that follow.
        if (panel && panel->CloseButton && !TapWhenSettled(panel->CloseButton->GetGameObject()))
            UIManager::Instance().CloseUI(UIPath::FreeCoinsPanel);
        WaitFor([] { return !UIManager::Instance().GetUI(UIPath::FreeCoinsPanel); }, 2);
        Note(name + ": too few coins" +
             (earned > 0 ? ", +" + std::to_string(earned) + " free coins by video" : std::string()));
    } else if (data.GetPropNum(type) < owned) {
        Note(name + " (owned)");
    } else if (data.Coin() < coins) {
        Note(name + " (" + std::to_string(coins - data.Coin()) + " coins)");
    }
    // Let the effect land before the drags.
    StepSeconds(1.5);
    return true;
}

namespace {
// "+50 coins", "+1 hint letter", as the level line says it.
std::string PrizeText(RewardType::Type type, int amount) {
    // Types not listed below read as coins. Cash is named without its amount.
    const char* name = "coin";
    switch (type) {
        case RewardType::Type::HintLetter:
            name = "hint letter";
            break;
        case RewardType::Type::Winnower:
            name = "winnower";
            break;
        case RewardType::Type::Rocket:
            name = "rocket";
            break;
        case RewardType::Type::Money:
            return "cash";
        default:
            break;
    }
    return "+" + std::to_string(amount) + " " + name + (amount == 1 ? "" : "s");
}

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

SimulatedAdPanel* AutoPlayer::AdCard() {
    // Before the dialog manager exists there can be no card, so polling early gives null.
    if (!UIManager::CheckInstance()) return nullptr;
    return dynamic_cast<SimulatedAdPanel*>(UIManager::Instance().GetUI(SimulatedAdPanel::Path));
}

// Waits a card out, closes it and counts it. False when no card is up, when it does not finish in
// time or when it does not go away after the tap; such a card is not counted.
bool AutoPlayer::WatchAdCard(double timeoutSeconds) {
    SimulatedAdPanel* card = AdCard();
    if (!card) return false;
    Handle<SimulatedAdPanel> h(card);
    // Read now because the card is gone by the time it is counted.
    const bool video = card->IsVideo();
    // To the end: a video pays only then, an interstitial shows its close button only then.
    const bool played = WaitFor(
        [&] {
            // A card that has vanished by itself also ends the wait; the tap is then skipped.
            return !h || (h->Remaining() <= 0 && h->m_CloseButton && h->m_CloseButton->ActiveInHierarchy());
        },
        timeoutSeconds);
    if (!played) return false;
    if (h) TapWhenSettled(h->m_CloseButton.Get());
    if (!WaitFor([] { return AdCard() == nullptr; }, 2)) return false;
    ++(video ? m_Stats.videos : m_Stats.interstitials);
    // Only interstitials are noted here; callers that watch a video for a reward note what it
    // paid.
    if (!video) Note("interstitial watched");
    return true;
}

// Looks for bonus words by reading the grid from every letter in eight directions, at lengths 3 to
// 5, and selects those the scene knows as extra words. Returns how many were newly accepted, at
// most `count`.
int AutoPlayer::DragBonusWords(int count) {
    GameScene* scene = Scene();
    if (!scene || count <= 0 || !WaitFor(Playable, 5)) return 0;
    const PuzzleLevel& level = scene->Level();
    const int32_t loads = scene->LoadCount();
    static const Int2 kSteps[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    std::vector<std::string> tried;
    int found = 0;
    for (const auto& [start, letter] : level.AllLetterDataDic) {
        for (const Int2 step : kSteps) {
            std::string word;
            Int2 pos = start;
            // `pos` moves along with the word, so at the test it is the word's last cell. From
            // (2,1) with step (0,1) the third letter is at (2,3), and SelectCells gets just these
            // two ends.
            for (int length = 1; length <= 5; ++length, pos = pos + step) {
                const LetterData* cell = level.AllLetterDataDic.Find(pos);
                LetterCell* shown = scene->CellAt(pos);
                // Letters the winnower took away are not read.
                if (!cell || cell->Letter == 0 || cell->Letter > 0x7F || !shown || shown->m_IsRemove) break;
                // Only codes from 1 to 0x7F get this far, so the cast to char loses nothing.
                word += char(cell->Letter);
                // Short pieces are passed over but still extended. Answers are left alone, as
                // selecting them is PlayLevel's work.
                if (length < 3 || level.AllAnswerDataDic.Find(word)) continue;
                const auto& known = scene->History().m_ExtraList;
                if (std::find(known.begin(), known.end(), word) != known.end() ||
                    std::find(tried.begin(), tried.end(), word) != tried.end() || !scene->IsExtraWord(word))
                    continue;
                // Remembered whatever the outcome, so the same word found elsewhere in the grid is
                // not selected a second time.
                tried.push_back(word);
                if (!WaitFor(Playable, 5) || !SelectCells(start, pos)) return found;
                scene = Scene();
                // `level` refers into the scene, so the search has to stop once the scene is gone
                // or has loaded another level.
                if (!scene || scene->LoadCount() != loads) return found;
                if (scene->LastCheckResult() == GameScene::CheckResult::NewBonus) ++found;
                if (found >= count) {
                    m_Stats.bonusWords += found;
                    WaitFor(Playable, 5);
                    return found;
                }
            }
        }
    }
    m_Stats.bonusWords += found;
    return found;
}

// Opens the wheel from its button on the level screen, spins, collects and closes. Needs at least
// one spin in stock; false when there is none or when the dialog cannot be opened and started.
bool AutoPlayer::SpinWheel() {
    GameScene* scene = Scene();
    LuckyPlateButton* button = scene ? scene->m_LuckyPlateBtn.Get() : nullptr;
    if (!button || PlayerDataModule::Instance().LuckyPlateNum() <= 0 || !WaitFor(Playable, 5)) return false;
    GameObject* target = button->m_Btn ? button->m_Btn->GetGameObject() : button->GetGameObject();
    if (!TapWhenSettled(target)) return false;
    auto panelNow = [] {
        return static_cast<TurnTablePanel*>(UIManager::Instance().GetUI(UIPath::TurnTablePanel));
    };
    if (!WaitFor([&] { return panelNow() != nullptr; }, 3)) return false;
    Handle<TurnTablePanel> panel(panelNow());
    // Counts openings over the whole run: the first, third, fifth and so on may earn another spin
    // by video, the ones between do not.
    const int opening = m_WheelOpenings++;
    bool spunAgain = false;
    std::string line = "wheel";
    // A dialog that has gone counts as ended, which is why the loop tests the handle again after
    // the wait.
    const auto ended = [&] { return !panel || panel->CurPlateState() == TurnTablePanel::PlateState::End; };
    if (!panel->RotateButton || !TapWhenSettled(panel->RotateButton->GetGameObject())) return false;
    while (panel && WaitFor(ended, 10) && panel) {
        ++m_Stats.wheelSpins;
        // Copied before collecting, because the pending reward is empty afterwards.
        const std::optional<RewardInfo> prize = panel->PendingReward();
        bool multiplied = false;
        // Every second spin of the run, extra spins included, takes the video that multiplies the
        // prize.
        if (m_Stats.wheelSpins % 2 == 0 && panel->WatchAdButton &&
            TapWhenSettled(panel->WatchAdButton->GetGameObject())) {
            StepSeconds(0.2);
            // The multiplied prize is collected by the dialog itself once it has counted up.
            multiplied = WatchAdCard() && WaitFor([&] { return !panel || !panel->PendingReward(); }, 5);
        }
        // Without a watched video the plain prize has to be taken with the collect button.
        if (!multiplied && panel && panel->ColletTextButton)
            TapWhenSettled(panel->ColletTextButton->GetGameObject());
        if (prize) {
            // 10 coins at a rate of 3 are noted as "+30 coins (x3 by video)".
            const int amount = prize->Count * (multiplied ? prize->Rate : 1);
            line += (spunAgain ? ", spin again by video " : " ") + PrizeText(prize->Type, amount) +
                    (multiplied ? " (x" + std::to_string(prize->Rate) + " by video)" : std::string());
        }
        m_Stats.wheelMultiplied += multiplied ? 1 : 0;
        // Every second opening spins once more by video.
        if (spunAgain || opening % 2 == 1 || !panel || !panel->SpinAgainButton) break;
        StepSeconds(0.4);
        if (!panel->SpinAgainButton->GetGameObject()->ActiveInHierarchy() ||
            !TapWhenSettled(panel->SpinAgainButton->GetGameObject()))
            break;
        StepSeconds(0.2);
        if (!WatchAdCard()) break;
        spunAgain = true;
        ++m_Stats.wheelSpinsAgain;
        // The wheel must be seen turning first. Otherwise the loop's wait would still find the End
        // state of the previous spin and count that one twice.
        if (!WaitFor([&] { return !panel || panel->CurPlateState() == TurnTablePanel::PlateState::Rotate; },
                     2))
            break;
    }
    if (panel && panel->CloseButton) TapWhenSettled(panel->CloseButton->GetGameObject());
    WaitFor([&] { return panelNow() == nullptr; }, 3);
    Note(line);
    return true;
}

// Leaves the level for the home screen, collects the offered reward and returns through the play
// button. True needs both the reward and a playable level at the end.
bool AutoPlayer::CollectDailyReward() {
    GameScene* scene = Scene();
    if (!scene || !PlayerDataModule::Instance().CanShowDailyRewardDialog() ||
        !m_Engine.Scenes().HasScene(SceneName::Home) || !scene->m_CloseBtn || !WaitFor(Playable, 5))
        return false;
    // Home through the level's close button; the home screen offers the reward as it opens.
    if (!TapWhenSettled(Scene()->m_CloseBtn->GetGameObject())) return false;
    GameSceneManager& scenes = GameSceneManager::Instance();
    if (!WaitFor([&] { return scenes.GetCurrentSceneName() == SceneName::Home && !scenes.IsLoadScene(); },
                 10))
        return false;
    auto dialog = [] {
        return static_cast<DailyRewardPanel*>(UIManager::Instance().GetUI(UIPath::DailyRewardPanel));
    };
    bool collected = false;
    // If no dialog comes up within 3 s, the reward is skipped but the way back to the level is
    // still taken.
    if (WaitFor([&] { return dialog() != nullptr; }, 3)) {
        Handle<DailyRewardPanel> panel(dialog());
        // Read before the tap, as the dialog is gone once the reward is collected.
        const std::optional<RewardInfo> prize = panel->Reward();
        collected = panel->m_CollectBtn && TapWhenSettled(panel->m_CollectBtn->GetGameObject()) &&
                    WaitFor([&] { return dialog() == nullptr; }, 3);
        if (collected) {
            ++m_Stats.dailyRewards;
            Note("daily reward" + (prize ? " " + PrizeText(prize->Type, prize->Count) : std::string()));
        }
    }
    // Back to the level through the play button.
    HomeController* home = nullptr;
    engine::Scene& active = m_Engine.Scenes().ActiveScene();
    // Stops at the first root object that holds a HomeController.
    for (size_t i = 0; i < active.RootCount() && !home; ++i)
        if (GameObject* root = active.Root(i)) home = root->GetComponentInChildren<HomeController>();
    if (!home || !home->m_LevelBtn) return false;
    StepSeconds(0.8);  // the screen's buttons come back in after the dialog
    if (!Tap(home->m_LevelBtn->GetGameObject())) return false;
    // The wait stands first, so the return to the level is awaited even when nothing was
    // collected.
    return WaitFor(Playable, 10) && collected;
}

bool AutoPlayer::EmptyPiggyBank(int minimum) {
    GameScene* scene = Scene();
    ExtraWordBtn* extra = scene ? scene->m_ExtraWordBtn.Get() : nullptr;
    PiggyBank* bank = extra ? extra->m_PiggyBank.Get() : nullptr;
    PlayerDataModule& data = PlayerDataModule::Instance();
    const int held = data.PiggyBankCoins();
    // An empty bank is refused even when `minimum` is 0.
    if (!bank || held <= 0 || held < minimum || !WaitFor(Playable, 5)) return false;
    Handle<PiggyBank> h(bank);
    // A dialog that just closed (the wheel's) still holds the screen for a moment.
    if (!h || !h->GetGameObject()->ActiveInHierarchy() || !TapWhenSettled(h->GetGameObject())) return false;
    // No video yet: the bank waits for one and plays it when it loads.
    if (!WaitFor([] { return AdCard() != nullptr; }, 10) || !WatchAdCard()) return false;
    // The payout is measured as the coins gained from here until the bank holds none and its
    // object is hidden or gone.
    const int coins = data.Coin();
    if (!WaitFor([&] { return data.PiggyBankCoins() == 0 && (!h || !h->GetGameObject()->ActiveSelf()); }, 5))
        return false;
    ++m_Stats.piggyPayouts;
    m_Stats.piggyCoins += data.Coin() - coins;
    Note("piggy bank +" + std::to_string(data.Coin() - coins) + " coins by video");
    StepSeconds(1.5);  // the coins burst into the counter
    return true;
}

// Plays the level on screen to its end and through to the next one. The order is rewards, prop,
// bonus words, answers, completion panel, with the answers last because the final one ends the
// level. Each early return carries the reason in `error`.
AutoPlayer::LevelReport AutoPlayer::PlayLevel() {
    LevelReport report;
    if (!WaitFor(Playable, 10)) {
        report.error = "the level never became playable";
        return report;
    }
    m_Notes = &report.did;
    // Clears m_Notes on every way out, because it points into `report`, which belongs to this
    // call.
    struct NotesOff {
        std::vector<std::string>*& notes;
        ~NotesOff() { notes = nullptr; }
    } notesOff{m_Notes};
    // Started once the level is playable, so the wait for it is not counted; the rewards and the
    // change to the next level are.
    const double start = Time::GameTimeExact();
    if (m_UseRewards) {
        // The day's reward first: it takes the player home and back into this level.
        if (CollectDailyReward() && !WaitFor(Playable, 10)) {
            report.error = "the level did not come back after the daily reward";
            return report;
        }
        // At most three visits to the wheel, ending with the first that is refused, for instance
        // when no spins are left.
        for (int i = 0; i < 3 && SpinWheel(); ++i) {
        }
        EmptyPiggyBank();
    }
    GameScene* scene = Scene();
    if (!scene || !WaitFor(Playable, 10)) {
        report.error = "the level stopped taking drags after the rewards";
        return report;
    }
    scene = Scene();
    // Taken after the rewards, since the trip home and back loads the level screen anew.
    const int32_t loads = scene->LoadCount();
    report.levelIndex = PlayerDataModule::Instance().CurrentLevel();
    report.theme = scene->Level().themeString;
    // Copy the answers: the level is replaced once the last one is found.
    std::vector<std::pair<std::string, std::pair<Int2, Int2>>> answers;
    // Only the first and last cells are kept, which is all a selection needs. Entries without
    // letters are left out.
    for (const auto& [word, data] : scene->Level().AllAnswerDataDic)
        if (data.LetterDatas.size() > 0)
            answers.push_back({word, {data.LetterDatas.front(), data.LetterDatas.back()}});
    // Goes through hint letter, winnower and rocket in turn, one per level.
    if (m_UseProps) UseProp(m_LevelsPlayed % 3);
    ++m_LevelsPlayed;
    if (m_UseRewards) {
        // One bonus word a level, two on every third.
        const int bonus = DragBonusWords(m_LevelsPlayed % 3 == 0 ? 2 : 1);
        if (bonus > 0) Note(std::to_string(bonus) + (bonus == 1 ? " bonus word" : " bonus words"));
    }
    for (const auto& [word, cells] : answers) {
        scene = Scene();
        if (!scene || scene->LoadCount() != loads) break;  // the level ended early
        if (!WaitFor(Playable, 5)) {
            report.error = "the screen stopped taking drags before " + word;
            return report;
        }
        bool found = false;
        for (const std::string& w : scene->FoundAnswers()) found = found || w == word;
        if (found) continue;  // restored from the record
        const bool selected = SelectCells(cells.first, cells.second);
        if (!selected) {
            report.error = "no cell on screen for " + word;
            return report;
        }
        scene = Scene();
        // The result is checked only while the same load is on screen; after the last answer
        // another level may be there, and its result says nothing about this word.
        if (scene && scene->LoadCount() == loads &&
            scene->LastCheckResult() != GameScene::CheckResult::NewAnswer) {
            report.error = "selecting " + word + " was not taken as an answer";
            return report;
        }
        // Counts words selected in this call; those restored from the record were skipped above.
        ++report.answers;
    }
    const bool next = PassLevelComplete(loads, 30);
    if (!next) {
        report.error = "the next level did not open";
        return report;
    }
    report.seconds = Time::GameTimeExact() - start;
    report.ok = true;
    return report;
}

// Goes through the cash-out dialogs as a player would, typing the same address into both fields,
// and writes one line with the outcome. Returns whether the request was accepted.
bool AutoPlayer::CashOut(const std::string& email, std::ostream& out) {
    PlayerDataModule& data = PlayerDataModule::Instance();
    // Kept as text, since both the failure line and the final line show the balance from before
    // the request.
    const std::string before = data.Balance().ToString();
    auto fail = [&](const std::string& why) {
        out << "cash-out: FAILED: " << why << " (balance $" << before << ")" << std::endl;
        return false;
    };
    // The home screen's make-money button opens this dialog.
    UIManager::Instance().ShowUI(UIPath::MakeMoneyPanel);
    auto* money = static_cast<MakeMoneyPanel*>(UIManager::Instance().GetUI(UIPath::MakeMoneyPanel));
    if (!money || !money->m_CashOutBtn || !TapWhenSettled(money->m_CashOutBtn->GetGameObject()))
        return fail("no make-money dialog");
    if (!WaitFor([] { return UIManager::Instance().GetUI(UIPath::CashOutPanel) != nullptr; }, 3))
        return fail("the cash-out dialog did not open (below the threshold?)");
    Handle<CashOutPanel> panel(static_cast<CashOutPanel*>(UIManager::Instance().GetUI(UIPath::CashOutPanel)));
    StepSeconds(0.6);
    for (const Handle<engine::InputField>& field : {panel->Account, panel->ConfirmAccount}) {
        if (!field || !Tap(field->GetGameObject())) return fail("an address field is not on screen");
        // The tap above gives the field the focus, and the queued text then needs frames to arrive
        // before the next field is tapped.
        engine::EventSystem::Instance().QueueText(email);
        StepSeconds(0.1);
    }
    if (!panel->CashOutButton || !TapWhenSettled(panel->CashOutButton->GetGameObject()))
        return fail("no cash-out button");
    // An accepted request closes the dialog; either way the loading dialog goes once the answer came.
    WaitFor([&] { return !panel || !UIManager::Instance().GetUI(UIPath::LoadingPanel); }, 15);
    // Leaves time for a closing animation, because the handle goes null only once the dialog is
    // destroyed.
    StepSeconds(0.5);
    // Acceptance is read from the dialog having closed itself; a refused request leaves it open.
    const bool accepted = !panel;
    out << "cash-out of $" << data.CashTotal() << " to " << email << ": "
        << (accepted ? "accepted" : "refused") << ", balance $" << before << " -> $"
        << data.Balance().ToString() << std::endl;
    return accepted;
}

// Plays up to `levels` levels and stops at the first failure. Returns how many were not completed,
// so 0 is success; if the third of 5 fails, 2 were played and the result is 3.
int AutoPlayer::Run(int levels, std::ostream& out) {
    const auto wallStart = std::chrono::steady_clock::now();
    int played = 0, answers = 0;
    double gameSeconds = 0;
    for (int i = 0; i < levels; ++i) {
        LevelReport r = PlayLevel();
        char line[256];
        if (!r.ok) {
            // The index counts from 0 and is printed from 1. snprintf cuts a long message to the
            // buffer.
            std::snprintf(line, sizeof line, "level %d: FAILED: %s", r.levelIndex + 1, r.error.c_str());
            out << line << std::endl;
            break;
        }
        ++played;
        answers += r.answers;
        gameSeconds += r.seconds;
        std::snprintf(line, sizeof line, "level %d (%s): %d answers, %.2f s", r.levelIndex + 1,
                      r.theme.c_str(), r.answers, r.seconds);
        out << line;
        // Notes go straight to the stream, as their number and length are not bounded by the line
        // buffer.
        for (const std::string& what : r.did) out << "; " << what;
        out << std::endl;
    }
    // Real time from a steady clock, shown beside the game time to tell how fast an unpaced run
    // went.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "autoplay: %d of %d levels, %d answers, %.1f s game time, %.2f s wall", played, levels,
                  answers, gameSeconds, wall);
    out << summary;
    if (m_UseProps) out << ", " << m_PropsTapped << " props tapped";
    if (m_UseRewards) {
        const RewardStats& st = m_Stats;
        out << ", " << Count(st.bonusWords, "bonus word", "bonus words") << ", "
            << Count(st.wheelSpins, "wheel spin", "wheel spins") << " (" << st.wheelMultiplied
            << " multiplied, " << st.wheelSpinsAgain << " again by video), "
            << Count(st.dailyRewards, "daily reward", "daily rewards") << ", piggy bank emptied "
            << Count(st.piggyPayouts, "time", "times") << " (+" << st.piggyCoins << " coins), "
            << Count(st.interstitials, "interstitial", "interstitials") << " and "
            << Count(st.videos, "video", "videos") << " watched";
    }
    out << std::endl;
    return levels - played;
}

}  // namespace ws
