/*
 * Builds one scene of four cards, each holding a list that shows many entries through reused
 * cells. The builders follow the same path: card, clipped viewport, list component, a cell
 * template that makes the widgets, then a start hook that gives the list its count once layout is
 * done. The template leaves texts empty; the per-index callback, or RefreshItem in the loop list,
 * fills them, and since cells are reused it must set everything that depends on the index. Handles
 * are checked inside the callbacks because these run after the builder has returned.
 */
#include "demo/ListsGallery.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "themes/ThemeData.h"
#include "widgets/AxisSpinner.h"
#include "widgets/CircularScrollRect.h"
#include "widgets/ColorGradualChange.h"
#include "widgets/ExpandCircularScrollRect.h"
#include "widgets/FrameRateShow.h"
#include "widgets/LoopScrollRect.h"
#include "widgets/PageViewCircularScrollRect.h"
#include "widgets/ScreenAdaptate.h"
#include "widgets/UiKit.h"
#include "widgets/VerticalGradient.h"

namespace ws::demo {
using namespace engine;
namespace {
constexpr float kMargin = 40;
constexpr float kCardHeight = 420, kCardGap = 15;
// 1080 less a 40 margin and a 30 viewport inset on both sides leaves 940; the cell widths below
// rely on this matching Card and Viewport.
constexpr float kViewWidth = 1080 - 2 * kMargin - 2 * 30;  // a card's viewport
constexpr float kListInset = 30, kTileInset = 8;
constexpr Color kInk = Color::FromRgb(0x3D2F73);
constexpr Color kSoftInk = Color::FromRgb(0x8A80AD);
constexpr Color kHeading = Color::FromRgb(0x6A4FC8);
constexpr Color kWell = Color::FromRgb(0xF1ECFF);
const char* const kPalette[] = {"#2EC4A0", "#3D9BFF", "#FF7A59", "#8E6CFF", "#FFB020"};

// Heading and note share one row, from 30 to 90 below the card's top, one aligned left and the
// other right; the viewports start at 108, clear of both.
GameObject* Card(const std::string& name, GameObject* canvas, float top, float height,
                 const std::string& title, const std::string& note) {
    GameObject* card = MakeRow(name, canvas, top, height, kMargin);
    AddImage(card, "Textures/ui/panel_bg.png");
    AddText(MakeRow("Heading", card, 30, 60, 50), title, 44, kHeading, TextAnchor::MiddleLeft);
    AddText(MakeRow("Note", card, 30, 60, 50), note, 30, kSoftInk, TextAnchor::MiddleRight);
    return card;
}

// A clipped viewport with a scroll view and an empty content, inside a card.
GameObject* Viewport(GameObject* card, float top, float bottom, bool horizontal) {
    GameObject* viewport = MakeStretch("Viewport", card, 30, 30, top, bottom);
    AddImage(viewport, "", kWell);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create<RectTransform>("Content", viewport);
    // The content spans the view's width and hangs from its top edge with no height yet, so height
    // given later extends downwards.
    RectOf(content)->SetAnchors({0, 1}, {1, 1});
    RectOf(content)->SetPivot({0.5f, 1});
    RectOf(content)->SetSizeDelta({0, 0});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    scroll->SetContent(RectOf(content));
    scroll->SetViewport(RectOf(viewport));
    return viewport;
}

// Runs its function once the screen has been laid out: the lists read their views' sizes.
class StartHook : public Component {
public:
    std::function<void()> fn;

protected:
    void Start() override { StartCoroutine(Run()); }

private:
    Routine Run() {
        // Start alone is too early for the view sizes; waiting for the next frame also means that
        // fn, assigned after AddComponent, is in place.
        co_await NextFrame();
        if (fn) fn();
    }
};

void OnStart(GameObject* go, std::function<void()> fn) {
    go->AddComponent<StartHook>()->fn = std::move(fn);
}

// The page view's dots: one per page, the current one wide and bright.
class PageDots : public Component {
public:
    Handle<PageViewCircularScrollRect> pages;
    std::vector<Handle<Image>> dots;

protected:
    void Update() override {
        // The page is polled each frame, so no listener has to be added or removed; without a page
        // view the first dot is lit.
        const int now = pages ? pages->NowIndex() : 0;
        for (size_t i = 0; i < dots.size(); ++i) {
            Image* dot = dots[i].Get();
            if (!dot) continue;
            const bool current = int(i) == now;
            dot->SetColor(current ? kHeading : Color{0.54f, 0.5f, 0.68f, 0.35f});
            RectOf(dot->GetGameObject())->SetSizeDelta({current ? 40.f : 18.f, 18});
        }
    }
};

// A row of the loop list: a numbered word with a coloured badge.
class WordRow : public LoopScrollRectItem {
public:
    Handle<Text> label;
    Handle<Image> badge;
    Handle<Text> badgeText;
    // Everything shown comes from idx alone, so a reused row keeps nothing of its former entry.
    // Index 8 gives "9   LANTERN" (8 % 7 = 1), the fourth colour (8 % 5 = 3) and "+40".
    void RefreshItem(int idx) override {
        static const char* const kWords[] = {"MEADOW", "LANTERN", "ORBIT", "HARBOR",
                                             "CANYON", "PEBBLE",  "ZEPHYR"};
        if (label) label->SetText(std::to_string(idx + 1) + "   " + kWords[idx % 7]);
        if (badge) badge->SetColor(Hex(kPalette[idx % 5]));
        if (badgeText) badgeText->SetText("+" + std::to_string(10 * (1 + idx % 5)));
    }
};

void BuildLoopList(GameObject* canvas, float top) {
    GameObject* card =
        Card("LoopList", canvas, top, kCardHeight, "Loop list", "500 rows, a handful of objects");
    GameObject* viewport = Viewport(card, 108, 30, false);
    auto* loop = viewport->AddComponent<LoopScrollRect>();
    loop->ScrollRect = Handle<ScrollRect>(viewport->GetComponent<ScrollRect>());
    loop->Spacing = 12;
    loop->Top = 12;
    loop->Bottom = 12;
    // Makes one blank row; its widgets are stored in WordRow's handles so that RefreshItem need
    // not search for them by name.
    loop->ItemCell = [](GameObject& go) {
        RectOf(&go)->SetSizeDelta({880, 88});
        auto* row = go.AddComponent<WordRow>();
        AddImage(&go, "Textures/ui/panel_bg.png")->SetPixelsPerUnitMultiplier(0.45f);
        row->label = Handle<Text>(
            AddText(MakeStretch("Label", &go, 36, 160, 0, 4), "", 38, kInk, TextAnchor::MiddleLeft));
        GameObject* pill = MakeRect("Badge", &go, {1, 0.5f}, {-80, 0}, {120, 56});
        row->badge = Handle<Image>(AddImage(pill, "Textures/ui/word_tip.png"));
        row->badgeText =
            Handle<Text>(AddText(MakeStretch("Count", pill, 0, 0, 0, 5), "", 30, Color::White()));
    };
    Handle<LoopScrollRect> h(loop);
    // The row count is given only after layout, and the handle is checked in case the list has
    // gone by then.
    OnStart(viewport, [h] {
        if (h) h->RefreshScrollView(0, 500);
    });
}

// Words that open their meaning below them; the first one stays shut.
void BuildExpandList(GameObject* canvas, float top) {
    GameObject* card = Card("ExpandList", canvas, top, kCardHeight, "Opening list", "tap a word");
    GameObject* viewport = Viewport(card, 108, 30, false);
    auto* list = viewport->AddComponent<ExpandCircularScrollRect>();
    list->m_Spacing = 10;
    // This height and the spacing below repeat the geometry of Tips: 90 high and hung 8 under the
    // cell. Change them together, or the room opened would not fit the bubble.
    list->m_ExpandTipsHeight = 90;
    list->m_TipsSpacing = 8;
    // Cells span the view (the list places them from its left edge); the white pill is inset.
    list->m_CellGameObject = [](GameObject& go) {
        RectOf(&go)->SetSizeDelta({kViewWidth, 76});
        // The fully transparent image gives the button a surface as wide as the cell, while the
        // visible pill is 940 - 2 * 30 = 880 wide.
        AddImage(&go, "", Color{1, 1, 1, 0});
        go.AddComponent<Button>();
        AddImage(MakeStretch("Back", &go, kListInset, kListInset), "Textures/ui/panel_bg.png")
            ->SetPixelsPerUnitMultiplier(0.45f);
        AddText(MakeStretch("Word", &go, kListInset + 36, kListInset + 36, 0, 4), "", 36, kInk,
                TextAnchor::MiddleLeft);
        // Fixed by its own top edge to the cell's bottom edge, so it hangs outside the cell in the
        // space that opens.
        GameObject* tips = MakeRect("Tips", &go, {0.5f, 0}, {0.5f, 1}, {0, -8}, {840, 90});
        AddImage(tips, "Textures/ui/word_tip.png", Hex("#8E6CFF"))->SetRaycastTarget(false);
        AddText(MakeStretch("Meaning", tips, 24, 24, 0, 6), "", 30, Color::White());
    };
    Handle<ExpandCircularScrollRect> h(list);
    OnStart(viewport, [h] {
        if (!h) return;
        // Fills a cell for the index it is bound to; the five words repeat, so index 7 shows
        // LANTERN again.
        h->Init([h](GameObject* cell, int index, bool, bool isOpen, bool) {
            static const char* const kWords[][2] = {{"LIST", "a row of words, one after another"},
                                                    {"MEADOW", "a field of grass and wild flowers"},
                                                    {"LANTERN", "a lamp in a case, carried by hand"},
                                                    {"ORBIT", "the path of a moon around a planet"},
                                                    {"HARBOR", "sheltered water where ships tie up"}};
            const auto& word = kWords[index % 5];
            if (GameObject* w = cell->Find("Word")) w->GetComponent<Text>()->SetText(word[0]);
            if (GameObject* tips = cell->Find("Tips")) {
                // Set for shut cells too, since a reused cell may arrive with its tips still
                // showing.
                tips->SetActive(isOpen);
                if (GameObject* m = tips->Find("Meaning")) m->GetComponent<Text>()->SetText(word[1]);
            }
            auto* button = cell->GetComponent<Button>();
            // The listener holds the index and open state of this binding. Without the removal a
            // reused cell would also fire for its earlier rows.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([h, index, isOpen] {
                // Asks for the opposite of the state at binding: a shut word opens and an open one
                // shuts.
                if (h) h->OnClickCell(index, !isOpen);
            });
        });
        h->ShowList(40, 1, true, 0);
    });
}

