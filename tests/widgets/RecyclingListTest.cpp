// The recycling lists on a real scroll view: which cells are live while scrolling, keeping the
// common cells of a shorter list, the page positions and swipes, and the loop list's row objects.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dialogs/UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "widgets/CircularScrollRect.h"
#include "widgets/ExpandCircularScrollRect.h"
#include "widgets/LoopScrollRect.h"
#include "widgets/PageViewCircularScrollRect.h"

namespace ws::test {
namespace {
using engine::GameObject;
using engine::Object;
using engine::RectTransform;

class RecyclingListTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_Canvas = GameObject::Create<RectTransform>("Canvas");
        m_Canvas->AddComponent<engine::Canvas>();
    }
    // A view of the given size with a scroll view and its content.
    GameObject* View(engine::Vec2 size) {
        GameObject* view = GameObject::Create<RectTransform>("View", m_Canvas);
        view->TransformAs<RectTransform>()->SetSizeDelta(size);
        GameObject* content = GameObject::Create<RectTransform>("Content", view);
        content->TransformAs<RectTransform>()->SetSizeDelta(size);
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content->TransformAs<RectTransform>());
        scroll->SetViewport(view->TransformAs<RectTransform>());
        return view;
    }
    static engine::Templates::Builder Cell(engine::Vec2 size) {
        return [size](GameObject& go) { go.TransformAs<RectTransform>()->SetSizeDelta(size); };
    }
    // 100 x 100 cells, spacing 10, in a 300 x 500 view.
    template <class T>
    T* List() {
        GameObject* view = View({300, 500});
        auto* list = view->AddComponent<T>();
        list->m_Spacing = 10;
        list->m_CellGameObject = Cell({100, 100});
        list->Init([this](GameObject*, int index) { m_Filled.insert(index); });
        return list;
    }
    static std::pair<int, int> LiveRange(const CircularScrollRect* list) {
        int lo = -1, hi = -1;
        for (const CellInfo& c : list->CellInfos())
            if (c.obj) {
                if (lo < 0) lo = c.Index;
                hi = c.Index;
            }
        return {lo, hi};
    }

    GameObject* m_Canvas = nullptr;
    std::set<int> m_Filled;
};

TEST_F(RecyclingListTest, OnlyCellsNearTheViewAreLiveWhileScrolling) {
    auto* list = List<CircularScrollRect>();
    list->ShowList(100, 0);
    std::set<const GameObject*> objects;
    struct Case {
        float offset;
        int first, last;
    };
    // A cell is live while its top lies between one cell height above the view and its bottom.
    for (Case c : {Case{0, 0, 4}, Case{1000, 9, 13}, Case{1050, 9, 14}, Case{5000, 45, 50}, Case{0, 0, 4}}) {
        list->ContentRect()->SetAnchoredPosition({0, c.offset});
        list->ScrollRectListener({});
        EXPECT_EQ(LiveRange(list), std::make_pair(c.first, c.last)) << c.offset;
        EXPECT_EQ(list->LiveCount(), c.last - c.first + 1) << c.offset;

        for (const CellInfo& info : list->CellInfos())
            if (info.obj) objects.insert(info.obj.Get());
    }
    EXPECT_LE(objects.size(), 7u);  // the same few objects, recycled
    EXPECT_FLOAT_EQ(list->ContentRect()->SizeDelta().y, 110 * 100);
}

TEST_F(RecyclingListTest, AShorterListKeepsTheCommonCellsAndTheIndexIsClamped) {
    auto* list = List<CircularScrollRect>();
    list->ShowList(100, 0);
    const GameObject* second = list->CellInfos()[1].obj.Get();
    list->ShowList(3, 0);
    EXPECT_EQ(list->CellInfos()[1].obj.Get(), second);
    EXPECT_EQ(list->LiveCount(), 3);
    list->ShowList(0, 0);  // nothing changes
    EXPECT_EQ(list->CellInfos().size(), 3u);
    list->ShowList(100, 500);  // beyond the end: the last cell
    EXPECT_FLOAT_EQ(list->ContentRect()->AnchoredPosition().y, 11000 - 500);
    EXPECT_EQ(LiveRange(list).second, 99);
}

