#pragma once
// GameScene: the controller of the level-play screen. Builds the level at the player's level index from
// the level list and the stored progress record, lays the grid out, animates the screen in and out,
// gates input by a small state machine, turns drags into selections and checks them, turns the grid,
// and runs the sequence from the last found answer to the next level. Its objects are made by the
// screen's layout (GameSceneLayout), which sets the fields below.
//
// One at a time; GameScene::Instance() is it while it exists. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "daily/DailyStats.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "framework/EventInfo.h"
#include "puzzle/AnswerHistory.h"
#include "puzzle/Direction.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/PuzzleLevel.h"

namespace engine {
class Button;
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class AnswerRegion;
class ButtonTouchEffect;
class ExtraWordBtn;
class GameCompletePanel;
class GridCursor;
class LetterCell;
class LineSpace;
class LuckyPlateButton;
class MoneyButton;
class PropButton;
class TextPreview;

class GameScene : public engine::Component {
public:
    enum class GameState : int32_t { Ready = 0, Start = 1, Pause = 2, Complete = 3, Close = 4 };
    // What a finished selection turned out to be (the five outcomes of a check).
    enum class CheckResult : int32_t {
        None = -1,
        NewAnswer = 0,
        AnswerAgain = 1,
        NewBonus = 2,
        BonusAgain = 3,
        Invalid = 4
    };

    static constexpr float LetterPanelWidth = 1012;
    static constexpr float LetterParentWidth = 912;
    static constexpr float LetterParentMaxHeight = 1046;
    static constexpr float LetterPanelAndParentDiffer = 50;

    // The live level-play screen, or null.
    static GameScene* Instance() { return s_Instance; }

    // Builds and opens the level at the player's current level index.
    void Load();
    // Starts the next level after the level-complete panel; with isChangeScenery the top bar leaves
    // first and the new theme has time to fade in.
    void Load(bool isChangeScenery);
    // Sizes and places the grid for the level.
    void CalculateLayout();
    void GameOpenAni(std::function<void()> callback);
    void GameCloseAni(bool isComplete, std::function<void()> callback);
    // The open animation has finished: props become usable, the reward marks show.
    void GameStart();
    // The last answer was found: the record is erased and the level index advances.
    void GameComplete();
    engine::Routine PlayCompleteAni();
    void PlayGameComplete();

    void OnClickCloseBtn();
    void ClickAndroidBackBtn(const EventInfo& info);
    void OnClickShopBtn();
    void OnClickWordOnlineBtn();
    void ShowExtraDictionary(const std::string& checkedWord);
    // First-open day counters.
    void Analytics();

    // Progress record: read (or start fresh) and save at once; save; erase.
    void GetLevelHistory(const PuzzleLevel& gameLevel);
    void SaveLevelHistory();
    void ClearHistory();

    // A capsule from the template, started at `pos` in the answer's colour.
    LineSpace* CreateOneLineSpace(const AnswerHistory& answer, engine::Int2 pos);
    // Words of the other answers whose first letter lies on `pos`, in the level's order.
    std::vector<std::string> GetSameStartPosAnswerList(const std::string& answer, engine::Int2 pos) const;

    // Selection (the press callback of every cell, the per-frame update and the check). A press that
    // lets go before moving the drag threshold is a tap: its cell stays anchored, and the next press
    // on a cell in line with it selects and checks that line exactly as a drag between the two
    // cells' centres would; a press on the anchor itself, on a cell off its lines or anywhere else
    // cancels.
    void OnDragStart(engine::Int2 pos);
    void ShowCurrentLine(bool checkAnswer);
    // The same selection without the pointer (taps, the keyboard): anchors at `pos` when nothing is
    // anchored, otherwise ends the anchored selection at `pos` (checked, or cancelled as above).
    void SelectCell(engine::Int2 pos);
    // While anchored, shows the line from the anchor to `pos` (just the anchor when `pos` is off its
    // lines), with the sounds a drag makes.
    void PreviewTo(engine::Int2 pos);
    // Drops an anchored selection without checking it; false when there was none.
    bool CancelSelection();
    bool IsAnchored() const { return m_Anchored; }
    engine::Int2 SelectionStart() const { return m_StartPos; }
    // The cells the live selection covers, start first.
    const std::vector<engine::Int2>& SelectedCells() const { return m_CheckedList; }
    // The keyboard's cursor on the grid (made in Awake on the letter container).
    GridCursor* Cursor() const;
    float GetMaxMagnitude(engine::Int2 startPos, Direction direction, float multiple) const;
    void DoCheckAnswer(const std::string& answer, Direction direction);
    bool IsExtraWord(const std::string& word);
    engine::Routine PlayFindAnswerAni(std::vector<engine::Handle<engine::Text>> labels, AnswerHistory answer);

