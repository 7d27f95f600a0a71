/*
 * Runs one puzzle from loading to completion. Load picks a numbered level or the daily, ShowLevel
 * restores its record and builds the grid, and GameOpenAni leads to GameStart. Drags and pairs of
 * taps both become a straight line of cells in ApplySelection, and DoCheckAnswer judges the word
 * it spells. The last answer leads through GameComplete, PlayCompleteAni and GameCloseAni to
 * PlayGameComplete. Selections, turns and props need m_GameState to be Start; m_LevelHistory is
 * the saved progress, stored before the animations that show a change. Tween callbacks hold
 * handles, since the screen may be gone when they run.
 */
#include "puzzle/GameScene.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string_view>
#include <utility>

#include "ads/AdsWrapper.h"
#include "analytics/AnalyticStatus.h"
#include "analytics/AnalyticsManager.h"
#include "audio/AudioModule.h"
#include "cash/MoneyButton.h"
#include "daily/DailyProgress.h"
#include "daily/DailyPuzzle.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/GameSceneManager.h"
#include "framework/SceneName.h"
#include "framework/TimeManager.h"
#include "player/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "player/PrefsUtil.h"
#include "puzzle/AnswerRegion.h"
#include "puzzle/DataManager.h"
#include "puzzle/ExtraWordBtn.h"
#include "puzzle/GameCompletePanel.h"
#include "puzzle/GridCursor.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LineSpace.h"
#include "puzzle/PropButton.h"
#include "puzzle/SelectionGeometry.h"
#include "puzzle/TextFields.h"
#include "puzzle/TextPreview.h"
#include "rewards/LuckyPlateButton.h"
#include "storage/SqliteManager.h"
#include "util/ExtensionMethod.h"
#include "util/TimeUtil.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr const char* kTag = "GameScene";
// The ids let a running sequence be killed by name: before a new one of its kind starts, when the
// player leaves, and when the screen is destroyed.
constexpr const char* kOpenAniId = "GameOpenAni";
constexpr const char* kCloseAniId = "GameCloseAni";
constexpr const char* kThemeAniId = "ShowThemeAni";
// A full turn takes 0.1 s to shrink to two thirds, 0.4 s to rotate, a pause of 0.05 s and 0.1 s to
// grow back, about 0.65 s in all.
constexpr float kTurnScale = 0.6666667f;
constexpr float kTurnScaleSeconds = 0.1f;
constexpr float kTurnSeconds = 0.4f;

// A record colour ("#RRGGBB"); an empty one (no colour left to hand out) draws a soft grey.
Color ColorOf(const std::string& hex) {
    if (hex.empty()) return Color{0.6f, 0.6f, 0.66f, 1};
    return Hex(hex.c_str());
}

// The text of the letter a cell shows (its label holds the letter as UTF-8).
void AppendLetter(std::string& out, const LetterCell& cell) {
    if (cell.m_LetterText) out += cell.m_LetterText->GetText();
}

std::string Upper(std::string_view s) {
    std::string out;
    text::AppendUpperUtf8(s, out);
    return out;
}

// Changes one axis and keeps the other, so a widget can be parked off its place without knowing
// its height. An empty handle is skipped.
void SetAnchoredX(const Handle<RectTransform>& rt, float x) {
    if (!rt) return;
    Vec2 p = rt->AnchoredPosition();
    rt->SetAnchoredPosition({x, p.y});
}

void SetAnchoredY(const Handle<RectTransform>& rt, float y) {
    if (!rt) return;
    Vec2 p = rt->AnchoredPosition();
    rt->SetAnchoredPosition({p.x, y});
}

// A label on `go` that reads and looks like `label`, in `color`; it takes no touches.
Text* CopyLabel(GameObject* go, const Text& label, Color color) {
    Text* text = go->AddComponent<Text>();
    text->SetFont(label.GetFont());
    text->SetFontSize(label.FontSize());
    text->SetText(label.GetText());
    text->SetColor(color);
    text->SetRaycastTarget(false);
    return text;
}

// A uniformly random point on the unit sphere.
Vec3 RandomOnUnitSphere() {
    // Points are drawn in a cube and those outside the unit ball are thrown away; scaling cube
    // points directly would favour the corner directions. Points almost at the centre are rejected
    // too, as their length is a divisor. About half the draws pass, so the loop is short.
    for (;;) {
        const Vec3 v{Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f)};
        const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (len > 1e-3f && len <= 1) return {v.x / len, v.y / len, v.z / len};
    }
}

// Gives an empty handle for a missing widget; the SetAnchored helpers accept that and do nothing.
template <class T>
Handle<RectTransform> RectOfHandle(const Handle<T>& h) {
    if (!h || !h->GetGameObject()) return {};
    return Handle<RectTransform>(h->GetGameObject()->template TransformAs<RectTransform>());
}
}  // namespace

// ---- Lifecycle ------------------------------------------------------------------------------------

void GameScene::Awake() {
    s_Instance = this;
    // OnDestroy removes this callback by building an equal one from the same object and method, so
    // the two calls have to name the same pair.
    EventManager::Instance().RegisterEvent(EventName::UI_EVENT_BACK_ESCAPE,
                                           EventDelegateCallback::Of(this, &GameScene::ClickAndroidBackBtn));
    // A rect the template left unset falls back to the widget's own, so the slide animations move
    // the button itself.
    if (!m_CloseRect) m_CloseRect = RectOfHandle(m_CloseBtn);
    if (!m_WordOnlineRect) m_WordOnlineRect = RectOfHandle(m_WordOnlineBtn);
    if (!m_ShopRect) m_ShopRect = RectOfHandle(m_MoneyButton);
    if (!m_LevelRect) m_LevelRect = RectOfHandle(m_LevelText);
    if (m_LetterParent)
        if (auto* cursor = m_LetterParent->GetGameObject()->AddComponent<GridCursor>()) {
            cursor->Init(this, m_LineSpaceParent.Get());
            m_GridCursor = Handle<GridCursor>(cursor);
        }
}

// Wires the buttons, parks the widgets off their places and works out the screen scale before
// Load, because the layout made there reads m_ScreenSafeHeight.
void GameScene::Start() {
    AudioModule::Instance().PlayGameBackgroundMusic();
    if (m_CloseBtn) m_CloseBtn->AddListener([this] { OnClickCloseBtn(); });
    if (m_MoneyButton) m_MoneyButton->AddListener([this] { OnClickShopBtn(); });
    if (m_WordOnlineBtn) m_WordOnlineBtn->AddListener([this] { OnClickWordOnlineBtn(); });
    if (m_ShuffleBtn) m_ShuffleBtn->AddListener([this] { OnClickShuffleBtn(); });
    // A prop button takes a test and an action. The rocket uses the hint letter's test because it
    // is up to three hint letters in one.
    if (m_PropRocketBtn)
        m_PropRocketBtn->AddListener(
            PropType::Rocket, [this] { return CheckCanUseHintLetter(); }, [this] { UsePropRocket(); });
    if (m_PropWinnowerBtn)
        m_PropWinnowerBtn->AddListener(
            PropType::Winnower, [this] { return CheckCanUseWinnower(); }, [this] { UsePropWinnower(); });
    if (m_PropHintLetterBtn)
        m_PropHintLetterBtn->AddListener(
            PropType::HintLetter, [this] { return CheckCanUseHintLetter(); },
            [this] { UsePropHintLetter(); });
    PlayerDataModule::Instance().CheckDailyReward();

    // The widgets begin at their hidden positions and the level transparent and untouchable;
    // GameOpenAni slides, fades and unlocks them.
    SetAnchoredY(m_BottomRect, m_BottomAniY);
    SetAnchoredY(m_LevelRect, m_LevelTextAniY);
    SetAnchoredX(m_CloseRect, m_CloseBtnAniX);
    SetAnchoredX(m_ShopRect, m_MoneyButtonAniX);
    SetAnchoredX(m_WordOnlineRect, m_WordOnLineBtnAniX);
    if (m_GameCanvasGroup) {
        m_GameCanvasGroup->SetAlpha(0);
        m_GameCanvasGroup->SetInteractable(false);
        m_GameCanvasGroup->SetBlocksRaycasts(false);
    }

    const float w = float(Screen::Width()), h = float(Screen::Height());
    // Canvas units per screen pixel, with the shorter side taken as 1080. On a 1440 by 2960 screen
    // this is 0.75, so a safe area 2800 pixels long becomes 2100 units.
    m_ScreenMul = w < h ? 1080.f / w : 1080.f / h;
    ScreenRect safe = Screen::SafeArea();
    m_ScreenSafeHeight = std::max(safe.width, safe.height) * m_ScreenMul;

    Load();
    Analytics();
}

void GameScene::OnDestroy() {
    TweenManager::Instance().Kill(kThemeAniId);
    TweenManager::Instance().Kill(kOpenAniId);
    TweenManager::Instance().Kill(kCloseAniId);
    // The manager is asked whether it still exists, as at shutdown it may have gone before this
    // screen.
    if (EventManager::CheckInstance())
        EventManager::Instance().RemoveEvent(
            EventName::UI_EVENT_BACK_ESCAPE,
            EventDelegateCallback::Of(this, &GameScene::ClickAndroidBackBtn));
    // The pointer is cleared only if it is still ours: the Awake of a newer screen may already
    // have replaced it.
    if (s_Instance == this) s_Instance = nullptr;
}