void BuildGrid(GameObject* canvas, float top) {
    GameObject* card =
        Card("Grid", canvas, top, kCardHeight, "Recycling grid", "1 000 cells, live ones only");
    GameObject* viewport = Viewport(card, 108, 30, false);
    auto* grid = viewport->AddComponent<CircularScrollRect>();
    // Five cells fill the view's width (the grid starts at its left edge); each tile is inset by
    // half the gap, so the gaps between tiles and at the edges are alike.
    grid->m_Row = 5;
    grid->m_Spacing = 0;
    grid->Top = kTileInset;
    grid->Bottom = kTileInset;
    grid->m_CellGameObject = [](GameObject& go) {
        // 940 / 5 makes a cell 188 wide; with 8 inset on each side the tile is 172 by 160, and
        // neighbouring tiles stand 16 apart.
        RectOf(&go)->SetSizeDelta({kViewWidth / 5, 176});
        GameObject* tile = MakeStretch("Tile", &go, kTileInset, kTileInset, kTileInset, kTileInset);
        AddImage(tile, "Textures/ui/grid_cell.png");
        AddText(MakeStretch("Letter", tile, 0, 0, 0, 8), "", 64, kInk);
    };
    Handle<CircularScrollRect> h(grid);
    OnStart(viewport, [h] {
        if (!h) return;
        h->Init([](GameObject* cell, int index) {
            // The cell has neither image nor text of its own, so these searches reach the tile and
            // its letter. Index 27 gives the third colour and the letter B.
            if (auto* image = cell->GetComponentInChildren<Image>())
                image->SetColor(Hex(kPalette[index % 5]));
            if (auto* text = cell->GetComponentInChildren<Text>())
                text->SetText(std::string(1, char('A' + index % 26)));
            if (auto* text = cell->GetComponentInChildren<Text>()) text->SetColor(Color::White());
        });
        h->ShowList(1000, 0);
    });
}