    // The grid turn.
    void OnClickShuffleBtn();
    engine::Routine ShuffleTurn();
    void SetAllLetterCellAngle(engine::Vec3 euler);

    // Props. Each use writes its effect into the record and saves it before any animation starts,
    // so leaving mid-animation loses nothing.
    bool CheckCanUseHintLetter() const;
    bool CheckCanUseWinnower() const;
    void UsePropHintLetter();
    // Reveals one random unrevealed answer and every other answer starting on its first cell; none
    // when nothing is left to reveal.
    std::optional<std::vector<AnswerHistory>> HintOneLetter();
    void PlayOneHintLetterAni(LetterCell* cell, const std::vector<AnswerHistory>& list);
    void PlayHintLetterAni(engine::Vec3 start, engine::Vec3 target, float duration,
                           std::function<void()> done);
    void UsePropWinnower();
    engine::Routine PlayWinnowerAni(std::vector<engine::Int2> cells);
    void UsePropRocket();
    engine::Routine PlayRocketAni(std::vector<std::vector<AnswerHistory>> lists);
    void CheckFirstUseProp();

    // Read-only views for the screen's own tools (the auto-player, tests, benchmarks).
    GameState State() const { return m_GameState; }
    // The day whose daily puzzle is on screen; none while a level of the list is.
    std::optional<int64_t> DailyDay() const { return m_DailyDay; }
    const PuzzleLevel& Level() const { return m_GameLevel; }
    const LevelHistory& History() const { return m_LevelHistory; }
    const std::vector<std::string>& FoundAnswers() const { return m_FindAnswerList; }
    float CellSide() const { return m_CellSide; }
    bool IsTurning() const { return m_ShuffleCoroutine && !m_ShuffleCoroutine.Finished(); }
    bool IsDragging() const { return m_IsDrag; }
    const std::string& DragString() const { return m_DragString; }
    CheckResult LastCheckResult() const { return m_LastCheckResult; }
    // The sound effect asked for last ("" before any).
    const std::string& LastSound() const { return m_LastSound; }
    LetterCell* CellAt(engine::Int2 pos) const;
    LineSpace* CurrentLineSpace() const;
    size_t HintLineSpaceCount() const { return m_HintLineSpaceDic.Size(); }
    // Levels loaded so far by this screen (a new level shows as a new count).
    int32_t LoadCount() const { return m_LoadCount; }
    // Levels whose opening animation has finished (GameStart ran): the rewards are wired from then on.
    int32_t StartCount() const { return m_StartCount; }

    // Fields set by the layout.
    engine::Handle<engine::RectTransform> m_GameContent;
    engine::Handle<engine::RectTransform> m_LetterParent;
    engine::Handle<engine::GridLayoutGroup> m_LetterGroup;
    engine::Handle<engine::RectTransform> m_LineSpaceParent;
    engine::Handle<TextPreview> m_TextPreview;
    engine::Handle<AnswerRegion> m_AnswerRegion;
    engine::Handle<engine::RectTransform> m_LetterPanel;
    engine::Handle<engine::RectTransform> m_LetterPanelShadow;  // follows the panel's size
    engine::Handle<engine::RectTransform> m_CellTileParent;  // one tile under each cell, below the capsules
    engine::Handle<engine::GridLayoutGroup> m_CellTileGroup;
    engine::Handle<engine::CanvasGroup> m_GameCanvasGroup;
    engine::Handle<engine::RectTransform> m_ShuffleRect;
    engine::Handle<engine::RectTransform> m_EffectParent;
    // Builders of the prop effects, instantiated in the effect container.
    engine::Templates::Builder m_HintLetterEffect, m_WinnowerEffect, m_RocketEffect;
    engine::Handle<ButtonTouchEffect> m_CloseBtn, m_WordOnlineBtn, m_ShuffleBtn;
    engine::Handle<ExtraWordBtn> m_ExtraWordBtn;
    engine::Handle<LuckyPlateButton> m_LuckyPlateBtn;
    engine::Handle<PropButton> m_PropRocketBtn, m_PropWinnowerBtn, m_PropHintLetterBtn;
    engine::Handle<engine::Text> m_ThemeTitle, m_LevelText;
    engine::Handle<MoneyButton> m_MoneyButton;
    engine::Handle<GameCompletePanel> m_GameCompletePanel;
    engine::Handle<engine::RectTransform> m_BottomRect;
    // Placements of the close button, dictionary button, coin counter and level caption; those the
    // layout leaves empty are taken from the objects themselves on creation.
    engine::Handle<engine::RectTransform> m_CloseRect, m_WordOnlineRect, m_ShopRect, m_LevelRect;
    // Called with the theme background's texture path whenever a level loads.
    std::function<void(const std::string&)> m_ShowThemeBackground;