// ---- Loading a level ------------------------------------------------------------------------------

void GameScene::Load(bool isChangeScenery) {
    if (!isChangeScenery) {
        Load();
        return;
    }
    // The change of scenery: the top buttons slide out in 0.3 s, the screen rests for 2.7 s, and
    // the level loads at 3 s. GameOpenAni later finds the shop button off its place and brings the
    // three back.
    Sequence seq = Sequence::Create();
    seq.Append(DOAnchorPosX(m_CloseRect, m_CloseBtnAniX, 0.3f).SetEase(Ease::InBack))
        .Join(DOAnchorPosX(m_ShopRect, m_MoneyButtonAniX, 0.3f).SetEase(Ease::InBack))
        .Join(DOAnchorPosX(m_WordOnlineRect, m_WordOnLineBtnAniX, 0.3f).SetEase(Ease::InBack))
        .AppendInterval(2.7f)
        .AppendCallback([h = GetHandle<GameScene>()] {
            if (h) h->Load();
        })
        .SetId(kThemeAniId);
    if (m_ExtraWordBtn) m_ExtraWordBtn->ShowExistAni(0, 0.3f, true);
}

// Chooses the puzzle and hands it to ShowLevel. A missing level list or level is logged and leaves
// the state at Ready, in which selections, turns and props are refused.
void GameScene::Load() {
    m_GameState = GameState::Ready;
    DataManager* data = DataManager::Instance();
    if (!data) {
        Log::Error(kTag, "no level list: the data manager is missing");
        return;
    }
    PlayerDataModule& player = PlayerDataModule::Instance();
    // Load relies on a day being handed out once: LoadDaily calls back here when its puzzle is
    // empty, and receiving the same day again would recurse without end.
    m_DailyDay = DailyProgress::TakePlayingDay();
    if (m_DailyDay) {
        LoadDaily();
        return;
    }
    int32_t index = player.CurrentLevel();
    std::optional<PuzzleLevel> level = data->GetPuzzleLevel(index);
    if (!level && index > 0) {
        // Past the last level: play the last one again.
        index = std::min(index - 1, int32_t(data->LevelList.PuzzleLevelList.size()) - 1);
        player.SetCurrentLevel(index);
        level = data->GetPuzzleLevel(index);
    }
    if (!level) {
        Log::Error(kTag, "level " + std::to_string(index) + " is not in the level list");
        return;
    }
    m_GameLevel = std::move(*level);
    // From level index 6 the banner shows (before the layout, which keeps room for it).
    if (index == 6)
        if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowBanner(true);
    // The caption counts from one and the background key from zero: index 6 shows "LEVEL 7" over
    // background "6".
    ShowLevel("LEVEL " + std::to_string(index + 1), std::to_string(index));
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Play_Game_Level, std::to_string(index + 1));
}

void GameScene::LoadDaily() {
    // Needs m_DailyDay to be set; Load tests it just before the call.
    const int64_t day = *m_DailyDay;
    const std::string text = DailyPuzzle::Shared().Build(day);
    if (text.empty()) {
        // Logged by the builder; the level in play opens instead of an empty screen.
        m_DailyDay.reset();
        Load();
        return;
    }
    m_GameLevel = PuzzleLevel(text);
    // The day begins only once its puzzle exists, so the fallback above leaves no trace of a
    // started daily.
    DailyProgress::Begin(day);
    ShowLevel("DAILY " + DailyProgress::ShortDayLabel(day), "daily");
}

void GameScene::ShowLevel(const std::string& caption, const std::string& backgroundKey) {
    // Counts loads. GameStart copies the number into m_StartCount, so the two differ while a level
    // is still opening.
    ++m_LoadCount;
    // The record comes first: the grid's angle, the removed letters, the restored answers and the
    // answer board below are all read from it.
    GetLevelHistory(m_GameLevel);

    SetShadowedText(m_ThemeTitle.Get(), Upper(m_GameLevel.themeString));
    SetShadowedText(m_LevelText.Get(), caption);
    if (m_ShowThemeBackground) m_ShowThemeBackground(backgroundKey);

    // Leftovers of the previous level are dropped. A turn still running has to be stopped, or it
    // would keep writing its old angle and scale to the new grid.
    m_IsDrag = false;
    m_Anchored = false;
    m_CheckedList.clear();
    m_RemainTurnAngle = 0;
    if (m_ShuffleCoroutine) StopCoroutine(m_ShuffleCoroutine);
    m_ShuffleCoroutine.Reset();
    m_TurnScale = 1;

    // While the banner shows, the screen keeps its foot free for it.
    AdsWrapper* ads = AdsWrapper::Instance();
    // Set before CalculateLayout, which takes this strip from the grid's height and lifts the
    // content by it.
    m_BannerInset = ads && ads->IsBannerShown() ? AdsWrapper::kBannerHeight : 0;
    if (m_ExtraWordBtn) m_ExtraWordBtn->m_BottomInset = m_BannerInset;

    ClearLevelObjects();
    CalculateLayout();
    // The turn is a saved state, so a level left upside down opens at 180 degrees without an
    // animation.
    m_TurnAngle = m_LevelHistory.m_Forward == 1 ? 180.f : 0.f;
    if (m_ShuffleRect) {
        m_ShuffleRect->SetLocalEulerAngles({0, 0, m_TurnAngle});
        m_ShuffleRect->SetLocalScale({1, 1, 1});
    }
    if (m_LetterGroup) {
        m_LetterGroup->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
        // In Int2 sizes and positions x is the row and y the column, so the column count comes
        // from Size.y. The floor of 1 keeps an empty level from asking for zero columns.
        m_LetterGroup->SetConstraintCount(std::max(1, m_GameLevel.Size.y));
        m_LetterGroup->SetCellSize({m_CellSide, m_CellSide});
    }
    // RestoreAnswers looks cells up to mark hinted letters, so the cells must exist before it
    // runs.
    BuildCells();
    RestoreAnswers();
    SetDictionaryShown(!m_FindAnswerList.empty());

    if (m_TextPreview) m_TextPreview->OnLoad();
    // The board and the bonus button receive the address of the member. It stays the same for the
    // life of the screen, but a load replaces the contents behind it, hence the new calls for each
    // level.
    if (m_AnswerRegion) m_AnswerRegion->OnLoad(&m_LevelHistory);
    if (m_ExtraWordBtn) m_ExtraWordBtn->Init(&m_LevelHistory);
    GameOpenAni([h = GetHandle<GameScene>()] {
        if (h) h->GameStart();
    });
}

void GameScene::ClearLevelObjects() {
    // The handles go together with the objects they point to: the hint capsules and the current
    // and spare ones are children of the line parent emptied below.
    m_AllLetterCellDic.Clear();
    m_HintLineSpaceDic.Clear();
    m_CurrentLineSpace = {};
    m_OldLineSpace = {};
    // Cells and capsules go at once: the new level's cells are laid out in the same frame.
    for (GameObject* parent : {m_LetterParent ? m_LetterParent->GetGameObject() : nullptr,
                               m_LineSpaceParent ? m_LineSpaceParent->GetGameObject() : nullptr,
                               m_CellTileParent ? m_CellTileParent->GetGameObject() : nullptr}) {
        // A missing parent is skipped. Children are removed from the last backwards; the loop ends
        // because an immediate destroy lowers the count at once, which a deferred one would not.
        if (!parent) continue;
        while (parent->ChildCount() > 0) Object::DestroyImmediate(parent->Child(parent->ChildCount() - 1));
    }
}

// The opposite of the grid's angle, which cancels it: on a grid turned by 180 degrees the letters
// turn by -180 and stay upright.
Vec3 GameScene::LetterAngle() const {
    return {0, 0, -m_TurnAngle};
}

// Lays one tile for each letter of the level. The grid group sizes the slot, so the visible face
// is a child with its own margin: 4% a side, which leaves a face of 92 in a cell of 100.
void GameScene::BuildTiles() {
    if (!m_CellTileParent || !m_CellTileGroup) return;
    m_CellTileGroup->SetConstraintCount(std::max(1, m_GameLevel.Size.y));
    m_CellTileGroup->SetCellSize({m_CellSide, m_CellSide});
    GameObject* parent = m_CellTileParent->GetGameObject();
    const float inset = m_CellSide * 0.04f;
    const Color tile = Hex("#F3EFFF");
    for (size_t i = 0; i < m_GameLevel.AllLetterDataDic.Size(); ++i) {
        GameObject* slot = GameObject::Create<RectTransform>("Tile", parent);
        if (!slot) continue;
        Image* face = AddImage(MakeStretch("Face", slot, inset, inset, inset, inset),
                               "Textures/ui/grid_cell.png", tile);
        face->SetType(Image::Type::Simple);  // one quad a tile; the corners scale with the cell
        face->SetRaycastTarget(false);
    }
}

