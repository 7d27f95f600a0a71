// The dictionary dialog over the packaged database: the page text, the page ring for one, two and
// many words, paging by arrows, drags and flicks, and the sideways-drag threshold of a page.
#include "puzzle/DictionaryPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "dialogs/UiFixture.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/DicPage.h"
#include "widgets/ButtonTouchEffect.h"

namespace ws::test {
namespace {

using Words = std::vector<std::string>;

TEST(DictionaryFormat, SensesAreNumberedUnderTheLowerCaseWordAndEndWithTheCredit) {
    struct Case {
        const char* definition;
        const char* senses;
    } cases[] = {
        {"a###b", "1. a\n2. b\n"},
        {"only", "1. only\n"},
        {"###x###", "1. \n2. x\n3. \n"},  // separators at the ends give empty senses
        {"a######b", "1. a\n2. \n3. b\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DictionaryPanel::FormatMessage("MeAdow", c.definition, "From Somewhere"),
                  std::string("<size=56>meadow</size>\n") + c.senses + "\n<size=60>From Somewhere</size>\n")
            << c.definition;
    EXPECT_EQ(DictionaryPanel::FormatMessage("CAT", "x", ""), "<size=56>cat</size>\n1. x\n\n");
}

class DictionaryTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        DictionaryPanel::Register();
    }
    DictionaryPanel* Open(const Words& words, const char* start = nullptr) {
        std::vector<std::any> parm{words};
        if (start) parm.emplace_back(std::string(start));
        auto* panel =
            dynamic_cast<DictionaryPanel*>(UIManager::Instance().ShowUI(UIPath::DictionaryPanel, parm));
        Step(0.5);
        return panel;
    }
    static std::string Counter(DictionaryPanel* p) { return p->m_PageNumText->GetText(); }
    // Each page shows the word the ring rule puts there.
    static void ExpectRing(DictionaryPanel* p) {
        const int n = int(p->WordList().size());
        for (int i = 0; i < DictionaryPanel::kPageCount; ++i)
            EXPECT_EQ(p->PageWords()[size_t(i)], p->WordList()[size_t((p->Index() - 2 + i + 5 * n) % n)])
                << i;
        EXPECT_FLOAT_EQ(p->m_PageParent->AnchoredPosition().x, -2 * p->PageSpacingX());
    }
};

TEST_F(DictionaryTest, OpensNewestFirstOnTheStartWordWithTheDatabaseCredit) {
    DictionaryPanel* p = Open({"CAT", "DOG", "MEADOW"}, "DOG");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->WordList(), (Words{"MEADOW", "DOG", "CAT"}));
    EXPECT_EQ(p->Index(), 1);
    EXPECT_EQ(Counter(p), "2 / 3");
    ExpectRing(p);
    // The credit names the source the packaged definitions come from.
    EXPECT_NE(p->Credit().find("WordNet"), std::string::npos);
    DicPage* middle = p->m_DicPageList[2].Get();
    EXPECT_EQ(middle->Message().rfind("<size=56>dog</size>\n1. ", 0), 0u);
    EXPECT_NE(middle->Message().find("<size=60>" + p->Credit() + "</size>"), std::string::npos);
    EXPECT_FALSE(middle->IsLoadingShown());

    // A start word not in the list opens on the first page; a word without a row shows the spinner.
    UIManager::Instance().CloseAllUI();
    Frame();
    p = Open({"CAT", "QXZVJ"}, "HORSE");
    EXPECT_EQ(p->Index(), 0);
    EXPECT_EQ(p->PageWords()[2], "QXZVJ");
    EXPECT_TRUE(p->m_DicPageList[2]->IsLoadingShown());
    EXPECT_EQ(p->GetDifinition("QXZVJ"), "");
}

