// The lucky wheel: one token for the first spin of an opening, spins again by video, where the wheel
// stops, multiplied prizes, closing with a prize pending; and the level-screen button's token display.
#include "rewards/TurnTablePanel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "framework/EventName.h"
#include "player/GameDefine.h"
#include "rewards/LuckyPlateButton.h"
#include "rewards/RewardFixture.h"
#include "rewards/TurntableItem.h"
#include "rewards/TurntableNeedle.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws::test {
namespace {

using State = TurnTablePanel::PlateState;

// Puts the wheel dialog on top of the reward fixture. The scripted video answers inside the call
// that asks for it, so a spin or a multiplication won by video has already taken effect when the
// click returns, and only the animations need Step.
class WheelTest : public RewardFixture {
protected:
    // The base sets up the canvas and the video player first, then the panel is registered so that
    // ShowUI can make it by its path. Two tokens are given so that one spent leaves 1, which a
    // store emptied by mistake would not. Listen comes before any opening, because Count is read
    // for these two events.
    void SetUp() override {
        RewardFixture::SetUp();
        TurnTablePanel::Register();
        Data().SetLuckyPlateNum(2);
        Listen(EventName::GAME_TRUNTABLE_SPIN);
        Listen(EventName::GAME_TRUNTABLE_CLOSE);
    }
    // Gives null when the dialog shown is not a TurnTablePanel. The 0.4 s step lets the opening
    // run before a test touches the wheel.
    TurnTablePanel* Open() {
        auto* wheel = dynamic_cast<TurnTablePanel*>(UIManager::Instance().ShowUI(UIPath::TurnTablePanel));
        Step(0.4);
        return wheel;
    }
    // Spins and waits for the wheel to stop.
    static void SpinToEnd(WheelTest* t, TurnTablePanel* wheel) {
        // An ASSERT that fails here leaves only this helper; the calling test goes on. The 3.6 s
        // step has to outlast the turning, or the wheel is still in Rotate at the second check.
        wheel->StartRotate();
        ASSERT_EQ(wheel->CurPlateState(), State::Rotate);
        t->Step(3.6);
        ASSERT_EQ(wheel->CurPlateState(), State::End);
    }
    // What the store holds of a prize's kind.
    static int Held(RewardType::Type type) {
        // Coins have their own counter, and the other kinds are looked up as props. A kind with no
        // prop reads 0 before and after, which would prove nothing, so the tests leave Money out
        // of their comparisons.
        if (type == RewardType::Type::Coin) return Data().Coin();
        auto prop = RewardType::ToPropType(type);
        return prop ? Data().GetPropNum(*prop) : 0;
    }
};

// Walks one opening through all three of its spins: the token's, then two by video, with the
// button counting 2 and then 1 left.
TEST_F(WheelTest, TheFirstSpinSpendsOneTokenAndSpinsAgainAreByVideo) {
    TurnTablePanel* wheel = Open();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_SPIN), 0) << "opening spends nothing";
    SpinToEnd(this, wheel);
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_SPIN), 1);
    EXPECT_EQ(Data().LuckyPlateNum(), 1);
    EXPECT_GT(wheel->PlateNeedle->TickCount(), 8) << "the pegs tick past the needle";

    for (int left : {2, 1}) {
        // Collecting has to come first: it pays the pending prize and brings up the button for
        // another spin.
        wheel->CollectTextClick();
        EXPECT_FALSE(wheel->PendingReward());
        ASSERT_TRUE(wheel->SpinAgainButton->GetGameObject()->ActiveSelf());
        EXPECT_EQ(wheel->m_SpinAgainLabel->GetText(), TurnTablePanel::SpinAgainText(left));
        // The label is checked against the function above, and here the function against the
        // literal text, so the two cannot drift together: with 2 left it reads "SPIN AGAIN(2/2)".
        EXPECT_EQ(TurnTablePanel::SpinAgainText(left), "SPIN AGAIN(" + std::to_string(left) + "/2)");
        Step(0.4);
        // No video: the message, and nothing changes.
        m_VideoReady = false;
        wheel->SpinAgainClick();
        EXPECT_EQ(Toast(), GameDefine::NoAdsNotification);
        EXPECT_EQ(wheel->CurPlateState(), State::End);
        m_VideoReady = true;
        // No Step is needed before the next check: the video reports its end during the click, and
        // the wheel is turning at once.
        wheel->SpinAgainClick();
        EXPECT_EQ(wheel->CurPlateState(), State::Rotate);
        Step(3.6);
    }
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_SPIN), 1) << "spins again spend no token";
    EXPECT_EQ(Data().LuckyPlateNum(), 1);
    // Two rounds with two requests each make 4. The refused ones count as well, because the
    // scripted player notes the placement before it looks whether a video is ready.
    EXPECT_EQ(m_Placements, (std::vector<std::string>(4, TurnTablePanel::kPlacement)));

    // After the second spin again, collecting closes the dialog.
    wheel->CollectTextClick();
    // The manager forgets the dialog at once, while the close event follows only after the closing
    // animation, hence the step before it is counted.
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::TurnTablePanel), nullptr);
    Step(0.5);
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_CLOSE), 1);
}