void GameScene::BuildCells() {
    BuildTiles();
    if (!m_LetterParent) return;
    GameObject* parent = m_LetterParent->GetGameObject();
    const Vec3 angle = LetterAngle();
    // The group places cells in child order, so they have to be created row by row, from left to
    // right; swapping the loops would put letters in the wrong places.
    for (int32_t r = 0; r < m_GameLevel.Size.x; ++r) {
        for (int32_t c = 0; c < m_GameLevel.Size.y; ++c) {
            const Int2 pos(r, c);
            const LetterData* data = m_GameLevel.AllLetterDataDic.Find(pos);
            LetterCell* cell = data ? LetterCell::Create(parent) : nullptr;
            if (!cell) continue;
            cell->Init([this](Int2 p) { OnDragStart(p); }, angle);
            // A letter the winnower cleared earlier stays cleared after a reload.
            LetterHistory* remain = m_LevelHistory.GetRemainLetter(pos);
            cell->OnLoad(*data, remain && remain->m_IsRemove);
            m_AllLetterCellDic.Set(pos, Handle<LetterCell>(cell));
        }
    }
}

// Redraws the recorded progress: a found word gets its full line, a hinted one a capsule on its
// first letter. Recorded words that the puzzle lacks, or that have no cells, are skipped.
void GameScene::RestoreAnswers() {
    m_FindAnswerList.clear();
    for (auto& [word, answer] : m_LevelHistory.m_AllAnswerDic) {
        const AnswerData* data = m_GameLevel.AllAnswerDataDic.Find(word);
        if (!data || data->LetterDatas.size() == 0) continue;
        const Int2 start = data->LetterDatas[0];
        if (answer.m_IsShow) {
            // The list is rebuilt from the record, because its size is what decides that the level
            // is complete.
            m_FindAnswerList.push_back(word);
            if (LineSpace* line = CreateOneLineSpace(answer, start))
                line->ShowAnswerLine(data->m_Direction, int(data->LetterDatas.size()) - 1);
        } else if (answer.m_IsHint) {
            // Words starting on the same cell share one hint capsule, so the first hinted word met
            // here provides it and later ones are passed over.
            if (m_HintLineSpaceDic.Contains(start)) continue;
            if (LetterCell* cell = CellAt(start)) cell->HintLetter(false);
            if (!m_LevelHistory.CheckIsExistHintShow(GetSameStartPosAnswerList(word, start)))
                if (LineSpace* line = CreateOneLineSpace(answer, start))
                    m_HintLineSpaceDic.Set(start, Handle<LineSpace>(line));
        }
    }
}

// The dictionary lists found answers, so its button appears with the first one: ShowLevel passes
// whether any were restored, and DoCheckAnswer switches it on when the list reaches one.
void GameScene::SetDictionaryShown(bool shown) {
    if (m_WordOnlineBtn) ExtensionMethod::SafeSetActive(m_WordOnlineBtn->GetGameObject(), shown);
}

void GameScene::CalculateLayout() {
    const float rows = float(std::max(1, m_GameLevel.Size.x));
    const float cols = float(std::max(1, m_GameLevel.Size.y));
    // Cells are square, so the tighter side decides. If the space were 1000 by 1000, a level of 8
    // rows and 5 columns would get min(200, 125) = 125. A banner lowers the height available, not
    // the width.
    m_CellSide = std::min(LetterParentWidth / cols, (LetterParentMaxHeight - m_BannerInset) / rows);
    const Vec2 grid{m_CellSide * cols, m_CellSide * rows};
    if (m_LetterParent) m_LetterParent->SetSizeDelta(grid);
    if (m_LineSpaceParent) m_LineSpaceParent->SetSizeDelta(grid);
    if (m_ShuffleRect) m_ShuffleRect->SetSizeDelta(grid);
    // Shifts the content for the real screen height and for a grid shorter than the maximum. With
    // a safe height of 2100 and a grid 100 below the maximum it is (1920 - 2100 - 100) / 2 = -140,
    // plus the banner's strip.
    if (m_GameContent)
        m_GameContent->SetAnchoredPosition(
            {0, (1920.f - m_ScreenSafeHeight + grid.y - LetterParentMaxHeight) * 0.5f + m_BannerInset});
    const Vec2 panel{LetterPanelWidth, grid.y + 2 * LetterPanelAndParentDiffer};
    if (m_LetterPanel) m_LetterPanel->SetSizeDelta(panel);
    if (m_LetterPanelShadow && m_LetterPanel) {
        // Only the band that shows under the panel's bottom edge is drawn.
        constexpr float kBand = 200, kDrop = 14;
        // Reads the panel's place and uses the height just worked out. The band is 200 tall and
        // its lower edge lies 14 below the panel's, so 14 units of it show.
        const Vec2 at = m_LetterPanel->AnchoredPosition();
        m_LetterPanelShadow->SetSizeDelta({panel.x, kBand});
        m_LetterPanelShadow->SetAnchoredPosition({at.x, at.y - panel.y * 0.5f + kBand * 0.5f - kDrop});
    }
    if (m_CellTileParent) m_CellTileParent->SetSizeDelta(grid);
}

// ---- Open, close, start and completion ------------------------------------------------------------

void GameScene::GameOpenAni(std::function<void()> callback) {
    // An opening still under way is killed first, so that two sequences do not move the same
    // widgets.
    TweenManager::Instance().Kill(kOpenAniId);
    Handle<GameScene> self = GetHandle<GameScene>();
    Sequence seq = Sequence::Create();
    seq.Append(DOFade(m_GameCanvasGroup, 1, 0.3f));
    // Input opens a third of the way into the fade, well before GameStart runs, so a player can
    // already select, turn or use a prop when GameStart is reached.
    seq.InsertCallback(0.1f, [self] {
        if (!self) return;
        self->m_GameState = GameState::Start;
        if (self->m_GameCanvasGroup) {
            self->m_GameCanvasGroup->SetInteractable(true);
            self->m_GameCanvasGroup->SetBlocksRaycasts(true);
        }
        if (self->m_TextPreview) self->m_TextPreview->ShowOrCloseAni(true);
    });
    // The bottom bar rests above the banner, higher than its default by the same strip the grid
    // left free.
    seq.Append(DOAnchorPosY(m_BottomRect, m_BottomDefaultY + m_BannerInset, 0.3f).SetEase(Ease::OutBack));
    seq.Join(DOAnchorPosY(m_LevelRect, m_LevelTextDefaultY, 0.3f).SetEase(Ease::OutBack));
    // The shop button stands for the three top buttons. After a completed level they stayed in
    // place, so there is nothing to slide in; after a fresh start or a change of scenery they are
    // away and come back.
    if (m_ShopRect && std::fabs(m_ShopRect->AnchoredPosition().x - m_MoneyButtonDefaultX) > 1) {
        seq.Join(DOAnchorPosX(m_CloseRect, m_CloseBtnDefaultX, 0.3f).SetEase(Ease::OutBack));
        seq.Join(DOAnchorPosX(m_ShopRect, m_MoneyButtonDefaultX, 0.3f).SetEase(Ease::OutBack));
        seq.Join(DOAnchorPosX(m_WordOnlineRect, m_WordOnLineBtnDefaultX, 0.3f).SetEase(Ease::OutBack));
    }
    // The fade and the slide take 0.6 s and the wait 0.35 s, so the callback comes at about 0.95
    // s. Killing the sequence does not stop a wait that has begun, which is why the caller's
    // callback tests its handle.
    seq.AppendCallback(
        [callback = std::move(callback)] { TimeManager::Instance().WaitForAction(0.35f, callback); });
    seq.SetId(kOpenAniId);
    if (m_ExtraWordBtn) m_ExtraWordBtn->ShowEnterAni(0.3f, 0.3f);
}

// Closes the level view, then calls back at about 0.6 s. Input is cut before the fade begins, so
// no button can be pressed on a screen that is going away. On completion the top buttons stay for
// the panel and the next level; on leaving they slide out as well.
void GameScene::GameCloseAni(bool isComplete, std::function<void()> callback) {
    TweenManager::Instance().Kill(kCloseAniId);
    if (m_GameCanvasGroup) {
        m_GameCanvasGroup->SetInteractable(false);
        m_GameCanvasGroup->SetBlocksRaycasts(false);
    }
    if (m_TextPreview) m_TextPreview->ShowOrCloseAni(false);
    Sequence seq = Sequence::Create();
    seq.Append(DOFade(m_GameCanvasGroup, 0, 0.3f));
    seq.Append(DOAnchorPosY(m_BottomRect, m_BottomAniY, 0.3f).SetEase(Ease::InBack));
    seq.Join(DOAnchorPosY(m_LevelRect, m_LevelTextAniY, 0.3f).SetEase(Ease::InBack));
    if (!isComplete) {
        seq.Join(DOAnchorPosX(m_CloseRect, m_CloseBtnAniX, 0.3f).SetEase(Ease::InBack));
        seq.Join(DOAnchorPosX(m_ShopRect, m_MoneyButtonAniX, 0.3f).SetEase(Ease::InBack));
        seq.Join(DOAnchorPosX(m_WordOnlineRect, m_WordOnLineBtnAniX, 0.3f).SetEase(Ease::InBack));
    }
    seq.AppendCallback([callback = std::move(callback)] {
        if (callback) callback();
    });
    seq.SetId(kCloseAniId);
    // The bonus button stays when a completed level has bonus words, because PlayGameComplete
    // collects their coins from it afterwards.
    if (m_ExtraWordBtn && !(isComplete && !m_LevelHistory.m_ExtraList.empty()))
        m_ExtraWordBtn->ShowExistAni(0.3f, 0.3f, !isComplete);
}

