// The dictionary dialog's template: a tall card with the page strip in a clipped window and the
// arrows either side of the page counter below it.
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/DicPage.h"
#include "puzzle/DictionaryPanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
// Reference size of the card; a page is 100 narrower, which leaves 50 on each side when the page
// window is centred in it.
constexpr Vec2 kCard{940, 1500};
constexpr float kPageWidth = 840, kPageHeight = 1080, kPageGap = 60;
constexpr float kTextInset = 40;

// Builds one page under the strip and returns its DicPage with the text, viewport and spinner
// handles filled in. The zero position is only a start value: the strip's grid places the pages.
DicPage* BuildPage(GameObject* strip, int i) {
    GameObject* page =
        MakeRect("DicPage" + std::to_string(i), strip, {0, 1}, {0, 0}, {kPageWidth, kPageHeight});
    AddImage(page, "Textures/ui/panel_bg.png", DialogInk::Well);
    auto* dic = page->AddComponent<DicPage>();

    // The 60 taken off the content width below is the two 30 side insets here, so change them
    // together. The text gets 840 - 60 - 80 = 700.
    GameObject* viewport = MakeStretch("Viewport", page, 30, 30, 34, 52);
    viewport->AddComponent<RectMask2D>();
    // Fixed width, so the text wraps (and measures) before the first layout pass.
    GameObject* content =
        MakeRect("Content", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kPageWidth - 60 - 2 * kTextInset, 200});
    Text* text =
        AddText(content, "", 46, DialogInk::Text, TextAnchor::UpperLeft, "Fonts/Quicksand-Medium.ttf");
    text->SetLineSpacing(1.12f);
    // Without this the text would take the touches meant for the page behind it.
    text->SetRaycastTarget(false);

    GameObject* loading = MakeRect("Loading", viewport, {0.5f, 0.5f}, {0, 40}, {150, 150});
    AddImage(loading, "Textures/icons/shuffle.png", DialogInk::Heading)->SetPreserveAspect(true);

    dic->SetViewport(RectOf(viewport));
    dic->SetContent(RectOf(content));
    // A page scrolls up and down only; sideways movement belongs to the strip that holds the
    // pages.
    dic->SetHorizontal(false);
    dic->SetVertical(true);
    dic->m_Message = Handle<Text>(text);
    dic->m_Loading = Handle<GameObject>(loading);
    return dic;
}

// The button's own label stays empty and the glyph goes in a child, so it can have its own font
// and sit slightly raised. x is the offset from the bar's middle.
ButtonTouchEffect* Arrow(const std::string& name, GameObject* parent, const char* glyph, float x) {
    GameObject* go = MakeButton(name, parent, "Textures/skins/theme_2/CommonCircleBtn.png", "", 0,
                                {0.5f, 0.5f}, {x, 0}, {150, 156});
    GameObject* label = MakeStretch("Glyph", go, 0, 0, 0, 14);
    AddText(label, glyph, 72, Color::White(), TextAnchor::MiddleCenter, "Fonts/Lato-Black.ttf")
        ->SetRaycastTarget(false);
    return go->GetComponent<ButtonTouchEffect>();
}

void BuildDictionaryPanel(GameObject& root) {
    auto* panel = root.AddComponent<DictionaryPanel>();
    panel->ShowType = PanelShowType::Largen;
    DialogFrame frame = MakeDialogFrame(root, "Dictionary", kCard);
    panel->m_CloseBtn = Handle<ButtonTouchEffect>(frame.close);

    // Exactly one page wide, so the mask hides the neighbouring pages.
    GameObject* window =
        MakeRect("Pages", frame.body, {0.5f, 1}, {0.5f, 1}, {0, -24}, {kPageWidth, kPageHeight});
    window->AddComponent<RectMask2D>();
    // Anchor and pivot are both at the left edge, so x = 0 shows the first page and each further
    // page needs another -900 (840 + 60). The width counts a gap after the last page too.
    GameObject* strip = MakeRect("PageParent", window, {0, 0.5f}, {0, 0.5f}, {0, 0},
                                 {DictionaryPanel::kPageCount * (kPageWidth + kPageGap), kPageHeight});
    auto* grid = strip->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({kPageWidth, kPageHeight});
    grid->SetSpacing({kPageGap, 0});
    // A single row keeps the pages side by side whatever their number.
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    grid->SetConstraintCount(1);
    panel->m_PageParent = Handle<RectTransform>(RectOf(strip));
    panel->m_LayoutGroup = Handle<GridLayoutGroup>(grid);
    // List order is strip order, so index i is the i-th page from the left.
    for (int i = 0; i < DictionaryPanel::kPageCount; ++i)
        panel->m_DicPageList.emplace_back(BuildPage(strip, i));

    GameObject* bar = MakeRect("Paging", frame.body, {0.5f, 0}, {0.5f, 0}, {0, 30}, {kPageWidth, 160});
    GameObject* counter = MakeRect("PageNum", bar, {0.5f, 0.5f}, {0, 0}, {300, 100});
    AddImage(counter, "Textures/skins/theme_4/CommonFilletBtn.png");
    GameObject* counterLabel = MakeStretch("Text", counter, 10, 10, 0, 8);
    panel->m_PageNumText = Handle<Text>(AddText(counterLabel, "1 / 1", 46, Color::White()));
    panel->m_LeftBtn = Handle<ButtonTouchEffect>(Arrow("LeftBtn", bar, "<", -300));
    panel->m_RightBtn = Handle<ButtonTouchEffect>(Arrow("RightBtn", bar, ">", 300));
}
}  // namespace

// Only hands the builder over; nothing is built here.
void DictionaryPanel::Register() {
    UIManager::RegisterUI(UIPath::DictionaryPanel, BuildDictionaryPanel);
}

}  // namespace ws
