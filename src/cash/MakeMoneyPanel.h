#pragma once
// The make-money dialog ("Prefabs/MakeMoneyPanel"): the cash balance and how many levels are left to
// the next payout, or, opened in its add-balance form by a level that paid, the amount credited and
// the new balance (credited and reported to the server once, when shown). Its gift-card and PayPal
// buttons lead to the cash-out dialog once the balance reaches the threshold.
#include <string>

#include "dialogs/UIBase.h"
#include "engine/core/Handle.h"
#include "player/Decimal.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class ButtonTouchEffect;

enum class MakeMoneyShowType : int32_t { Common = 0, AddBalance = 1 };

class MakeMoneyPanel : public UIBase {
public:
    static void Register();

    // Set by the template.
    engine::Handle<engine::Text> m_MoneyBigText;
    engine::Handle<ButtonTouchEffect> m_ExchangeBtn, m_CashOutBtn, m_CloseBtn;
    engine::Handle<engine::GameObject> m_CommonTipNode, m_AddBalanceTipNode;
    engine::Handle<engine::Text> m_MoneyRedText, m_NextMakeMoneyLevel, m_CashOutTip;
    engine::Handle<engine::GameObject> m_MoneyFullParticle;
    static constexpr const char* ExchangeStr =
        "You need to have ${0} to exchange\nAmazon Gift Card or cash out with PayPal";
    bool IsAddBalance = false;

    // Parameters: MakeMoneyShowType (or its int), and for AddBalance the Decimal amount.
    void OnShow(const std::vector<std::any>& Parm) override;
    void OnClickCloseBtn();
    void OnClickExchangeBtn();
    void OnClickCashOutBtn();
    void OnCloseOver() override;

    // "{0} level{1} left to get more!" for `count`.
    static std::string LevelsLeftText(int32_t count);
    // `text` with every "{0}" replaced by `value`.
    static std::string Fill(std::string text, const std::string& value);

protected:
    void Start() override;

private:
    // Shows the threshold message and returns false while the balance is below it.
    bool ReachedThreshold() const;
    void OpenCashOut(bool isPayPal);
};

}  // namespace ws