void GameScene::GameStart() {
    m_StartCount = m_LoadCount;
    // A daily whose last answer was saved but whose finish was not (a kill in between) finishes now.
    if (m_DailyDay && !m_FindAnswerList.empty() &&
        m_FindAnswerList.size() == m_GameLevel.AllAnswerDataDic.Size()) {
        GameComplete();
        return;
    }
    // The buttons are set from the record alone. The CheckCanUse methods also refuse during a
    // turn, and a player turning the grid at this moment would be left with grey buttons.
    const bool hint = m_LevelHistory.CheckCanUseHintLetter(), winnower = m_LevelHistory.CheckCanUseWinnower();
    if (m_PropHintLetterBtn) m_PropHintLetterBtn->SetInteractable(hint);
    if (m_PropRocketBtn) m_PropRocketBtn->SetInteractable(hint);
    if (m_PropWinnowerBtn) m_PropWinnowerBtn->SetInteractable(winnower);
    if (m_AnswerRegion) {
        // The lucky plate starts from the middle of the content; without a content rect the origin
        // stands in.
        Vec3 centre = m_GameContent ? m_GameContent->Position() : Vec3{};
        m_AnswerRegion->ShowLuckyPlate(centre, m_LuckyPlateBtn.Get());
        m_AnswerRegion->ShowCoinsReward(m_MoneyButton.Get());
    }
}

// Closes the level in the record first and celebrates afterwards, so a kill during the animation
// costs no progress. The test for Start makes a second call do nothing, since the first one moves
// the state to Complete.
void GameScene::GameComplete() {
    if (m_GameState != GameState::Start) return;
    m_GameState = GameState::Complete;
    if (m_DailyDay) {
        // The daily never touches the level index or its record.
        m_DailyResult = DailyProgress::Finish(*m_DailyDay, UsedProps());
        StartCoroutine(PlayCompleteAni());
        return;
    }
    PlayerDataModule& player = PlayerDataModule::Instance();
    const int32_t index = player.CurrentLevel();
    // Empties the stored record but not m_LevelHistory, which the coin collection and the complete
    // panel still read for the finished level.
    ClearHistory();
    player.SetCurrentLevel(index + 1);
    StartCoroutine(PlayCompleteAni());
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendProgressionEvent(AnalyticStatus::Complete, std::to_string(m_LevelHistory.m_Level), "", "",
                                   -1);
    analytics.SendEvent(AnalyticsEvents::Play_Game_CompleteLevel, std::to_string(index));
    // Indexes count from zero, so 19 is the twentieth level and 79 the eightieth. The flags read
    // as true until they are cleared here, so replaying the level reports nothing.
    if (index == 19 && PrefsUtil::GetBool(GameDefine::IsFirstPass20Level, true)) {
        PrefsUtil::SetBool(GameDefine::IsFirstPass20Level, false);
        analytics.SendEvent(AnalyticsEvents::Play_Game_Pass20Level);
        analytics.SendUnlockAchievementEvent("Play_Game_Pass20Level");
    }
    if (index == 79 && PrefsUtil::GetBool(GameDefine::IsFirstPass80Level, true)) {
        PrefsUtil::SetBool(GameDefine::IsFirstPass80Level, false);
        analytics.SendEvent(AnalyticsEvents::Play_Game_Pass80Level);
    }
}

// The pause leaves time for the last word's letters, which need 0.4 s to reach the board. As a
// coroutine it also ends when the player leaves, because OnClickCloseBtn stops them all.
Routine GameScene::PlayCompleteAni() {
    co_await WaitForSeconds(1.5f);
    PlaySound("level_complete_celebrate");
    if (m_TextPreview) m_TextPreview->OnGameComplete();
    GameCloseAni(true, [h = GetHandle<GameScene>()] {
        if (h) h->PlayGameComplete();
    });
}

// Collects the bonus coins if there is a button for it, then shows the result: the daily's dialog
// or the complete panel. Without a panel the next level loads directly, so the player is not left
// on a faded screen.
void GameScene::PlayGameComplete() {
    Handle<GameScene> self = GetHandle<GameScene>();
    auto show = [self] {
        if (!self) return;
        if (self->m_DailyDay) {
            self->ShowDailyResult();
            return;
        }
        if (self->m_GameCompletePanel)
            self->m_GameCompletePanel->Show(&self->m_LevelHistory);
        else
            self->Load(false);
    };
    if (m_ExtraWordBtn)
        m_ExtraWordBtn->CollectExtraCoins(show);
    else
        show();
}

// Leaves in a fixed order: the state changes first and shuts out selections, turns and props, then
// the completion's tween and the coroutines stop, and only then does the closing animation start.
// Otherwise a completion under way could still open its panel.
void GameScene::OnClickCloseBtn() {
    m_GameState = GameState::Close;
    // The completion sequence may be under way: leaving wins over it.
    TweenManager::Instance().Kill(kCloseAniId);
    StopAllCoroutines();
    // Stopping the coroutines does not clear this handle, which would go on naming a turn that has
    // ended.
    m_ShuffleCoroutine.Reset();
    // The callback captures nothing, so the change of scene does not depend on this object.
    GameCloseAni(false, [] { LeaveToHome(); });
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    analytics.SendProgressionEvent(AnalyticStatus::Fail, std::to_string(m_LevelHistory.m_Level), "", "",
                                   int(m_FindAnswerList.size()));
    analytics.SendEvent(AnalyticsEvents::Click_Game_Close);
}

void GameScene::ClickAndroidBackBtn(const EventInfo&) {
    // The back key first drops a selection waiting for its second tap.
    if (CancelSelection()) return;
    OnClickCloseBtn();
}

void GameScene::OnClickShopBtn() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_ShopCart_Game);
    UIManager::Instance().ShowUI(UIPath::FreeCoinsPanel);
}

void GameScene::OnClickWordOnlineBtn() {
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_Dictionary);
    // std::any stores a copy of the list, so the dialog shows the words found up to this click.
    UIManager::Instance().ShowUI(UIPath::DictionaryPanel, {std::any(m_FindAnswerList)});
}

void GameScene::ShowExtraDictionary(const std::string& checkedWord) {
    UIManager::Instance().ShowUI(UIPath::DictionaryPanel,
                                 {std::any(m_LevelHistory.m_ExtraList), std::any(checkedWord)});
}

void GameScene::Analytics() {
    int64_t minutes = 0;
    // The stamp holds the first opening. If no minutes can be worked out from it, nothing is
    // reported and the flags stay for a later start.
    const int64_t now = TimeUtil::Now().time_since_epoch().count();
    if (!TimeUtil::MinutesSinceStamp(PrefsUtil::GetString(GameDefine::AppFirstOpen, ""), now, minutes))
        return;
    // Whole days: 1439 minutes give 0 and 1440 give 1.
    const int64_t days = minutes / (24 * 60);
    AnalyticsManager& analytics = AnalyticsManager::Instance();
    // Each step once per install, the longest first.
    auto step = [](const char* flag) {
        // The caller tests the days before calling this, so a flag is used up only when its step
        // is reached. Someone who first returns after a week reports all three steps in one go.
        if (!PrefsUtil::GetBool(flag, true)) return false;
        PrefsUtil::SetBool(flag, false);
        return true;
    };
    // The attribution SDK's standard events (search, tutorial complete, rating) join these once it
    // has a door of its own.
    if (days >= 7 && step(GameDefine::IsFirstActiveSevenDay))
        analytics.SendEvent(AnalyticsEvents::ActiveSevenDay);
    if (days >= 3 && step(GameDefine::IsFirstActiveThreeDay))
        analytics.SendEvent(AnalyticsEvents::ActiveThreeDay);
    if (days >= 1 && step(GameDefine::IsFristActiveOneDay)) {
        analytics.SendEvent(AnalyticsEvents::ActiveOneDay);
        analytics.SendOneDayRetain();
    }
}

// ---- Progress record ------------------------------------------------------------------------------

void GameScene::GetLevelHistory(const PuzzleLevel& gameLevel) {
    // A daily already finished is played afresh, even if a kill kept its last record.
    const bool dailyDone =
        m_DailyDay && (DailyProgress::LoadStats().FlagsOf(*m_DailyDay) & DailyStats::Finished);
    LevelHistory stored(m_DailyDay ? (dailyDone ? std::string() : DailyProgress::LoadRecord(*m_DailyDay))
                                   : PrefsUtil::GetString(GameDefine::GameLevelHistory, ""));
    // A stored record counts only if it passes the check against this level. Otherwise a fresh one
    // is made and stored at once, so the store and the screen agree from the start.
    if (stored.CheckLevelHistory(gameLevel)) {
        m_LevelHistory = std::move(stored);
        return;
    }
    m_LevelHistory = LevelHistory(gameLevel);
    SaveLevelHistory();
}

// The daily has a store of its own, so playing it leaves the record of the numbered level in
// progress untouched.
void GameScene::SaveLevelHistory() {
    if (m_DailyDay)
        DailyProgress::SaveRecord(*m_DailyDay, m_LevelHistory.ToShortString());
    else
        PrefsUtil::SetString(GameDefine::GameLevelHistory, m_LevelHistory.ToShortString());
}