TEST_F(DictionaryTest, OneWordHasNoArrowsAndIgnoresDrags) {
    DictionaryPanel* p = Open({"CAT"});
    EXPECT_FALSE(p->CanMoveX());
    EXPECT_FALSE(p->m_LeftBtn->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(p->m_RightBtn->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Counter(p), "1 / 1");
    EXPECT_EQ(p->PageWords()[2], "CAT");
    EXPECT_EQ(p->PageWords()[0], "");
    p->OnDragStart();
    p->OnDragKeep(-400);
    p->OnDragEnd(-900);
    Step(0.5);
    EXPECT_EQ(p->Index(), 0);
    EXPECT_FLOAT_EQ(p->m_PageParent->AnchoredPosition().x, -2 * p->PageSpacingX());
}

TEST_F(DictionaryTest, ArrowsWrapBothWaysAndIgnorePressesDuringTheSlide) {
    for (const Words& words : {Words{"CAT", "DOG"}, Words{"A1", "B2", "C3", "D4", "E5", "F6", "G7"}}) {
        DictionaryPanel* p = Open(words);
        const int n = int(words.size());
        ExpectRing(p);
        p->ClickNextBtn(false);  // back from the first word: the last one
        EXPECT_TRUE(p->IsAutoMove());
        p->ClickNextBtn(false);  // ignored while sliding
        EXPECT_EQ(p->Index(), n - 1);
        EXPECT_EQ(Counter(p), std::to_string(n) + " / " + std::to_string(n));
        Step(0.3);
        EXPECT_FALSE(p->IsAutoMove());
        ExpectRing(p);
        for (int i = 0; i < n + 1; ++i) {
            p->ClickNextBtn(true);
            Step(0.3);
            ExpectRing(p);
        }
        EXPECT_EQ(p->Index(), 0);
        UIManager::Instance().CloseAllUI();
        Frame();
    }
}

TEST_F(DictionaryTest, DragsPageAtHalfAPageAndFlicksPageOnlyWhenFast) {
    DictionaryPanel* p = Open({"A1", "B2", "C3", "D4"});
    const float pitch = p->PageSpacingX();
    ASSERT_GT(pitch, 0);
    // The counter changes as soon as the drag passes half a page (leftwards: later words).
    p->OnDragStart();
    p->OnDragKeep(-0.4f * pitch);
    EXPECT_EQ(p->Index(), 0);
    p->OnDragKeep(-0.6f * pitch);
    EXPECT_EQ(p->Index(), 1);
    EXPECT_EQ(Counter(p), "2 / 4");
    p->OnDragKeep(-1.6f * pitch);
    EXPECT_EQ(p->Index(), 2);
    p->OnDragEnd(-1.6f * pitch);
    Step(0.3);
    EXPECT_EQ(p->Index(), 2);
    ExpectRing(p);

    // Short drags: a fast one pages once, a slow one springs back.
    const float speed = p->CanMoveSpeed();
    struct Case {
        float seconds, dx;
        int index;
    } cases[] = {
        {0.1f, 0.2f * speed, 1},   // 2x the threshold, rightwards: one word back
        {0.1f, -0.2f * speed, 2},  // and forwards again
        {0.5f, 0.2f * speed, 2},   // 0.4x the threshold: stays
        {0.5f, -0.2f * speed, 2},
    };
    for (const Case& c : cases) {
        ASSERT_LT(std::abs(c.dx), 0.5f * pitch);
        p->OnDragStart();
        Step(c.seconds);
        p->OnDragKeep(c.dx);
        p->OnDragEnd(c.dx);
        Step(0.3);
        EXPECT_EQ(p->Index(), c.index) << c.seconds << " " << c.dx;
        ExpectRing(p);
    }

    // Touching the pages during a slide puts it at its end at once.
    p->ClickNextBtn(true);
    Frame();
    p->OnDragStart();
    Frame();
    EXPECT_FALSE(p->IsAutoMove());
    ExpectRing(p);
}

TEST_F(DictionaryTest, APageHandsOnOnlySidewaysDragsOfMoreThanTwentyPixels) {
    DictionaryPanel* p = Open({"CAT", "DOG", "MEADOW"});
    DicPage* page = p->m_DicPageList[2].Get();
    struct Case {
        engine::Vec2 move;
        bool pages;
    } cases[] = {{{20, 0}, false}, {{-20, 2}, false}, {{30, 40}, false}, {{-60, 10}, true}};
    for (const Case& c : cases) {
        int started = 0;
        float ended = 0;
        page->OnDragStart = [&] { ++started; };
        page->OnDragEnd = [&](float dx) { ended = dx; };
        engine::PointerEventData data;
        data.position = data.pressPosition = {270, 480};
        page->OnBeginDrag(data);
        data.position = data.position + c.move;
        page->OnDrag(data);
        if (c.pages) {
            data.position = data.position + engine::Vec2{-100, 0};
            page->OnDrag(data);
        }
        page->OnEndDrag(data);
        EXPECT_EQ(started, c.pages ? 1 : 0) << c.move.x;
        // Measured from where the drag turned sideways.
        EXPECT_FLOAT_EQ(ended, c.pages ? -100.f : 0.f) << c.move.x;
    }
}

TEST_F(DictionaryTest, AQuickSwipeOnThePagePagesAndAShortSlowOneScrollsBack) {
    DictionaryPanel* p = Open({"CAT", "DOG", "MEADOW"});
    auto* rt = p->m_DicPageList[2]->GetGameObject()->TransformAs<engine::RectTransform>();
    const engine::UIRect& r = rt->Rect();
    const engine::Vec2 centre = rt->LocalToScreen({r.x + r.width / 2, r.y + r.height / 2});
    engine::EventSystem& input = engine::EventSystem::Instance();
    auto swipe = [&](float dx, int frames) {
        input.SimulatePointer(engine::PointerPhase::Down, centre);
        for (int i = 1; i <= frames; ++i) {
            Frame();
            input.SimulatePointer(engine::PointerPhase::Move,
                                  centre + engine::Vec2{dx * float(i) / float(frames), 4});
        }
        input.SimulatePointer(engine::PointerPhase::Up, centre + engine::Vec2{dx, 4});
        Step(0.3);
    };
    swipe(-120, 3);  // a quick flick to the left: the next word
    EXPECT_EQ(p->Index(), 1);
    EXPECT_EQ(Counter(p), "2 / 3");
    ExpectRing(p);
    swipe(60, 40);  // short and slow: springs back
    EXPECT_EQ(p->Index(), 1);
    ExpectRing(p);
}

}  // namespace
}  // namespace ws::test
