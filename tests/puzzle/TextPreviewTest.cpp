// The word preview: what a selection shows, and the result animations that end in a reset.
#include <gtest/gtest.h>

#include "PartsFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/TextPreview.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {

// Holds a loaded preview on the bare canvas. The manual clock moves only through Step, so a test
// can look at an animation at a chosen moment.
class TextPreviewTest : public PartsTest {
public:
    // The base boots the runtime and creates the canvas, so it has to run before the preview is
    // made.
    void SetUp() override {
        PartsTest::SetUp();
        m_Preview = TextPreview::Create(Canvas());
        ASSERT_NE(m_Preview, nullptr);
        m_Preview->OnLoad();
    }
    bool TipShown() const { return m_Preview->SwipeLetterTip->GetGameObject()->ActiveInHierarchy(); }
    // Scale and position are checked along with the text because the pop changes the one and the
    // shake the other; a reset has to undo both.
    void ExpectReset() {
        EXPECT_EQ(m_Preview->TextLabel->GetText(), "");
        EXPECT_FALSE(TipShown());
        EXPECT_FLOAT_EQ(m_Preview->m_SwipeLetterRect->LocalScale().x, 1);
        EXPECT_EQ(m_Preview->m_SwipeLetterRect->AnchoredPosition(), engine::Vec2(0, 0));
    }
    TextPreview* m_Preview = nullptr;
};

TEST_F(TextPreviewTest, SelectionShowsTheWordOnATipOfItsColour) {
    ExpectReset();
    const engine::Color colour = Hex("#EEA025");
    m_Preview->StartShowText(colour, "C");
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(m_Preview->SwipeLetterTip->GetColor(), colour);
    EXPECT_EQ(m_Preview->TextLabel->GetText(), "C");
    // Read before any frame runs, so it is the width for "C" alone. The tip then widens over
    // kWidenSeconds, and the extra 0.05 s lets that finish.
    const float narrow = m_Preview->m_SwipeLetterRect->SizeDelta().x;
    m_Preview->SetText("CATERPILLAR");
    EXPECT_EQ(m_Preview->TextLabel->GetText(), "CATERPILLAR");
    Step(TextPreview::kWidenSeconds + 0.05);
    const float wide = m_Preview->m_SwipeLetterRect->SizeDelta().x;
    EXPECT_GT(wide, narrow + 300) << "the tip grows with the word";
    // The final width is the text's own width plus the padding once on each side.
    EXPECT_NEAR(wide, m_Preview->TextLabel->PreferredWidth() + 2 * TextPreview::kTipPadding, 0.5f);
    m_Preview->OnGameComplete();
    EXPECT_FALSE(TipShown());
}

TEST_F(TextPreviewTest, RightAnswerPopsThenResets) {
    m_Preview->StartShowText(Hex("#19ABE8"), "CAT");
    m_Preview->FadeOut(true);
    // Nine frames in, the tip is enlarged and still holds the word; nine more must bring the
    // reset.
    Step(0.15);
    EXPECT_GT(m_Preview->m_SwipeLetterRect->LocalScale().x, 1.15f);
    EXPECT_EQ(m_Preview->TextLabel->GetText(), "CAT");
    Step(0.15);
    ExpectReset();
}

TEST_F(TextPreviewTest, WrongAnswerShakesThenResets) {
    m_Preview->StartShowText(Hex("#EF2E69"), "CTA");
    m_Preview->FadeOut(false);
    // The swing goes back and forth, so its peak is gathered frame by frame. A frame need not land
    // exactly on it, hence the tolerance of 4.
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60);
        furthest = std::max(furthest, std::fabs(m_Preview->m_SwipeLetterRect->AnchoredPosition().x));
    }
    EXPECT_NEAR(furthest, 40, 4) << "out by the shake's range";
    // Half a second in, the shake has not reset yet; by 0.8 s it must have.
    EXPECT_TRUE(TipShown());
    Step(0.3);
    ExpectReset();
}

// The pop and the shake run side by side, and each ends in its own reset. Starting a new selection
// has to cancel both.
TEST_F(TextPreviewTest, TwoQuickResultsEachResetButANewSelectionStopsThem) {
    m_Preview->StartShowText(Hex("#19ABE8"), "OX");
    m_Preview->FadeOut(false);
    m_Preview->FadeOut(true);
    Step(0.3);
    // The pop's reset, while the shake still swings.
    EXPECT_EQ(m_Preview->TextLabel->GetText(), "");
    EXPECT_FALSE(TipShown());
    // Puts text back after the first reset. Without it the label would already be empty, and the
    // check below could not show that the shake resets too.
    m_Preview->SetText("OX");
    Step(0.5);
    ExpectReset();  // and the shake's

    m_Preview->StartShowText(Hex("#19ABE8"), "OX");
    m_Preview->FadeOut(false);
    m_Preview->FadeOut(true);
    m_Preview->StartShowText(Hex("#8BDE32"), "D");
    // Longer than either animation, so a reset left over from them would have emptied the label by
    // now.
    Step(1);
    EXPECT_TRUE(TipShown()) << "no older result resets the new selection";
    EXPECT_EQ(m_Preview->TextLabel->GetText(), "D");
}

TEST_F(TextPreviewTest, ShowAndCloseScaleTheContent) {
    engine::RectTransform* content = m_Preview->LetterContent.Get();
    m_Preview->ShowOrCloseAni(true);
    // The opening starts from zero at once, before a frame has run.
    EXPECT_FLOAT_EQ(content->LocalScale().x, 0);
    Step(TextPreview::kShowSeconds + 0.02);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1);
    m_Preview->ShowOrCloseAni(false);
    Step(0.1);
    m_Preview->ShowOrCloseAni(true);  // stops the close half way
    Step(TextPreview::kShowSeconds + 0.02);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1);
    // Opening and closing are looked up under one id; once the last opening is done, no tween may
    // remain under it, including the interrupted close.
    EXPECT_FALSE(engine::TweenManager::Instance().IsTweening(TextPreview::kShowOrCloseId));
}

}  // namespace
}  // namespace ws::test
