#pragma once
// The lucky-wheel dialog ("Prefabs/TurnTablePanel"): an eight-segment wheel spun once for a wheel
// token (spent on the first spin of each opening), then up to twice more by video. A stopped wheel
// offers to collect the prize or to multiply it by the segment's rate with a video. Closing pays a
// prize not yet collected, even while the wheel still turns.
#include <optional>
#include <vector>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "player/RewardInfo.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;
class TurntableItem;
class TurntableNeedle;

class TurnTablePanel : public UIBase {
public:
    enum class PlateState : int32_t { None = 0, Rotate = 1, End = 2 };
    static constexpr int SpinAgainAllCount = 2;
    static constexpr const char* kPlacement = "Lucky_Spin";

    // Registers the dialog's template under UIPath::TurnTablePanel.
    static void Register();
    // The spin-again caption for `left` spins left.
    static std::string SpinAgainText(int left);

    void StartRotate();
    void OnRotateFinish();
    void DoubledClick();
    void OnDoubledSuccess();
    void CollectTextClick();
    void SpinAgainClick();
    void OnSpinAgainSuccess();
    void AddReward();
    void CloseClick();

    PlateState CurPlateState() const { return m_State; }
    int SpinAgainCount() const { return m_SpinAgainCount; }
    const std::optional<RewardInfo>& PendingReward() const { return m_RewardInfo; }
    bool IsRate() const { return m_IsRate; }
    float WheelAngle() const { return m_WheelAngle; }

    // Set by the template.
    engine::Handle<ButtonTouchEffect> SpinAgainButton, WatchAdButton, RotateButton, ColletTextButton,
        CloseButton;
    engine::Handle<engine::RectTransform> RotateObj;
    engine::Handle<engine::Text> RateText, m_SpinAgainLabel;
    engine::Handle<engine::RectTransform> CenterImage;
    engine::Handle<TurntableItem> TurntableMoneyItem;
    std::vector<engine::Handle<TurntableItem>> m_TurntableItemList;
    engine::Handle<engine::RectTransform> SuccessPan;
    engine::Handle<engine::Text> SuccessText;
    engine::Handle<engine::GameObject> m_CoinsImage, m_HintLetterImage, m_WinnowerImage, m_RocketImage;
    engine::Handle<TurntableNeedle> PlateNeedle;

    float Angle = 0;
    int SelectIndex = -1;

protected:
    void Start() override;
    void Update() override;
    void OnCloseOver() override;

private:
    void ShowSuccessUI();
    void SetWheelAngle(float angle);
    void ShowButtons(bool spin, bool collect, bool spinAgain);
    void StopMoneyGlow();
    void PlayMoneyGlow();
    int Amount() const;

    engine::Sequence m_RotateSequence;
    engine::Sequence m_PanelSequence;
    std::optional<RewardInfo> m_RewardInfo;
    PlateState m_State = PlateState::None;
    bool m_IsRate = false;
    int m_SpinAgainCount = SpinAgainAllCount;
    float m_WheelAngle = 0;
};

}  // namespace ws