TEST_F(RecyclingListTest, FivePagesAndTheirSwipes) {
    auto* pages = List<PageViewCircularScrollRect>();
    pages->ShowList(5, 2);
    EXPECT_EQ(pages->ListPageValue(), (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(pages->TargetPos(), 0.5f);
    struct Swipe {
        float velocity;
        int page;
    };
    for (Swipe s :
         {Swipe{-30, 2}, Swipe{-400, 3}, Swipe{-400, 4}, Swipe{-400, 4}, Swipe{49, 4}, Swipe{400, 3}}) {
        pages->EndDrag(s.velocity);
        EXPECT_EQ(pages->NowIndex(), s.page) << s.velocity;
    }
    pages->SetToPageIndex(7);  // ignored
    EXPECT_EQ(pages->NowIndex(), 3);
    pages->SetToPageIndex(0);
    EXPECT_FLOAT_EQ(pages->TargetPos(), 0.f);
}

TEST_F(RecyclingListTest, AnOpenedCellPushesTheNextOnesDownAndTheBarredOneNeverOpens) {
    GameObject* view = View({300, 500});
    auto* list = view->AddComponent<ExpandCircularScrollRect>();
    list->m_Spacing = 10;
    list->m_ExpandTipsHeight = 150;
    list->m_TipsSpacing = 10;
    list->m_CellGameObject = Cell({100, 100});
    std::vector<std::pair<int, bool>> opened;  // (index, isOpen) of the animated fills
    list->Init([&opened](GameObject*, int index, bool, bool isOpen, bool showAni) {
        if (showAni) opened.emplace_back(index, isOpen);
    });
    list->ShowList(20, 0, false, 3);
    auto y = [list](int i) {
        return list->CellInfos()[size_t(i)].obj->TransformAs<RectTransform>()->AnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(y(2), -(2 * 100 + 3 * 10));
    list->OnClickCell(3, true);  // the barred position
    EXPECT_FALSE(list->IsExpand());
    EXPECT_TRUE(opened.empty());

    list->OnClickCell(1, true);
    EXPECT_TRUE(list->IsExpand());
    EXPECT_EQ(list->CurOpenIndex(), 1);
    EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{1, true}}));
    Step(0.4);  // the cells after it glide down by the tips area
    EXPECT_FLOAT_EQ(y(1), -(100 + 2 * 10));
    EXPECT_FLOAT_EQ(y(2), -(2 * 100 + 3 * 10) - (150 + 2 * 10 - 10));
    EXPECT_FLOAT_EQ(list->ContentRect()->SizeDelta().y, 110 * 20 + 160);
}