void BuildPages(GameObject* canvas, float top) {
    GameObject* card = Card("Pages", canvas, top, kCardHeight, "Pages", "swipe: the themes");
    GameObject* viewport = Viewport(card, 108, 30, true);
    auto* pages = viewport->AddComponent<PageViewCircularScrollRect>();
    pages->m_Direction = e_Direction::Horizontal;
    pages->m_Spacing = 0;
    const std::vector<ThemeData> themes = ThemeData::LoadPackaged();
    pages->m_CellGameObject = [](GameObject& go) {
        // A page fills the view exactly: 940 wide and 420 - 108 - 30 = 282 high, so with zero
        // spacing no part of a neighbour shows at rest.
        RectOf(&go)->SetSizeDelta({940, 282});
        GameObject* picture = MakeRect("Preview", &go, {0.5f, 0.5f}, {-200, 0}, {144, 256});
        AddImage(picture, "")->SetRaycastTarget(false);
        AddText(MakeRect("Name", &go, {0.5f, 0.5f}, {170, 40}, {460, 80}), "", 60, kHeading);
        AddText(MakeRect("Level", &go, {0.5f, 0.5f}, {170, -40}, {460, 60}), "", 36, kSoftInk);
    };
    Handle<PageViewCircularScrollRect> h(pages);
    // The dots sit under the page's caption, over the view (not in its scrolling content).
    auto* dots = card->AddComponent<PageDots>();
    dots->pages = h;
    // Centres the row of dots on x = 170, where the captions stand. Five themes would give a start
    // of 170 - 30 * 4 / 2 = 110 and dots at 110, 140, 170, 200 and 230.
    const float dotPitch = 30, dotsX = 170 - dotPitch * (float(themes.size()) - 1) / 2;
    // One dot per theme, in the same order as the pages, because PageDots compares a dot's
    // position in the vector with the page index.
    for (size_t i = 0; i < themes.size(); ++i) {
        GameObject* dot =
            MakeRect("Dot" + std::to_string(i), card, {0.5f, 0}, {dotsX + dotPitch * float(i), 66}, {18, 18});
        Image* image = AddImage(dot, "Textures/ui/panel_bg.png");
        image->SetPixelsPerUnitMultiplier(8);
        image->SetRaycastTarget(false);
        dots->dots.emplace_back(image);
    }
    // The theme list is local to this function, so both lambdas carry their own copy; cells are
    // still filled from it after the function returns.
    OnStart(viewport, [h, themes] {
        if (!h) return;
        h->Init([themes](GameObject* cell, int index) {
            if (index < 0 || index >= int(themes.size())) return;
            const ThemeData& t = themes[index];
            if (GameObject* p = cell->Find("Preview"))
                p->GetComponent<Image>()->SetSprite(
                    LoadSprite("Textures/bg/preview/" + t.PreviewPath + ".png"));
            std::string name = t.ThemeId;
            // Raises the first letter by its ASCII offset, which expects a to z: f becomes F. The
            // check keeps an empty id from being indexed.
            if (!name.empty()) name[0] = char(name[0] - 'a' + 'A');
            if (GameObject* n = cell->Find("Name")) n->GetComponent<Text>()->SetText(name);
            if (GameObject* l = cell->Find("Level"))
                l->GetComponent<Text>()->SetText(t.CompleteLevel == 0
                                                     ? "from the start"
                                                     : "from level " + std::to_string(t.CompleteLevel));
        });
        h->ShowList(int(themes.size()), 0);
    });
}