TEST_F(WheelTest, TheWheelStopsInsideTheDrawnSegment) {
    TurnTablePanel* wheel = Open();
    // Three spins are all that one opening gives: the first by token, the other two by video after
    // collecting.
    for (int spin = 0; spin < 3; ++spin) {
        if (spin) {
            wheel->CollectTextClick();
            Step(0.4);
            wheel->SpinAgainClick();
            Step(3.6);
        } else {
            SpinToEnd(this, wheel);
        }
        ASSERT_TRUE(wheel->PendingReward());
        EXPECT_EQ(wheel->SelectIndex, wheel->PendingReward()->Index);
        const float centre = -45.f * float(wheel->SelectIndex);
        // Segments are 45 degrees apart, and the remainder drops whole turns. For index 3 the
        // centre is -135; a wheel at 592 is 727 away, which leaves 7, inside the limit. Half a
        // segment is 22.5, so the 17.5 allowed keeps the needle at least 5 degrees from a border.
        const float off = std::remainder(wheel->WheelAngle() - centre, 360.f);
        EXPECT_LE(std::fabs(off), 17.5f + 1e-3f) << spin;
        EXPECT_NEAR(std::remainder(wheel->WheelAngle() - wheel->Angle, 360.f), 0, 1e-3f);
    }
}

TEST_F(WheelTest, AMultipliedPrizePaysCountTimesRateOnce) {
    TurnTablePanel* wheel = Open();
    SpinToEnd(this, wheel);
    // A copy, since collecting empties the pending reward that the later checks still need.
    const RewardInfo prize = *wheel->PendingReward();
    const int before = Held(prize.Type);
    EXPECT_EQ(wheel->RateText->GetText(), "x" + std::to_string(prize.Rate));
    wheel->DoubledClick();
    // Called before the prize is collected, when a second multiplication could still do harm: a
    // count of 100 at rate 3 must pay 300, not 900.
    wheel->OnDoubledSuccess();  // a second multiplication is ignored
    EXPECT_TRUE(wheel->IsRate());
    Step(1.7);  // the amount is re-shown, then collected
    EXPECT_FALSE(wheel->PendingReward());
    if (prize.Type != RewardType::Type::Money) {
        EXPECT_EQ(Held(prize.Type), before + prize.Count * prize.Rate) << int(prize.Type);
    }
    EXPECT_FALSE(wheel->IsRate());
}