// Opening and closing cells of the expanding list, each scenario on a fresh list of 20 cells
// (100 high, spacing 10, a 150-high tips area with spacing 10, so an open cell pushes the ones after
// it down by 160) in a 500-high view.
TEST_F(RecyclingListTest, ExpandingListScenarios) {
    constexpr float kShift = 150 + 2 * 10 - 10;
    auto base = [](int i) { return -(i * 100.f + (i + 1) * 10.f); };
    struct Action {
        int click = -1;  // OnClickCell(click, expand) when >= 0
        bool expand = true;
        float scroll = -1;   // otherwise the content moves to this offset
        bool settle = true;  // let the glide finish before the next step
    };
    struct Case {
        const char* what;
        int startIndex;
        std::vector<Action> steps;
        int open;
        bool expanded;
        std::pair<int, int> live;
    };
    const Case cases[] = {
        {"expand a cell", 0, {{1}}, 1, true, {0, 4}},
        {"collapse it again", 0, {{1}, {1, false}}, 1, false, {0, 5}},
        {"expand another while one is open", 0, {{1}, {3}}, 3, true, {0, 4}},
        {"expand the last cell", 19, {{19}}, 19, true, {15, 19}},
        {"expand near the end, then scroll to the end", 19, {{17}, {-1, true, 1860}}, 17, true, {16, 19}},
        {"scroll down and back while expanded", 0, {{1}, {-1, true, 1000}, {-1, true, 0}}, 1, true, {0, 4}},
        {"scroll while the cells still glide", 0, {{1, true, -1, false}, {-1, true, 1000}}, 1, true, {7, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* view = View({300, 500});
        auto* list = view->AddComponent<ExpandCircularScrollRect>();
        list->m_Spacing = 10;
        list->m_ExpandTipsHeight = 150;
        list->m_TipsSpacing = 10;
        list->m_CellGameObject = Cell({100, 100});
        std::map<int, bool> shownOpen;  // the latest isOpen each cell was filled with
        list->Init(
            [&shownOpen](GameObject*, int index, bool, bool isOpen, bool) { shownOpen[index] = isOpen; });
        list->ShowList(20, c.startIndex, false, -1);
        for (const Action& s : c.steps) {
            if (s.click >= 0) {
                list->OnClickCell(s.click, s.expand);
            } else {
                list->ContentRect()->SetAnchoredPosition({0, s.scroll});
                list->ScrollRectListener({});
            }
            if (s.settle) Step(0.4);
        }
        Step(0.4);
        EXPECT_EQ(list->CurOpenIndex(), c.open);
        EXPECT_EQ(list->IsExpand(), c.expanded);
        EXPECT_FLOAT_EQ(list->ContentRect()->SizeDelta().y, 110 * 20 + (c.expanded ? 160 : 0));
        EXPECT_EQ(LiveRange(list), c.live);
        for (const CellInfo& info : list->CellInfos()) {
            if (!info.obj) continue;
            const float want = base(info.Index) - (c.expanded && info.Index > c.open ? kShift : 0);
            EXPECT_FLOAT_EQ(info.obj->TransformAs<RectTransform>()->AnchoredPosition().y, want) << info.Index;
            EXPECT_EQ(shownOpen[info.Index], c.expanded && info.Index == c.open) << info.Index;
        }
        Object::Destroy(view);
        Frame();
    }
}

// A row that remembers the index it shows.
class NumberRow : public LoopScrollRectItem {
public:
    void RefreshItem(int idx) override { shown = idx; }
    int shown = -1;
};

TEST_F(RecyclingListTest, TheLoopListKeepsViewHeightOverPitchPlusOneRows) {
    GameObject* view = View({600, 1000});
    auto* loop = view->AddComponent<LoopScrollRect>();
    loop->ItemCell = [](GameObject& go) {
        go.TransformAs<RectTransform>()->SetSizeDelta({500, 90});
        go.AddComponent<NumberRow>();
    };
    loop->ScrollRect = engine::Handle<engine::ScrollRect>(view->GetComponent<engine::ScrollRect>());
    for (int count : {5, 50, 500}) {
        loop->RefreshScrollView(0, count);
        EXPECT_EQ(loop->VisualNums(), 11) << count;
        EXPECT_EQ(loop->RowObjects(), 11u) << count;
    }
    loop->RefreshScrollView(500, 500);  // Index == Count: nothing
    EXPECT_EQ(loop->DataCount(), 500);

    loop->CurShowPlace = ShowPlaceType::Center;
    loop->RefreshItemByIndex(20);
    EXPECT_EQ(loop->StartIndex(), 16);
    EXPECT_EQ(static_cast<NumberRow*>(loop->VisualItems().front().Get())->shown, 16);
    loop->CurShowPlace = ShowPlaceType::Top;

    // Scrolling down a row at a time: the rows on screen follow, no row object is added.
    Step(0.1);
    ASSERT_TRUE(loop->IsReady());
    auto* content = view->GetComponent<engine::ScrollRect>()->Content();
    for (int step = 0; step < 30; ++step) {
        content->SetAnchoredPosition({0, content->AnchoredPosition().y + 100});
        Frame();
    }
    // Row 45 has just left the top (its bottom at the view's edge): it goes on the next movement.
    EXPECT_EQ(loop->StartIndex(), 45);
    EXPECT_EQ(static_cast<NumberRow*>(loop->VisualItems().front().Get())->shown, 45);
    EXPECT_EQ(loop->RowObjects(), 11u);

    // A shorter view: the surplus rows go.
    view->TransformAs<RectTransform>()->SetSizeDelta({600, 500});
    Frame();
    loop->RefreshScrollView(0, 500);
    EXPECT_EQ(loop->VisualNums(), 6);
    Frame();
    EXPECT_EQ(loop->RowObjects(), 6u);
}

}  // namespace
}  // namespace ws::test