void BuildLists(Scene&) {
    GameObject* canvas = MakeCanvas("ListsCanvas");
    if (!canvas) return;
    GameObject* bg = MakeStretch("Background", canvas);
    AddImage(bg, "")->SetRaycastTarget(false);
    auto* sky = bg->AddComponent<VerticalGradient>();
    sky->top = Hex("#7466EE");
    sky->bottom = Hex("#D3A8EC");
    canvas->AddComponent<ScreenAdaptate>();
    GameObject* title = MakeRow("Title", canvas, 40, 90, kMargin);
    Text* titleText = AddText(title, "Recycling lists", 64, Color::White());
    // A white-to-gold title between two spinning coins, and the frame rate under it.
    auto* gradient = titleText->GetGameObject()->AddComponent<ColorGradualChange>();
    gradient->isMid = false;
    gradient->color = Hex("#FFE08A");
    for (float x : {-330.f, 330.f}) {
        GameObject* coin = MakeRect("Coin", title, {0.5f, 0.5f}, {x, 0}, {72, 72});
        AddImage(coin, "Textures/icons/coin.png")->SetRaycastTarget(false);
        auto* spin = coin->AddComponent<AxisSpinner>();
        spin->speed = 120;
        spin->ForwardY = true;
    }
    GameObject* fpsGo = MakeRect("FrameRate", canvas, {1, 1}, {-150, -24}, {260, 36});
    auto* fps = fpsGo->AddComponent<FrameRateShow>();
    fps->text = Handle<Text>(AddText(fpsGo, "frame rate: -", 26, Color{1, 1, 1, 0.8f}));
    // Cards are 420 high with 15 between them, so they start at 145, 580, 1015 and 1450, and the
    // last ends at 1870, inside the 1920 reference.
    float top = 145;
    for (void (*build)(GameObject*, float) : {BuildLoopList, BuildExpandList, BuildGrid, BuildPages}) {
        build(canvas, top);
        top += kCardHeight + kCardGap;
    }
}
}  // namespace

void RegisterListsGallery(SceneManager& scenes) {
    scenes.RegisterScene(kListsScene, BuildLists);
}

}  // namespace ws::demo