TEST_F(WheelTest, ClosingPaysTheDrawnPrizeEvenWhileTurning) {
    TurnTablePanel* wheel = Open();
    wheel->StartRotate();
    Step(1.0);
    // The prize is there one second into the turn, so it is drawn when the spin starts and not
    // when the wheel stops. That is what lets closing pay it early.
    const RewardInfo prize = *wheel->PendingReward();
    const int before = Held(prize.Type);
    wheel->CloseClick();
    if (prize.Type != RewardType::Type::Money) {
        EXPECT_EQ(Held(prize.Type), before + prize.Count);
    }
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_CLOSE), 0) << "after the closing animation";
    Step(0.5);
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_CLOSE), 1);
    EXPECT_EQ(Data().LuckyPlateNum(), 1) << "the spent token is not returned";

    // Opening and closing without a spin spends nothing.
    wheel = Open();
    wheel->CloseClick();
    Step(0.5);
    EXPECT_EQ(Data().LuckyPlateNum(), 1);
    // Still the one spin of the first opening.
    EXPECT_EQ(Count(EventName::GAME_TRUNTABLE_SPIN), 1);
}

TEST(TurntableItemLabel, MoneyReadsCashOnlyWithTheCashFeatures) {
    EXPECT_EQ(TurntableItem::CountLabel({RewardType::Type::Coin, 1, 100, 3}, false), "+100");
    EXPECT_EQ(TurntableItem::CountLabel({RewardType::Type::Money, 2, 9, 0}, true), "+$9");
    // The 500 is what the label shows in place of the amount when cash is off; the count of 9 does
    // not appear in it.
    EXPECT_EQ(TurntableItem::CountLabel({RewardType::Type::Money, 2, 9, 0}, false), "+500");
}

TEST_F(WheelTest, TheButtonShowsTokensAndOpensTheWheelOnlyWithOne) {
    // Overrides the two tokens from SetUp, so the button starts in its hidden state.
    Data().SetLuckyPlateNum(0);
    engine::GameObject* go =
        MakeRect("LuckyPlateBtn", m_Money->GetGameObject()->Parent(), {0.5f, 0.5f}, {0, 0}, {128, 128});
    auto* button = go->AddComponent<LuckyPlateButton>();
    Frame();
    EXPECT_FALSE(go->ActiveSelf()) << "hidden without tokens";
    button->ClickLucky();
    EXPECT_EQ(Toast(), LuckyPlateButton::kNeedTokenText);
    EXPECT_EQ(UIManager::Instance().GetUI(UIPath::TurnTablePanel), nullptr);

    struct Case {
        int tokens;
        bool full;
    } cases[] = {{1, false}, {2, false}, {3, true}};
    for (const Case& c : cases) {
        Data().SetLuckyPlateNum(c.tokens);
        // The event tells the button to show the new count. At 1 and 2 the number is on and the
        // full mark off; at 3 they change places, so exactly one of them is visible in each case.
        EventManager::Instance().TriggerEvent(EventName::LUCKYPLATE_UPDATE_NUM);
        EXPECT_TRUE(go->ActiveSelf());
        EXPECT_EQ(button->m_LuckyPlateFull->ActiveSelf(), c.full) << c.tokens;
        EXPECT_EQ(button->m_LuckyPlateNum->ActiveSelf(), !c.full) << c.tokens;
        if (!c.full) {
            EXPECT_EQ(button->m_LuckyPlateText->GetText(), std::to_string(c.tokens));
        }
    }

    // A landed token spins the picture at once, then every 30 s.
    button->PlayLuckyAni(false);
    EXPECT_TRUE(button->IsPlayAni());
    Step(1.5);
    EXPECT_NE(go->GetTransform()->LocalEulerAngles().z, 0.f);
    // The last case left 3 tokens, so this click opens the wheel. It also has to stop the picture
    // halfway through its turn and set it upright again.
    button->ClickLucky();
    EXPECT_NE(UIManager::Instance().GetUI(UIPath::TurnTablePanel), nullptr);
    EXPECT_FALSE(button->IsPlayAni());
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalEulerAngles().z, 0.f);
}

}  // namespace
}  // namespace ws::test
