#pragma once
// The piggy bank of the level screen: bonus words pay 10 coins each into it at the end of a level, up
// to 200. The coins become the player's when a rewarded video is watched: the bank flies to the
// middle and its whole content bursts into the coin counter. Shown only while it holds coins.
//
//   bank->AddPiggyBankCoins(30);                    // stored at once, shown as the coins arrive:
//   bank->ShowAddCoinsNum(coinRect, 10);            // each arriving coin adds its share
//   bank->ShowAddCoinsNum(nullptr, -1);             // then the stored amount
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "framework/EventInfo.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

class PiggyBank : public engine::Component {
public:
    static constexpr int kCapacity = 200;
    static constexpr const char* kPlacement = "Piggy_Bank";
    static constexpr engine::Vec2 kRestPosition{440, -200};
    static constexpr float kRestScale = 0.8f;
    static constexpr engine::Vec2 kPayoutPosition{0, -540};

    // The widget at its resting place under `parent` (anchored to the parent's top centre).
    static PiggyBank* Build(engine::GameObject* parent);
    // The label for an amount: "FULL" from the capacity on, else "+" and the amount.
    static std::string AmountText(int coins);

    void AddPiggyBankCoins(int coinsNum);
    void ShowAddCoinsNum(engine::RectTransform* coinObj, float addNum);
    engine::RectTransform* GetCoinParent() const { return m_CoinParent.Get(); }
    void UpdateCoinsNum(int num);
    void UpdateActive();
    void OnClickPiggyBank();
    void AutoPlayPiggyBankAd(const EventInfo& info);
    void AddCoins();

    int ShownCoins() const { return m_ShowCoinsNum; }
    bool IsLoadingAd() const { return m_IsLoadingAd; }

    // Set by the template.
    engine::Handle<engine::RectTransform> m_Rect;
    engine::Handle<ButtonTouchEffect> m_PiggyBankBtn;
    engine::Handle<engine::Text> m_PiggyBankText;
    engine::Handle<engine::GameObject> m_LightObj;
    engine::Handle<engine::Image> m_PiggyBankImage;
    engine::Handle<engine::GameObject> m_loadAd;
    engine::Handle<engine::RectTransform> m_CoinParent;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlayVideo();
    void PlayLight();

    int m_ShowCoinsNum = 0;
    float m_ShowCoinsValue = 0;
    bool m_IsLoadingAd = false;
    bool m_Subscribed = false;
    bool m_Paying = false;
    engine::Sequence m_Payout;
    engine::Tween m_Spin, m_Glow;
};

}  // namespace ws