// Clears the stored copy only; m_LevelHistory keeps its contents until the next load.
void GameScene::ClearHistory() {
    if (m_DailyDay)
        DailyProgress::ClearRecord();
    else
        PrefsUtil::SetString(GameDefine::GameLevelHistory, "");
}

// The hint letter and the rocket show up as hinted words, the winnower as removed letters; either
// one means the daily was solved with help.
bool GameScene::UsedProps() const {
    // Read from the record, so props used before a kill still count.
    for (const auto& [word, answer] : m_LevelHistory.m_AllAnswerDic)
        if (answer.m_IsHint) return true;
    for (const auto& [pos, letter] : m_LevelHistory.m_RemainLetterDic)
        if (letter.m_IsRemove) return true;
    return false;
}

void GameScene::ShowDailyResult() {
    if (!m_DailyDay) return;
    // If the dialog cannot open the screen goes home, as the level has already faded out and
    // offers nothing to press.
    const bool shown = UIManager::Instance().ShowUI(
        UIPath::DailyStatsPanel, {std::any(std::string(DailyProgress::kResultMode)), std::any(*m_DailyDay),
                                  std::any(m_DailyResult.pay)});
    if (!shown) LeaveToHome();
}

// Makes a capsule on the start cell in the answer's colour. It belongs to the line parent, and the
// result is null when that parent is missing or the creation fails, so callers test it.
LineSpace* GameScene::CreateOneLineSpace(const AnswerHistory& answer, Int2 pos) {
    if (!m_LineSpaceParent) return nullptr;
    LineSpace* line = LineSpace::Create(m_LineSpaceParent->GetGameObject());
    if (line) line->SetStartPos(pos, ColorOf(answer.m_Color), m_CellSide);
    return line;
}

// Finds the other words that begin on a cell. They share its hint capsule and its revealed first
// letter, so hinting or finding one of them has to take the rest into account.
std::vector<std::string> GameScene::GetSameStartPosAnswerList(const std::string& answer, Int2 pos) const {
    std::vector<std::string> out;
    for (const auto& [word, data] : m_GameLevel.AllAnswerDataDic)
        if (word != answer && data.LetterDatas.size() > 0 && data.LetterDatas[0] == pos) out.push_back(word);
    return out;
}

GridCursor* GameScene::Cursor() const {
    return m_GridCursor.Get();
}

LineSpace* GameScene::CurrentLineSpace() const {
    return m_CurrentLineSpace.Get();
}

// Null for a position outside the grid or without a letter, and for a cell already destroyed.
LetterCell* GameScene::CellAt(Int2 pos) const {
    const Handle<LetterCell>* h = m_AllLetterCellDic.Find(pos);
    return h ? h->Get() : nullptr;
}

// ---- Selection ------------------------------------------------------------------------------------

bool GameScene::StartedOnHint() const {
    // True while the capsule in use is the hint's own. Such a capsule must go back to marking its
    // letter after a miss, whereas the ordinary one is hidden and used again.
    const Handle<LineSpace>* hint = m_HintLineSpaceDic.Find(m_StartPos);
    return hint && *hint && *hint == m_CurrentLineSpace;
}

void GameScene::OnDragStart(Int2 pos) {
    if (m_Anchored) {
        // The second tap: it ends the anchored selection and starts nothing itself.
        m_AnchorPress = EventSystem::Instance().PressCount();
        SelectCell(pos);
        return;
    }
    // A press is ignored while the grid turns, because the drag is measured against a grid at
    // rest, and while another drag runs.
    if (IsTurning() || m_IsDrag || m_GameState != GameState::Start) return;
    if (!BeginSelection(pos)) return;
    m_IsDrag = true;
    m_PressMoved = false;
    m_StartScreenPos = EventSystem::Instance().CurrentPointer().position;
}

// Starts a selection on one cell for both drags and taps: picks the capsule and colour, then shows
// the first letter. It returns false and changes nothing when the position has no cell.
bool GameScene::BeginSelection(Int2 pos) {
    LetterCell* cell = CellAt(pos);
    if (!cell) return false;
    m_StartPos = pos;
    m_DragString.clear();
    AppendLetter(m_DragString, *cell);
    PlaySound("letter_select_1");

    Color color;
    const Handle<LineSpace>* hint = m_HintLineSpaceDic.Find(pos);
    if (hint && *hint) {
        // The hint's capsule is borrowed, so the ordinary one is set aside in m_OldLineSpace; the
        // end of the selection puts it back.
        if (m_CurrentLineSpace) m_OldLineSpace = m_CurrentLineSpace;
        m_CurrentLineSpace = *hint;
        color = m_CurrentLineSpace->GetColor();
    } else {
        if (!m_CurrentLineSpace && m_LineSpaceParent)
            m_CurrentLineSpace = Handle<LineSpace>(LineSpace::Create(m_LineSpaceParent->GetGameObject()));
        // A line begun on a letter that belongs to a hinted word takes that word's colour;
        // otherwise it takes the next one from the record.
        std::vector<std::string> starting = GetSameStartPosAnswerList("", pos);
        AnswerHistory* revealed = m_LevelHistory.CheckIsHintAgain(starting);
        color = ColorOf(revealed ? revealed->m_Color : m_LevelHistory.GetNextColor(false));
        if (m_CurrentLineSpace) m_CurrentLineSpace->SetStartPos(pos, color, m_CellSide);
    }
    if (m_CurrentLineSpace && m_CurrentLineSpace->GetGameObject())
        m_CurrentLineSpace->GetGameObject()->SetAsLastSibling();
    if (m_TextPreview) m_TextPreview->StartShowText(color, m_DragString);
    cell->ShowCheckedUI(true);
    m_CheckedList.assign(1, pos);
    return true;
}

// The first call anchors the start cell and the second ends the line there. A second cell that is
// not in a straight line from the first, or is the same cell, cancels the selection.
void GameScene::SelectCell(Int2 pos) {
    if (!m_Anchored) {
        if (IsTurning() || m_IsDrag || m_GameState != GameState::Start || !BeginSelection(pos)) return;
        m_Anchored = true;
        m_AnchorPress = EventSystem::Instance().PressCount();
        return;
    }
    const std::optional<Vec2> v = LineVector(pos);
    if (!v) {
        CancelSelection();
        return;
    }
    // Cleared before the check, so Update does not cancel a selection that has just been finished.
    m_Anchored = false;
    // The line reaches the cell with the sound a drag makes there, then is checked as on release.
    ApplySelection(v->x, v->y, false);
    ApplySelection(v->x, v->y, true);
}

// A cell off any straight line gives a zero vector, which draws the line back to its start cell
// instead of leaving the last preview.
void GameScene::PreviewTo(Int2 pos) {
    if (!m_Anchored) return;
    const Vec2 v = LineVector(pos).value_or(Vec2{});
    ApplySelection(v.x, v.y, false);
}

// Drops an anchored selection without checking it: the record, the colours and the found words
// stay as they were. Returns false when nothing was anchored, so a caller can tell whether its
// press was used.
bool GameScene::CancelSelection() {
    if (!m_Anchored) return false;
    m_Anchored = false;
    if (StartedOnHint()) {
        // The borrowed capsule turns back into the hint's mark and the one set aside returns to
        // service.
        if (m_CurrentLineSpace) m_CurrentLineSpace->ShowPoint();
        m_CurrentLineSpace = m_OldLineSpace;
        m_OldLineSpace = {};
    } else if (m_CurrentLineSpace && m_CurrentLineSpace->GetGameObject()) {
        // Nothing was checked: the capsule waits, in the same colour, for the next selection.
        m_CurrentLineSpace->GetGameObject()->SetActive(false);
    }
    if (m_TextPreview) m_TextPreview->ResetUI();
    for (const Int2& p : m_CheckedList)
        if (LetterCell* cell = CellAt(p)) cell->ShowCheckedUI(false);
    m_CheckedList.clear();
    m_DragString.clear();
    PlaySound("letter_deselect_1");
    return true;
}

// Turns a target cell into the vector a drag to it would give, if it lies in one of the eight
// directions. From (2, 1) to (0, 3) with cells of 100 it is (200, 200), right and up, since rows
// count downward. From (2, 1) to (0, 2) there is none.
std::optional<Vec2> GameScene::LineVector(Int2 pos) const {
    const int32_t dr = pos.x - m_StartPos.x, dc = pos.y - m_StartPos.y;
    if ((dr == 0 && dc == 0) || (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc))) return std::nullopt;
    return Vec2{float(dc) * m_CellSide, -float(dr) * m_CellSide};
}

void GameScene::Update() {
    // The anchor remembers the press count. A press on a cell has to reach OnDragStart before this
    // test sees the higher count, or the second tap would cancel the line instead of ending it.
    if (m_Anchored && (IsTurning() || m_GameState != GameState::Start ||
                       EventSystem::Instance().PressCount() != m_AnchorPress))
        CancelSelection();  // a press anywhere but on a cell, a turn, or the level ending
    if (IsTurning() || !m_IsDrag || m_GameState != GameState::Start) return;
    const EventSystem& events = EventSystem::Instance();
    const Vec2 moved = events.CurrentPointer().position - m_StartScreenPos;
    const float threshold = float(events.PixelDragThreshold());
    // Once set, this stays set until the next press, so a drag that returns to its start is still
    // a drag. Squares save a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and counts.
    m_PressMoved = m_PressMoved || moved.Dot(moved) >= threshold * threshold;
    if (events.IsPointerDown()) {
        ShowCurrentLine(false);
    } else if (!m_PressMoved) {
        // A tap: the start cell stays anchored for the second one.
        m_IsDrag = false;
        // A small wobble below the threshold is discarded: the line is drawn back to the start
        // cell before it is anchored.
        ApplySelection(0, 0, false);
        m_Anchored = true;
        m_AnchorPress = events.PressCount();
    } else {
        // On release the line is updated once more and checked; the drag ends after that.
        ShowCurrentLine(true);
        m_IsDrag = false;
    }
}

