/*
 * Fills the level-complete card and plays it as a chain of tween sequences, each starting the next
 * from its last callback. Show works out chapter and theme progress from the level number, fades
 * the card in and moves the chapter bar; a finished chapter detours through the gift, then the
 * theme bar runs. A theme unlocked by this level holds the chain until its collect button is
 * tapped, otherwise the Next button appears directly. Later steps rely on the theme values stored
 * by Show, so they cannot be entered without it. Next fades the card out and loads the scene
 * again.
 */
#include "puzzle/GameCompletePanel.h"

#include <any>

#include "ads/AdPlacement.h"
#include "ads/AdsWrapper.h"
#include "audio/AudioModule.h"
#include "cash/AddCoinInfo.h"
#include "cash/MakeMoneyPanel.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "player/PlayerDataModule.h"
#include "puzzle/GameScene.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/ThemeCompleteUI.h"
#include "themes/ThemeSwapController.h"
#include "util/Util.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws {
using namespace engine;

namespace {
// Shared by all sequences of the chain and by the Next button's pop, so a single Kill stops
// whichever stage is running.
constexpr const char* kSequenceId = "GameCompletePanel";

std::string Fraction(int32_t a, int32_t b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// Alpha and touches are set together because a group at alpha 0 would still catch taps if it went
// on blocking raycasts.
void SetGroup(const Handle<CanvasGroup>& group, float alpha, bool touches) {
    if (!group) return;
    group->SetAlpha(alpha);
    group->SetInteractable(touches);
    group->SetBlocksRaycasts(touches);
}

// Takes a handle to any component and moves the rect of the object it sits on; an empty handle is
// ignored.
template <class T>
void SetAnchored(const Handle<T>& h, Vec2 pos) {
    if (!h) return;
    if (auto* rt = h->GetGameObject()->template TransformAs<RectTransform>()) rt->SetAnchoredPosition(pos);
}
}  // namespace

void GameCompletePanel::Start() {
    Handle<GameCompletePanel> self = GetHandle<GameCompletePanel>();
    if (m_ThemeCollectBtn)
        m_ThemeCollectBtn->AddListener([self] {
            if (self) self->OnClickThemeCollectBtn();
        });
    if (m_NextBtn)
        m_NextBtn->AddListener([self] {
            if (self) self->OnClickNextBtn();
        });
}

// Registered while enabled only, so a hidden card does not bring the ad back when dialogs close.
void GameCompletePanel::OnEnable() {
    EventManager& bus = EventManager::Instance();
    bus.RegisterEvent(EventName::UI_EVENT_EXIST_SHOW_DIALOG,
                      EventDelegateCallback::Of(this, &GameCompletePanel::ExistShowDialogEvent));
    bus.RegisterEvent(EventName::UI_EVENT_CLOSE_ALL_DIALOG,
                      EventDelegateCallback::Of(this, &GameCompletePanel::CloseAllDialogEvent));
}

void GameCompletePanel::OnDisable() {
    // Comes before the early return, so the ad is hidden even when the event bus is already gone.
    ShowMRec(false);
    if (!EventManager::CheckInstance()) return;
    EventManager& bus = EventManager::Instance();
    // Removal names the same object and method pairs as OnEnable; a new registration there needs
    // its match here.
    bus.RemoveEvent(EventName::UI_EVENT_EXIST_SHOW_DIALOG,
                    EventDelegateCallback::Of(this, &GameCompletePanel::ExistShowDialogEvent));
    bus.RemoveEvent(EventName::UI_EVENT_CLOSE_ALL_DIALOG,
                    EventDelegateCallback::Of(this, &GameCompletePanel::CloseAllDialogEvent));
}

void GameCompletePanel::OnDestroy() {
    TweenManager::Instance().Kill(kSequenceId);
}

void GameCompletePanel::ShowMRec(bool show) {
    if (AdsWrapper* ads = AdsWrapper::Instance()) ads->ShowMRec(show);
}

void GameCompletePanel::ExistShowDialogEvent(const EventInfo&) {
    ShowMRec(false);
}

void GameCompletePanel::CloseAllDialogEvent(const EventInfo&) {
    // On a theme unlock the ad stays away, as it does in Show.
    if (!m_IsUnlockTheme) ShowMRec(true);
}

bool GameCompletePanel::IsNextShown() const {
    return m_NextBtn && m_NextBtn->GetGameObject()->ActiveSelf() && GetGameObject()->ActiveInHierarchy();
}

// The collect block is hidden through its group and stays active, so raycast blocking is the sign
// to test. It turns true only once the fade-in has ended, when the button can really be tapped.
bool GameCompletePanel::IsCollectShown() const {
    return m_ThemeCollectCG && m_ThemeCollectCG->BlocksRaycasts() && GetGameObject()->ActiveInHierarchy();
}

void GameCompletePanel::Show(const LevelHistory* levelHistory) {
    // The record counts levels from 0 and the card from 1. Without a record the card shows level
    // 1.
    m_CompleteLevel = (levelHistory ? levelHistory->m_Level : 0) + 1;

    m_NextThemeData.reset();
    m_IsUnlockTheme = false;
    m_ThemeValue = m_TotalThemeValue = 0;
    if (ThemeSwapController::CheckInstance()) {
        const ThemeSwapController& themes = ThemeSwapController::Instance();
        // Copied into the panel, so later steps do not depend on the controller's pointer.
        if (const ThemeData* next = themes.GetNextUnLockThemeLevel(m_CompleteLevel)) m_NextThemeData = *next;
        if (m_NextThemeData) {
            const ThemeData* last = themes.GetUnLockThemeLevel(m_CompleteLevel);
            // With no earlier theme, progress is counted from level 0.
            const int32_t cur = last ? last->CompleteLevel : 0;
            // Progress before this level, so the bar can then move by one. If the last theme came
            // at level 5 and the next comes at 10, finishing level 8 gives 2 of 5 and the bar runs
            // to 3; finishing level 10 gives 4 of 5 and unlocks the theme.
            m_ThemeValue = m_CompleteLevel - 1 - cur;
            m_TotalThemeValue = m_NextThemeData->CompleteLevel - cur;
            m_IsUnlockTheme = m_NextThemeData->CompleteLevel == m_CompleteLevel;
        }
    }
    m_HasNextTheme = m_NextThemeData.has_value();

    // Invisible but already blocking touches, so taps during the fade-in do not reach what lies
    // behind the card.
    SetGroup(m_CanvasGroup, 0, true);
    const std::string title = "LEVEL " + std::to_string(m_CompleteLevel) + " COMPLETED";
    if (m_Title) m_Title->SetText(title);
    if (m_TitleShadow) m_TitleShadow->SetText(title);
    if (m_NextLevel) m_NextLevel->SetText("LEVEL " + std::to_string(m_CompleteLevel + 1));

    // Levels of this chapter done before this one: 0 for its first level, ChapterLevelNum - 1 for
    // its last. The bar starts here and moves up by one.
    const int32_t chapter = (m_CompleteLevel - 1) % ChapterLevelNum;
    if (m_ChapterSlider) {
        m_ChapterSlider->SetMinValue(0);
        m_ChapterSlider->SetMaxValue(float(ChapterLevelNum));
        // Sets the start value without reporting a change to the slider's listeners.
        m_ChapterSlider->SetValueWithoutNotify(float(chapter));
    }
    if (m_ChapterProgress) m_ChapterProgress->SetText(Fraction(chapter, ChapterLevelNum));
    // This and the gift lines below undo what PlayGetChapterReward did on an earlier showing: the
    // reward was faded in, the chapter block faded out and the box enlarged, moved and hidden.
    SetGroup(m_RewardCG, 0, false);
    if (m_RewardCG) m_RewardCG->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
    if (m_ChapterCG) m_ChapterCG->SetAlpha(1);
    if (m_GiftObj) {
        m_GiftObj->SetLocalScale({0.64f, 0.64f, 1});
        m_GiftObj->GetGameObject()->SetActive(true);
    }

    GameObject* themeBar = m_ThemeSlider ? m_ThemeSlider->GetGameObject() : nullptr;
    if (themeBar) themeBar->SetActive(m_HasNextTheme);
    if (m_ThemeCompleteUI) m_ThemeCompleteUI->GetGameObject()->SetActive(m_HasNextTheme);
    if (m_HasNextTheme) {
        SetAnchored(m_ChapterCG, m_ChapterPosWithTheme);
        SetAnchored(m_RewardCG, m_RewardPosWithTheme);
        if (m_GiftObj) m_GiftObj->SetAnchoredPosition(m_GiftPosWithTheme);
        if (m_ThemeSlider) {
            m_ThemeSlider->SetMinValue(0);
            m_ThemeSlider->SetMaxValue(float(m_TotalThemeValue));
            m_ThemeSlider->SetValueWithoutNotify(float(m_ThemeValue));
        }
        if (m_ThemeProgress) m_ThemeProgress->SetText(Fraction(m_ThemeValue, m_TotalThemeValue));
        // An empty path or a missing sprite leaves both images as they were.
        if (m_NextThemeImage && !m_NextThemeData->PreviewPath.empty())
            if (auto sprite = ThemeSwapController::Instance().GetThemeSmallBG(m_NextThemeData->PreviewPath)) {
                m_NextThemeImage->SetSprite(sprite);
                if (m_UnlockImage) m_UnlockImage->SetSprite(sprite);
            }
    } else {
        SetAnchored(m_ChapterCG, m_ChapterPosAlone);
        SetAnchored(m_RewardCG, m_RewardPosAlone);
        if (m_GiftObj) m_GiftObj->SetAnchoredPosition(m_GiftPosAlone);
    }

    if (m_ThemeCompleteUI) m_ThemeCompleteUI->Init();
    SetGroup(m_ThemeCollectCG, 0, false);
    if (m_NextBtn) m_NextBtn->GetGameObject()->SetActive(false);
    // Switched on once the contents are set, so the card does not appear with the previous level's
    // values.
    GetGameObject()->SetActive(true);

    Handle<GameCompletePanel> self = GetHandle<GameCompletePanel>();
    // Stops a chain left over from an earlier showing, which would otherwise go on changing the
    // fields just set.
    TweenManager::Instance().Kill(kSequenceId);
    Sequence seq = Sequence::Create();
    seq.Append(DOFade(m_CanvasGroup, 1, 0.5f))
        .AppendCallback([self] {
            // The ad waits for the fade-in to finish and is skipped when a theme unlocks.
            if (self && !self->m_IsUnlockTheme) ShowMRec(true);
        })
        .Append(DOValue(m_ChapterSlider, float(chapter + 1), 0.5f))
        .AppendCallback([self, chapter] {
            if (!self) return;
            if (self->m_ChapterProgress)
                self->m_ChapterProgress->SetText(Fraction(chapter + 1, ChapterLevelNum));
            // This level filled the chapter bar, so the gift plays first and starts the theme bar
            // itself when it is done.
            if (chapter == ChapterLevelNum - 1)
                self->PlayGetChapterReward();
            else
                self->DoThemeSlider();
        })
        .SetId(kSequenceId);
}

void GameCompletePanel::PlayGetChapterReward() {
    AudioModule::Instance().PlayAudioEffect("complete_rewardbox");
    // Passing kGiftMax + 1 as the upper bound is meant to let kGiftMax itself be drawn.
    const int32_t gift = Random::Range(kGiftMin, kGiftMax + 1);
    m_LastGift = gift;
    if (m_GiftParticle) m_GiftParticle->Emit(24);
    if (m_GiftLightParticle) m_GiftLightParticle->Emit(12);
    if (m_RewardNum) m_RewardNum->SetText("+ " + std::to_string(gift) + "coins");
    // The gift box's opening: a wobble and a squeeze before it travels.
    if (m_GiftObj) DOPunchScale(m_GiftObj, Vec3{0.18f, 0.18f, 0}, 0.5f, 6);

    Handle<GameCompletePanel> self = GetHandle<GameCompletePanel>();
    Handle<RectTransform> reward(m_RewardCG ? m_RewardCG->GetGameObject()->TransformAs<RectTransform>()
                                            : nullptr);
    // Taken before anything moves; the box jumps to this point and the coins later start from it.
    const Vec3 rewardPos = reward ? reward->Position() : Vec3{};
    Sequence seq = Sequence::Create();
    // The box wobbles for 0.5 s, then jumps to the reward's place while growing to full size as
    // the chapter block fades. The inserted steps use times from the start of the sequence: the
    // reward appears at 2 s and the box gives way to coins at 2.8 s. The pause appended last keeps
    // the reward in view before the theme bar moves.
    seq.AppendInterval(0.5f)
        .Append(DOJump(m_GiftObj, rewardPos, 1, 1, 0.5f))
        .Join(DOScale(m_GiftObj, 1.f, 0.5f))
        .Join(DOFade(m_ChapterCG, 0, 0.4f))
        .Insert(2.f, DOFade(m_RewardCG, 1, 0.2f))
        .Insert(2.f, DOScale(reward, 1.f, 0.4f))
        .InsertCallback(2.8f,
                        [self, gift, rewardPos] {
                            if (!self) return;
                            if (self->m_GiftObj) self->m_GiftObj->GetGameObject()->SetActive(false);
                            // This method adds no coins to the balance itself; the event carries
                            // the amount and the starting point.
                            EventManager::Instance().TriggerEvent(EventName::UI_EVENT_COIN_ANIMATION,
                                                                  AddCoinInfo(rewardPos, gift));
                        })
        .AppendInterval(0.8f)
        .AppendCallback([self] {
            if (self) self->DoThemeSlider();
        })
        .SetId(kSequenceId);
}

// Moves the theme bar by this level's one step, or goes straight to Next when there is no further
// theme.
void GameCompletePanel::DoThemeSlider() {
    if (!m_HasNextTheme) {
        ShowNextBtn();
        return;
    }
    Handle<GameCompletePanel> self = GetHandle<GameCompletePanel>();
    Sequence seq = Sequence::Create();
    seq.Append(DOValue(m_ThemeSlider, float(m_ThemeValue + 1), 0.5f))
        .AppendCallback([self] {
            if (!self) return;
            if (self->m_ThemeProgress)
                self->m_ThemeProgress->SetText(Fraction(self->m_ThemeValue + 1, self->m_TotalThemeValue));
            // One step was missing before this level, so the theme is now complete. The difference
            // equals the next theme's level - m_CompleteLevel + 1, so it is 1 exactly when
            // m_IsUnlockTheme is set.
            if (self->m_TotalThemeValue - self->m_ThemeValue != 1) {
                self->ShowNextBtn();
                return;
            }
            // Unlocked: the collect block fades in with the theme's card and waits for its tap.
            Handle<CanvasGroup> collect = self->m_ThemeCollectCG;
            // Touches come on only after the fade, so a half-visible button cannot be tapped. The
            // chain ends here; OnClickThemeCollectBtn carries it on.
            Tween fade = DOFade(collect, 1, 0.5f).OnComplete([collect] { SetGroup(collect, 1, true); });
            if (self->m_ThemeCompleteUI) self->m_ThemeCompleteUI->ShowThemeUnlockAni(fade);
        })
        .SetId(kSequenceId);
}

void GameCompletePanel::OnClickThemeCollectBtn() {
    // Closing the block to touches first keeps a second tap from running ShowNextBtn again, which
    // would raise the balance level twice.
    SetGroup(m_ThemeCollectCG, 0, false);
    if (m_ThemeCompleteUI) m_ThemeCompleteUI->GetGameObject()->SetActive(false);
    ShowNextBtn();
}

void GameCompletePanel::ShowNextBtn() {
    // A level that pays cash opens the make-money dialog (which shows the interstitial when it closes).
    PlayerDataModule& data = PlayerDataModule::Instance();
    bool paidCash = false;
    if (Util::NetAvailable() && data.IsCashAvailable()) {
        // The amount is read before the level goes up, so it belongs to the balance level just
        // finished. The level rises even when the amount is zero, and then no dialog opens.
        const Decimal amount = data.GetLevelCash(data.BalanceLevel());
        data.BalanceLevelUp();
        if (amount > Decimal()) {
            UIManager::Instance().ShowUI(UIPath::MakeMoneyPanel, {MakeMoneyShowType::AddBalance, amount});
            paidCash = true;
        }
    }
    // From the seventh completed level an interstitial comes between levels (after the make-money
    // dialog instead, when that opened).
    if (!paidCash && m_CompleteLevel >= kInterstitialFromLevel)
        if (AdsWrapper* ads = AdsWrapper::Instance())
            ads->ShowInter(AdPlacement::Name(AdPlacement::Interstitital::Level_Complete));
    AudioModule::Instance().PlayAudioEffect("complete_next_show");
    if (!m_NextBtn) return;
    auto* rt = m_NextBtn->GetGameObject()->TransformAs<RectTransform>();
    // Shrunk before it is activated, so the button does not flash at full size. OutBack carries it
    // slightly past full size before it settles.
    rt->SetLocalScale({0, 0, 1});
    m_NextBtn->GetGameObject()->SetActive(true);
    DOScale(Handle<RectTransform>(rt), 1.f, 0.5f).SetEase(Ease::OutBack).SetId(kSequenceId);
}

// Touches go off at once, since a second tap during the half-second fade would start another load.
void GameCompletePanel::OnClickNextBtn() {
    if (m_CanvasGroup) {
        m_CanvasGroup->SetInteractable(false);
        m_CanvasGroup->SetBlocksRaycasts(false);
    }
    Handle<GameCompletePanel> self = GetHandle<GameCompletePanel>();
    Sequence seq = Sequence::Create();
    seq.Append(DOFade(m_CanvasGroup, 0, 0.5f))
        .AppendCallback([self] {
            if (!self) return;
            // Deactivating also runs OnDisable, which hides the ad and drops the event
            // registrations.
            self->GetGameObject()->SetActive(false);
            // The theme is updated before the load, so the scene is told whether it changed;
            // without a theme controller it counts as unchanged.
            const bool changed =
                ThemeSwapController::CheckInstance() && ThemeSwapController::Instance().UpdateTheme();
            if (GameScene* scene = GameScene::Instance()) scene->Load(changed);
        })
        .SetId(kSequenceId);
}

}  // namespace ws
