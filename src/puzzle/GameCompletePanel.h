#pragma once
// The level-complete panel of the level screen (a part of the screen, not a dialog): the completed
// level's title, the chapter bar (ten levels a chapter; the tenth opens a gift of 20 to 50 coins),
// the bar towards the next theme (a completion that unlocks one waits for its collect button), then
// the next-level button, which fades the panel out and loads the next level.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/EventInfo.h"
#include "themes/ThemeData.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class LevelHistory;
class ThemeCompleteUI;

class GameCompletePanel : public engine::Component {
public:
    static constexpr int32_t ChapterLevelNum = 10;
    static constexpr int32_t kGiftMin = 20, kGiftMax = 50;
    // Completed levels (as shown) from which an interstitial follows the panel.
    static constexpr int32_t kInterstitialFromLevel = 7;

    // Builds the panel's template under `parent` (the level screen's canvas), hidden.
    static GameCompletePanel* Create(engine::GameObject* parent);

    // The completed level's record; plays the panel's sequence up to the next button.
    void Show(const LevelHistory* levelHistory);
    void PlayGetChapterReward();
    void DoThemeSlider();
    void ShowNextBtn();
    void OnClickThemeCollectBtn();
    void OnClickNextBtn();
    void ExistShowDialogEvent(const EventInfo& info);
    void CloseAllDialogEvent(const EventInfo& info);

    // Read-only views for tests and benchmarks.
    int32_t CompleteLevel() const { return m_CompleteLevel; }
    bool HasNextTheme() const { return m_HasNextTheme; }
    bool IsUnlockTheme() const { return m_IsUnlockTheme; }
    int32_t ThemeValue() const { return m_ThemeValue; }
    int32_t TotalThemeValue() const { return m_TotalThemeValue; }
    // The last chapter gift paid (0 before any).
    int32_t LastGift() const { return m_LastGift; }
    bool IsNextShown() const;
    // A theme was unlocked and its collect button takes taps.
    bool IsCollectShown() const;

    // Set by the template.
    engine::Handle<engine::CanvasGroup> m_CanvasGroup;
    engine::Handle<engine::Text> m_Title, m_TitleShadow;
    engine::Handle<engine::Slider> m_ChapterSlider;
    engine::Handle<engine::Text> m_ChapterProgress;
    engine::Handle<engine::CanvasGroup> m_ChapterCG;
    engine::Handle<engine::RectTransform> m_GiftObj;
    engine::Handle<engine::ParticleSystem> m_GiftParticle, m_GiftLightParticle;
    engine::Handle<engine::CanvasGroup> m_RewardCG;
    engine::Handle<engine::Text> m_RewardNum;
    engine::Handle<engine::Slider> m_ThemeSlider;
    engine::Handle<engine::Text> m_ThemeProgress;
    engine::Handle<engine::Image> m_NextThemeImage;
    engine::Handle<engine::Image> m_UnlockImage;  // the unlock card's picture of the theme
    engine::Handle<ThemeCompleteUI> m_ThemeCompleteUI;
    engine::Handle<engine::CanvasGroup> m_ThemeCollectCG;
    engine::Handle<ButtonTouchEffect> m_ThemeCollectBtn;
    engine::Handle<ButtonTouchEffect> m_NextBtn;
    engine::Handle<engine::Text> m_NextLevel;
    // Placements of the chapter block and the gift with and without the theme bar.
    engine::Vec2 m_ChapterPosWithTheme{-32, -21.5f}, m_GiftPosWithTheme{270, -30};
    engine::Vec2 m_ChapterPosAlone{-32, -141.5f}, m_GiftPosAlone{270, -150};
    engine::Vec2 m_RewardPosWithTheme, m_RewardPosAlone;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void ShowMRec(bool show);

    int32_t m_CompleteLevel = 0;
    bool m_HasNextTheme = false;
    bool m_IsUnlockTheme = false;
    int32_t m_ThemeValue = 0, m_TotalThemeValue = 0;
    std::optional<ThemeData> m_NextThemeData;
    int32_t m_LastGift = 0;
};

}  // namespace ws