float GameScene::GetMaxMagnitude(Int2 startPos, Direction direction, float multiple) const {
    return SelectionGeometry::GetMaxMagnitude(m_GameLevel.Size, startPos, direction, multiple);
}

// Converts the pointer's travel from pixels to canvas units. With a scale of 0.75, a move of 200
// right and 100 up gives (150, 75).
void GameScene::ShowCurrentLine(bool checkAnswer) {
    const Vec2 pointer = EventSystem::Instance().CurrentPointer().position;
    float dx = (pointer.x - m_StartScreenPos.x) * m_ScreenMul;
    float dy = -(pointer.y - m_StartScreenPos.y) * m_ScreenMul;  // screen pixels run downward
    // The selection is worked out in the grid's own axes. On a grid turned by 180 degrees both
    // parts change sign, so (150, 75) becomes (-150, -75) and the line follows the finger.
    if (m_LevelHistory.m_Forward == 1) {
        dx = -dx;
        dy = -dy;
    }
    ApplySelection(dx, dy, checkAnswer);
}

// The one place where a selection takes shape, for drags, taps and previews. The vector is snapped
// to a direction and a number of steps, the cells on it give the word, and highlights, sound and
// preview follow the difference from the last call.
void GameScene::ApplySelection(float dx, float dy, bool checkAnswer) {
    const SelectionGeometry::Selection sel =
        SelectionGeometry::Compute(m_GameLevel.Size, m_StartPos, m_CellSide, dx, dy);
    if (m_CurrentLineSpace) m_CurrentLineSpace->ShowLine(sel.direction, sel.length);

    const Int2 step = PuzzleLevel::GetDirectionAddVector(sel.direction);
    std::vector<Int2> selection;
    selection.reserve(size_t(sel.steps) + 1);
    std::string word;
    // The start cell is included, so 3 steps cover 4 cells. A position without a cell stays in the
    // selection but adds no letter.
    for (int32_t i = 0; i <= sel.steps; ++i) {
        const Int2 pos = m_StartPos + step * i;
        selection.push_back(pos);
        LetterCell* cell = CellAt(pos);
        if (!cell) continue;
        AppendLetter(word, *cell);
        // Only cells that join the line are switched on here, and only those that left it are
        // switched off below, so a held pointer does not restart the highlight of unchanged cells.
        if (std::find(m_CheckedList.begin(), m_CheckedList.end(), pos) == m_CheckedList.end())
            cell->ShowCheckedUI(true);
    }
    for (const Int2& pos : m_CheckedList)
        if (std::find(selection.begin(), selection.end(), pos) == selection.end())
            if (LetterCell* cell = CellAt(pos)) cell->ShowCheckedUI(false);
    m_CheckedList = std::move(selection);
    word = Upper(word);

    // m_DragString still holds the previous word, so comparing lengths tells whether the line grew
    // or shrank. The sounds repeat by remainder of 7: a length of 8 plays number 1 again.
    const size_t before = m_DragString.size(), now = word.size();
    if (checkAnswer) {
        Vibrate(false);
    } else if (now != before) {
        Vibrate(true);
        PlaySound(now > before ? "letter_select_" + std::to_string(now % 7)
                               : "letter_deselect_" + std::to_string(before % 7));
    } else if (word != m_DragString) {
        // Same length but other letters: the line swung to a new direction.
        Vibrate(true);
        PlaySound("letter_select_" + std::to_string(now % 7));
    }
    if (word != m_DragString) {
        m_DragString = word;
        if (m_TextPreview) m_TextPreview->SetText(m_DragString);
    }
    if (checkAnswer) {
        // DoCheckAnswer gets a reference to m_DragString, so nothing it reaches may change that
        // string before it returns. It also reads m_CheckedList, which is therefore cleared
        // afterwards.
        DoCheckAnswer(m_DragString, sel.direction);
        m_CheckedList.clear();
    }
}

// Judges the word and settles the capsule. A new answer keeps its line and sends its letters to
// the board; anything else removes the line, then counts as a repeated answer, a repeated bonus, a
// new bonus or a miss.
void GameScene::DoCheckAnswer(const std::string& answer, Direction direction) {
    Log::Info(kTag, "CheckAnswer: " + answer);
    // Read now, because the steps below change both the hint dictionary and the current capsule it
    // compares.
    const bool startedOnHint = StartedOnHint();
    if (m_LevelHistory.CheckAnswerCanShow(answer)) {
        m_LastCheckResult = CheckResult::NewAnswer;
        m_FindAnswerList.push_back(answer);
        AnswerHistory* found = m_LevelHistory.FindAnswer(answer);
        // Saved before any animation, so an answer found just before the app is killed is kept.
        SaveLevelHistory();
        PlaySound("answer_word");
        if (m_TextPreview) m_TextPreview->FadeOut(true);
        const Color color = ColorOf(found ? found->m_Color : std::string());

        bool isHint = false;
        if (startedOnHint) {
            // The hint's capsule becomes the answer's line, so it leaves the dictionary and a
            // later selection cannot borrow it. Whether another hinted word still starts here is
            // passed on to the first cell.
            m_HintLineSpaceDic.Erase(m_StartPos);
            isHint =
                m_LevelHistory.CheckIsHintAgain(GetSameStartPosAnswerList(answer, m_StartPos)) != nullptr;
        } else if (const AnswerData* data = m_GameLevel.AllAnswerDataDic.Find(answer);
                   data && data->LetterDatas.size() > 0) {
            // Words are matched by text, so the same letters can be found on another line than the
            // answer's own cells. A hint capsule waiting at the answer's own start then has to be
            // settled separately.
            const Int2 own = data->LetterDatas[0];
            const Handle<LineSpace>* hint = m_HintLineSpaceDic.Find(own);
            if (own != m_StartPos && hint) {
                if (AnswerHistory* other =
                        m_LevelHistory.CheckIsHintAgain(GetSameStartPosAnswerList(answer, own))) {
                    // Another hinted word still begins there, so the capsule stays and takes that
                    // word's colour.
                    if (*hint) (*hint)->SetColor(ColorOf(other->m_Color));
                } else {
                    // `hint` points into the dictionary, so the capsule is destroyed before its
                    // entry is erased.
                    if (*hint) Object::Destroy((*hint)->GetGameObject());
                    m_HintLineSpaceDic.Erase(own);
                }
            }
        }
        // The line takes the answer's colour, so the grid and the answer board agree.
        if (m_CurrentLineSpace) m_CurrentLineSpace->SetColor(color);

        std::vector<Handle<Text>> labels;
        for (size_t i = 0; i < m_CheckedList.size(); ++i)
            if (LetterCell* cell = CellAt(m_CheckedList[i]))
                labels.emplace_back(cell->FindAnswer(i == 0, i == 0 && isHint));
        // A line is measured in steps between letters, so a word of 5 letters spans 4.
        if (m_CurrentLineSpace) m_CurrentLineSpace->ShowAnswerLine(direction, int(answer.size()) - 1);
        // The used capsule now belongs to the grid. The one set aside takes over, or the handle is
        // left empty and BeginSelection makes a new one.
        m_CurrentLineSpace = m_OldLineSpace;
        m_OldLineSpace = {};
        // The coroutine receives its own copy of the answer, so it does not depend on the record
        // while the letters fly.
        if (found) StartCoroutine(PlayFindAnswerAni(std::move(labels), *found));

        if (m_FindAnswerList.size() == 1) SetDictionaryShown(true);
        // Comes last, after the record, the board animation and the found list are settled. The
        // comparison works because the list gets an answer only once.
        if (m_FindAnswerList.size() == m_GameLevel.AllAnswerDataDic.Size()) GameComplete();
        return;
    }

    const bool isAnswer = m_LevelHistory.m_AllAnswerDic.Find(answer) != nullptr;
    // The word store is asked only for words that are not answers of this level, so an answer
    // cannot count as a bonus as well.
    const bool isExtra = !isAnswer && IsExtraWord(answer);
    // Worked out before the word is recorded below; afterwards a new bonus would look like a
    // repeated one.
    const bool known =
        isExtra && std::find(m_LevelHistory.m_ExtraList.begin(), m_LevelHistory.m_ExtraList.end(), answer) !=
                       m_LevelHistory.m_ExtraList.end();
    if (startedOnHint) {
        if (m_CurrentLineSpace) m_CurrentLineSpace->ShowPoint();
        m_CurrentLineSpace = m_OldLineSpace;
        m_OldLineSpace = {};
    } else {
        if (m_CurrentLineSpace && m_CurrentLineSpace->GetGameObject())
            m_CurrentLineSpace->GetGameObject()->SetActive(false);
        // A miss moves on to another colour, and the change is saved so that a reload continues
        // from it. A selection from a hint keeps the hint's colour and changes nothing.
        m_LevelHistory.ChangeNextColor();
        SaveLevelHistory();
    }
    if (m_TextPreview) m_TextPreview->FadeOut(false);
    for (const Int2& pos : m_CheckedList)
        if (LetterCell* cell = CellAt(pos)) cell->ShowCheckedUI(false);

    if (isAnswer) {
        m_LastCheckResult = CheckResult::AnswerAgain;
        PlaySound("word_invalid");
    } else if (known) {
        m_LastCheckResult = CheckResult::BonusAgain;
        PlaySound("bonus_word_again");
        if (m_ExtraWordBtn) m_ExtraWordBtn->ShowExtraRepeat();
    } else if (isExtra) {
        m_LastCheckResult = CheckResult::NewBonus;
        PlaySound("bonus_word");
        // Recorded and saved before the animation starts, so a second try at the word counts as a
        // repeat even while the first is still being shown.
        m_LevelHistory.FindExtraWord(answer);
        SaveLevelHistory();
        std::vector<LetterCell*> cells;
        for (const Int2& pos : m_CheckedList)
            if (LetterCell* cell = CellAt(pos)) cells.push_back(cell);
        if (m_ExtraWordBtn) m_ExtraWordBtn->ShowFindExtra(cells);
    } else {
        m_LastCheckResult = CheckResult::Invalid;
        PlaySound("word_invalid");
    }
}