    float m_CloseBtnDefaultX = 85, m_WordOnLineBtnDefaultX = 225, m_MoneyButtonDefaultX = 0;
    float m_LevelTextDefaultY = -62, m_BottomDefaultY = 160;
    float m_CloseBtnAniX = -230, m_WordOnLineBtnAniX = -84, m_MoneyButtonAniX = 350;
    float m_LevelTextAniY = 160, m_BottomAniY = -640;
    // Kept free at the screen's foot for the banner while it shows: the bottom bar rests this much
    // higher and the grid gives up as much of its height.
    float m_BannerInset = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadDaily();
    // Shows the level just parsed into m_GameLevel with its record, caption and background.
    void ShowLevel(const std::string& caption, const std::string& backgroundKey);
    // Whether the record shows a prop used on this level.
    bool UsedProps() const;
    void ShowDailyResult();
    bool StartedOnHint() const;
    void ClearLevelObjects();
    void BuildTiles();
    void BuildCells();
    void RestoreAnswers();
    engine::Vec3 LetterAngle() const;
    void SetDictionaryShown(bool shown);
    void PlaySound(const std::string& name);
    engine::GameObject* CreateEffect(const engine::Templates::Builder& builder, const char* name);
    void RefreshPropButtons();
    // The capsule, preview and start cell of a new selection; false when there is no cell there.
    bool BeginSelection(engine::Int2 pos);
    // The selection a vector from the start cell's centre makes (layout units, x right, y up in the
    // grid's own frame); with checkAnswer it is then checked, as on release.
    void ApplySelection(float dx, float dy, bool checkAnswer);
    // The vector from the start cell's centre to `pos`'s, when `pos` lies on one of its eight lines.
    std::optional<engine::Vec2> LineVector(engine::Int2 pos) const;
    // One pulse on release, the short series while the selection changes.
    void Vibrate(bool series);
    static void LeaveToHome();

    static inline GameScene* s_Instance = nullptr;

    float m_ScreenMul = 1;
    float m_ScreenSafeHeight = 1920;
    PuzzleLevel m_GameLevel;
    LevelHistory m_LevelHistory;
    engine::OrderedMap<engine::Int2, engine::Handle<LetterCell>> m_AllLetterCellDic;
    engine::OrderedMap<engine::Int2, engine::Handle<LineSpace>> m_HintLineSpaceDic;
    GameState m_GameState = GameState::Ready;
    float m_CellSide = 0;
    std::vector<std::string> m_FindAnswerList;

    bool m_IsDrag = false;
    bool m_PressMoved = false;  // the press has moved past the drag threshold: a drag, not a tap
    bool m_Anchored = false;
    uint64_t m_AnchorPress = 0;  // the event system's press count when the anchor was last seen
    engine::Int2 m_StartPos;
    engine::Vec2 m_StartScreenPos;
    std::string m_DragString;
    std::vector<engine::Int2> m_CheckedList;
    engine::Handle<LineSpace> m_CurrentLineSpace;
    engine::Handle<LineSpace> m_OldLineSpace;
    engine::Handle<GridCursor> m_GridCursor;
    float m_RemainTurnAngle = 0;
    engine::RoutineHandle m_ShuffleCoroutine;
    float m_TurnScale = 1;  // scale of the turnable panel during a turn
    float m_TurnAngle = 0;  // its rotation about the screen axis, degrees

    CheckResult m_LastCheckResult = CheckResult::None;
    std::string m_LastSound;
    int32_t m_LoadCount = 0;
    int32_t m_StartCount = 0;
    std::optional<int64_t> m_DailyDay;
    DailyStats::FinishResult m_DailyResult;
};

}  // namespace ws