bool GameScene::IsExtraWord(const std::string& word) {
    // Single letters and empty selections are turned away without a query.
    if (word.size() <= 1) return false;
    return SqliteManager::Instance().IsExtraWord(word);
}

// Flies copies of the found letters to the word's line on the board and fills the word in when
// they land. The parameters are taken by value, as the coroutine outlives the call that started
// it.
Routine GameScene::PlayFindAnswerAni(std::vector<Handle<Text>> labels, AnswerHistory answer) {
    const Vec3 target = m_AnswerRegion ? m_AnswerRegion->GetLineWordPos(&answer) : Vec3{};
    float reference = 1;
    // The first label's scale on screen is the reference, so letters shrink to a tenth of the size
    // they are seen at, whatever the cell size.
    if (!labels.empty() && labels[0]) reference = labels[0]->GetTransform()->LossyScale().x;
    GameObject* effects = m_EffectParent ? m_EffectParent->GetGameObject() : nullptr;
    for (const Handle<Text>& label : labels) {
        if (!label || !effects) continue;
        auto* src = label->GetGameObject()->TransformAs<RectTransform>();
        GameObject* copy = GameObject::Create<RectTransform>("FlyingLetter", effects);
        if (!copy || !src) continue;
        auto* rt = copy->TransformAs<RectTransform>();
        // The copy takes the label's size, position and overall scale, so it lies over the
        // original before it moves.
        rt->SetSizeDelta(src->Size());
        rt->SetPosition(src->Position());
        rt->SetLocalScale(src->LossyScale());
        CopyLabel(copy, *label, label->GetColor());
        Handle<RectTransform> h(rt);
        Handle<GameObject> go(copy);
        Sequence seq = Sequence::Create();
        seq.Append(DOMove(h, target, 0.4f)).Join(DOScale(h, 0.1f * reference, 0.4f)).AppendCallback([go] {
            if (go) Object::Destroy(go.Get());
        });
    }
    // The same 0.4 s as the flight; changing one without the other would fill the board too early
    // or too late.
    co_await WaitForSeconds(0.4f);
    if (m_AnswerRegion) m_AnswerRegion->FindAnswer(answer.m_Answer);
}

// ---- Grid turn ------------------------------------------------------------------------------------

void GameScene::OnClickShuffleBtn() {
    if (m_GameState != GameState::Start) return;
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_Shuffle);
    // The record flips and is saved at once and the animation only catches up, so leaving in
    // mid-turn still reopens the grid the new way.
    m_LevelHistory.TurnForward();
    SaveLevelHistory();
    // Added, not set: a click with 60 degrees still to go leaves 240, and the restarted coroutine
    // carries on from the present angle and scale.
    m_RemainTurnAngle += 180;
    if (m_ShuffleCoroutine) StopCoroutine(m_ShuffleCoroutine);
    m_ShuffleCoroutine = StartCoroutine(ShuffleTurn());
}

void GameScene::SetAllLetterCellAngle(Vec3 euler) {
    for (auto& [pos, cell] : m_AllLetterCellDic)
        if (cell) cell->SetTextAngle(euler);
}

// Shrinks the grid, turns it and grows it back. Scale, angle and remaining angle are members, so a
// click in the middle can stop this coroutine and start another without a jump.
Routine GameScene::ShuffleTurn() {
    auto apply = [this] {
        if (!m_ShuffleRect) return;
        m_ShuffleRect->SetLocalScale({m_TurnScale, m_TurnScale, 1});
        m_ShuffleRect->SetLocalEulerAngles({0, 0, m_TurnAngle});
    };
    const float rate = (1 - kTurnScale) / kTurnScaleSeconds;
    // The shrinking time left depends on the present scale. From 1 it is the full 0.1 s, from
    // 0.8333 about 0.05 s, and from two thirds it is 0, so the loop is skipped.
    float left = (m_TurnScale - kTurnScale) / (1 - kTurnScale) * kTurnScaleSeconds;
    while (left > 0) {
        co_await WaitForEndOfFrame();
        const float dt = Time::DeltaTime();
        left -= dt;
        m_TurnScale -= dt * rate;
        apply();
    }
    // Frame times overshoot the loop's end, so the exact scale is set here.
    m_TurnScale = kTurnScale;
    apply();
    PlaySound("prop_shuffle");

    left = kTurnSeconds;
    // Fixed before the loop, which lowers the remaining angle. 180 degrees turn at 450 a second
    // and 240 at 600, so a queued turn runs faster rather than longer.
    const float speed = m_RemainTurnAngle / kTurnSeconds;
    do {
        co_await WaitForEndOfFrame();
        const float dt = Time::DeltaTime();
        left -= dt;
        m_RemainTurnAngle -= dt * speed;
        m_TurnAngle -= dt * speed;  // clockwise on screen
        apply();
        // The letters turn against the grid in the same frame, so they look upright throughout.
        SetAllLetterCellAngle(LetterAngle());
    } while (left > 0);

    m_RemainTurnAngle = 0;
    // Replaces the summed angle with the exact one from the record. A turn from 0 ends near -180
    // and becomes 180, the same position, which also keeps the angle from sinking further with
    // each turn.
    m_TurnAngle = m_LevelHistory.m_Forward == 1 ? 180.f : 0.f;
    apply();
    SetAllLetterCellAngle(LetterAngle());
    co_await WaitForSeconds(0.05f);

    left = kTurnScaleSeconds;
    do {
        co_await WaitForEndOfFrame();
        const float dt = Time::DeltaTime();
        left -= dt;
        m_TurnScale = std::min(1.f, m_TurnScale + dt * rate);
        apply();
    } while (left > 0);
    m_TurnScale = 1;
    apply();
    // Dropped at the very end, so a click or a new level before this point still finds a coroutine
    // to stop.
    m_ShuffleCoroutine.Reset();
}

// ---- Feedback and leaving ------------------------------------------------------------------------

void GameScene::PlaySound(const std::string& name) {
    m_LastSound = name;
    AudioModule::Instance().PlayAudioEffect(name);
}

void GameScene::Vibrate(bool series) {
    AudioModule& audio = AudioModule::Instance();
    if (series)
        audio.VibrateSeries();
    else
        audio.Vibrate();
}

void GameScene::LeaveToHome() {
    // Through the scene manager, so the change is guarded and cleans up after itself.
    GameSceneManager::Instance().LoadScene(SceneName::Home, {});
}

// ---- Props ----------------------------------------------------------------------------------------

bool GameScene::CheckCanUseHintLetter() const {
    // Serves as the test for both the hint letter and the rocket: the level has to be in play, the
    // grid at rest and something left to hint.
    return m_GameState == GameState::Start && !IsTurning() && m_LevelHistory.CheckCanUseHintLetter();
}

bool GameScene::CheckCanUseWinnower() const {
    return m_GameState == GameState::Start && !IsTurning() && m_LevelHistory.CheckCanUseWinnower();
}

void GameScene::RefreshPropButtons() {
    const bool hint = CheckCanUseHintLetter();
    if (m_PropHintLetterBtn) m_PropHintLetterBtn->SetInteractable(hint);
    if (m_PropRocketBtn) m_PropRocketBtn->SetInteractable(hint);
    if (m_PropWinnowerBtn) m_PropWinnowerBtn->SetInteractable(CheckCanUseWinnower());
}

// Reports the level of the first prop used, once per install. The three prop methods call it
// before they do anything else.
void GameScene::CheckFirstUseProp() {
    if (!PrefsUtil::GetBool(GameDefine::IsFirstUseProp, true)) return;
    PrefsUtil::SetBool(GameDefine::IsFirstUseProp, false);
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Play_Game_FirstUsePropLevel,
                                           std::to_string(m_GameLevel.level));
}

// Null when the template or the effect layer is missing. Effects are decoration, so callers must
// still carry out the prop's result without one.
GameObject* GameScene::CreateEffect(const Templates::Builder& builder, const char* name) {
    if (!builder || !m_EffectParent) return nullptr;
    return Templates::Instantiate<RectTransform>(builder, m_EffectParent->GetGameObject(), name);
}

// Reveals one more first letter in the record and returns copies of the words it belongs to, the
// chosen word first. Empty when nothing is left to hint. It does not save, so the rocket can call
// it three times and store the record once.
std::optional<std::vector<AnswerHistory>> GameScene::HintOneLetter() {
    AnswerHistory* first = m_LevelHistory.UsePropHintLetter();
    if (!first) return std::nullopt;
    std::vector<AnswerHistory> list{*first};
    const AnswerData* data = m_GameLevel.AllAnswerDataDic.Find(first->m_Answer);
    if (!data || data->LetterDatas.size() == 0) return list;
    const Int2 start = data->LetterDatas[0];
    // Revealing a cell gives away the first letter of the other words that start there, so they
    // are marked as hinted together.
    for (const std::string& word : GetSameStartPosAnswerList(first->m_Answer, start))
        if (AnswerHistory* other = m_LevelHistory.ExtraHintAnswer(word)) list.push_back(*other);
    return list;
}

void GameScene::UsePropHintLetter() {
    CheckFirstUseProp();
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_HintLetterProp);
    std::optional<std::vector<AnswerHistory>> list = HintOneLetter();
    // Stored and reflected in the buttons before the animation, so leaving early keeps the hint
    // and the next tap meets the new state.
    SaveLevelHistory();
    RefreshPropButtons();
    if (!list || list->empty()) return;
    const AnswerData* data = m_GameLevel.AllAnswerDataDic.Find(list->front().m_Answer);
    if (data && data->LetterDatas.size() > 0) PlayOneHintLetterAni(CellAt(data->LetterDatas[0]), *list);
}

// Shows a hint on its cell and sends one effect to the board for each word in the list. The words
// share the cell, so the position is taken once.
void GameScene::PlayOneHintLetterAni(LetterCell* cell, const std::vector<AnswerHistory>& list) {
    if (!cell || list.empty()) return;
    cell->HintLetter(true);
    const Int2 pos = cell->GetLetterData().Pos;
    // A start cell has one hint capsule. An older one is destroyed here, since replacing its entry
    // in the dictionary would leave the object on the grid.
    if (const Handle<LineSpace>* old = m_HintLineSpaceDic.Find(pos); old && *old)
        Object::Destroy((*old)->GetGameObject());
    if (LineSpace* line = CreateOneLineSpace(list.front(), pos))
        m_HintLineSpaceDic.Set(pos, Handle<LineSpace>(line));
    const Vec3 from = cell->GetTransform()->Position();
    for (const AnswerHistory& answer : list) {
        const Vec3 to = m_AnswerRegion ? m_AnswerRegion->GetLineWordPos(&answer) : from;
        // The callback keeps its own copy of the answer and a handle to the board, because the
        // list is gone when the effect lands.
        PlayHintLetterAni(from, to, 0.4f, [board = m_AnswerRegion, answer] {
            if (board) board->HintAnswer(&answer);
        });
    }
}

// Flies one effect from the cell to the board. `done` runs once: on landing, or at once when the
// effect cannot be made, so the board gets its letter either way.
void GameScene::PlayHintLetterAni(Vec3 start, Vec3 target, float duration, std::function<void()> done) {
    PlaySound("prop_letter");
    GameObject* effect = CreateEffect(m_HintLetterEffect, "HintLetterEffect");
    if (!effect) {
        if (done) done();
        return;
    }
    Handle<RectTransform> rt(effect->TransformAs<RectTransform>());
    rt->SetPosition(start);
    // Switched on after it is placed, so it does not appear for a moment in the wrong spot.
    effect->SetActive(true);
    Handle<GameObject> go(effect);
    Sequence seq = Sequence::Create();
    seq.Append(DOMove(rt, target, duration).SetEase(Ease::InOutSine))
        .AppendCallback([done = std::move(done)] {
            if (done) done();
        })
        .Append(DOScale(rt, 0.f, 0.3f).SetEase(Ease::InBack))
        .AppendInterval(0.7f)
        .AppendCallback([go] {
            if (go) Object::Destroy(go.Get());
        });
}

void GameScene::UsePropWinnower() {
    CheckFirstUseProp();
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_WinnowerProp);
    // The record clears the letters and returns their positions. It is saved before they fly off
    // one by one, so a reload in the middle shows them gone.
    std::vector<Int2> cleared = m_LevelHistory.UsePropWinnower();
    SaveLevelHistory();
    if (m_PropWinnowerBtn) m_PropWinnowerBtn->SetInteractable(CheckCanUseWinnower());
    StartCoroutine(PlayWinnowerAni(std::move(cleared)));
}

Routine GameScene::PlayWinnowerAni(std::vector<Int2> cells) {
    PlaySound("prop_winnower");
    Handle<GameObject> effect(CreateEffect(m_WinnowerEffect, "WinnowerEffect"));
    GameObject* parent = m_EffectParent ? m_EffectParent->GetGameObject() : nullptr;
    for (const Int2& pos : cells) {
        // One letter every 0.1 s: 12 letters take 1.2 s. The cell is looked up after the wait, so
        // a cell that has gone meanwhile is skipped rather than used.
        co_await WaitForSeconds(0.1f);
        LetterCell* cell = CellAt(pos);
        Text* label = cell ? cell->RemoveLetter() : nullptr;
        if (!label || !parent) continue;
        auto* src = label->GetGameObject()->TransformAs<RectTransform>();
        GameObject* copy = GameObject::Create<RectTransform>("WinnowedLetter", parent);
        if (!copy || !src) continue;
        auto* rt = copy->TransformAs<RectTransform>();
        rt->SetSizeDelta(src->Size());
        rt->SetPosition(src->Position());
        rt->SetLocalScale(src->LossyScale());
        // RemoveLetter has taken the letter off its cell, so a black copy on the effect layer does
        // the flying and is destroyed when it ends.
        CopyLabel(copy, *label, Color::Black());
        const Vec3 axis = RandomOnUnitSphere();
        Handle<RectTransform> h(rt);
        Handle<GameObject> go(copy);
        Sequence seq = Sequence::Create();
        // The letter leaves to the right with a random height and tumbles about a random axis. The
        // axis has length 1, so no component turns by more than 90 degrees.
        seq.Append(DOAnchorPos(h, Vec2{1200, Random::Range(0.f, 160.f)}, 1.5f))
            .Join(DOLocalRotate(h, Vec3{90 * axis.x, 90 * axis.y, 90 * axis.z}, 1.5f))
            .AppendCallback([go] {
                if (go) Object::Destroy(go.Get());
            });
    }
    // Matches the flight of the last letter, so the effect stays until that letter has gone.
    co_await WaitForSeconds(1.5f);
    if (effect) Object::Destroy(effect.Get());
}

void GameScene::UsePropRocket() {
    CheckFirstUseProp();
    AnalyticsManager::Instance().SendEvent(AnalyticsEvents::Click_Game_RocketProp);
    std::vector<std::vector<AnswerHistory>> lists;
    // Each call sees the record as the one before left it. With fewer than three hints left, the
    // list simply ends up shorter.
    for (int i = 0; i < 3; ++i)
        if (std::optional<std::vector<AnswerHistory>> list = HintOneLetter(); list && !list->empty())
            lists.push_back(std::move(*list));
    SaveLevelHistory();
    RefreshPropButtons();
    StartCoroutine(PlayRocketAni(std::move(lists)));
}

// Launches the rocket and, without waiting for it to finish, plays the hints it brought. The hints
// do not depend on the rocket's effect, so they appear even when the effect cannot be made.
Routine GameScene::PlayRocketAni(std::vector<std::vector<AnswerHistory>> lists) {
    PlaySound("rocket_launch");
    if (GameObject* rocket = CreateEffect(m_RocketEffect, "RocketEffect")) {
        Handle<RectTransform> rt(rocket->TransformAs<RectTransform>());
        rt->SetAnchoredPosition({0, -1200});
        Handle<GameObject> go(rocket);
        Handle<GameScene> self = GetHandle<GameScene>();
        Sequence seq = Sequence::Create();
        // The rocket rises to the middle in 0.5 s, sounds its explosion there, leaves at the top
        // in 0.4 s and is then destroyed.
        seq.Append(DOAnchorPosY(rt, 0, 0.5f).SetEase(Ease::OutBack))
            .AppendCallback([self] {
                if (self) self->PlaySound("rocket_explode");
            })
            .Append(DOAnchorPosY(rt, 1200, 0.4f))
            .AppendCallback([go] {
                if (go) Object::Destroy(go.Get());
            });
    }
    co_await WaitForSeconds(0.2f);
    // Hints begin at 0.2 s and follow 0.3 s apart, so three start at 0.2, 0.5 and 0.8 s. Taking
    // the front is valid because UsePropRocket keeps only lists that are not empty.
    for (const std::vector<AnswerHistory>& list : lists) {
        const AnswerData* data = m_GameLevel.AllAnswerDataDic.Find(list.front().m_Answer);
        if (data && data->LetterDatas.size() > 0) PlayOneHintLetterAni(CellAt(data->LetterDatas[0]), list);
        co_await WaitForSeconds(0.3f);
    }
}

}  // namespace ws
