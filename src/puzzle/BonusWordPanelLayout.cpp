// The bonus-word dialog's template: a card with the words as chips, three to a row, in a scrolling
// list with a slim position track, a line for an empty list, and the dictionary button at the foot.
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "puzzle/BonusWordPanel.h"
#include "puzzle/BonusWordRow.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/LoopScrollRect.h"
#include "widgets/UiKit.h"
#include "widgets/VerticalGradient.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard{920, 1240};
// Chips and the gap between rows add up to a finger-high tap each (kMinTouch): the chip's touch
// area reaches half the gap above and below it.
constexpr Vec2 kChip{216, 112};
constexpr float kChipGap = 16, kRowGap = kMinTouch - kChip.y;

// One row of the list: three chips, each a word on a fillet button.
void BuildRow(GameObject& root, Handle<BonusWordPanel> panel) {
    root.TransformAs<RectTransform>()->SetSizeDelta(
        {BonusWordRow::kColumns * kChip.x + (BonusWordRow::kColumns - 1) * kChipGap, kChip.y});
    auto* row = root.AddComponent<BonusWordRow>();
    Handle<BonusWordRow> self(row);
    for (int c = 0; c < BonusWordRow::kColumns; ++c) {
        GameObject* chip = MakeRect("Word" + std::to_string(c), &root, {0, 0.5f},
                                    {kChip.x * 0.5f + c * (kChip.x + kChipGap), 0}, kChip);
        AddImage(chip, "Textures/skins/theme_2/CommonFilletBtn.png");
        chip->AddComponent<Button>();
        EnsureTouchSize(chip, {kChip.x, kMinTouch});
        auto* touch = chip->AddComponent<ButtonTouchEffect>();
        Text* label = AddText(MakeStretch("Label", chip, 14, 14, 0, kChip.y * 0.12f), "",
                              BonusWordRow::kFontSize, Color::White());
        label->SetRaycastTarget(false);
        touch->AddListener([self, c] {
            if (self) self->TapChip(c);
        });
        row->m_Chips[size_t(c)] = Handle<GameObject>(chip);
        row->m_Labels[size_t(c)] = Handle<Text>(label);
    }
    row->m_WordAt = [panel](int index) {
        if (!panel || index < 0 || size_t(index) >= panel->ExtraList().size()) return std::string();
        return panel->ExtraList()[size_t(index)];
    };
    row->m_OnTap = [panel](int index) {
        if (panel) panel->OnClickWord(index);
    };
}

void BuildBonusWordPanel(GameObject& root) {
    auto* panel = root.AddComponent<BonusWordPanel>();
    panel->ShowType = PanelShowType::Largen;
    DialogFrame frame = MakeDialogFrame(root, "Bonus Words", kCard);
    panel->m_CloseBtn = Handle<ButtonTouchEffect>(frame.close);

    GameObject* intro = MakeRow("Intro", frame.body, 20, 90);
    AddText(intro, "Every bonus word adds 10 coins to the piggy bank", 31, DialogInk::Soft)
        ->SetRaycastTarget(false);

    GameObject* well = MakeStretch("Well", frame.body, 30, 30, 130, 190);
    AddImage(well, "Textures/ui/panel_bg.png", DialogInk::Well)->SetRaycastTarget(false);
    // The list: a clipped view that scrolls its rows, recycled as they leave it.
    GameObject* window = MakeStretch("Window", well, 16, 32, 24, 16);
    window->AddComponent<RectMask2D>();
    AddImage(window, "", Color{1, 1, 1, 0});  // catches drags between the chips
    GameObject* content = GameObject::Create<RectTransform>("Content", window);
    RectOf(content)->SetAnchors({0, 1}, {1, 1});
    RectOf(content)->SetPivot({0.5f, 1});
    RectOf(content)->SetSizeDelta({0, 0});
    auto* scroll = window->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetContent(RectOf(content));
    scroll->SetViewport(RectOf(window));
    auto* list = window->AddComponent<LoopScrollRect>();
    list->ScrollRect = Handle<ScrollRect>(scroll);
    list->Spacing = kRowGap;
    list->Top = 0;  // the first row rests at the view's top edge, which the window's inset keeps clear
    list->Bottom = 12;
    Handle<BonusWordPanel> self(panel);
    list->ItemCell = [self](GameObject& row) { BuildRow(row, self); };
    panel->m_ItemObj = list->ItemCell;
    panel->m_Parent = Handle<RectTransform>(RectOf(content));
    panel->m_List = Handle<LoopScrollRect>(list);

    // The rows fade out at the view's edges while more of the list lies beyond them.
    auto edgeFade = [well](const char* name, bool top) {
        GameObject* fade = MakeRect(name, well, {0.5f, top ? 1.f : 0.f}, {0.5f, top ? 1.f : 0.f},
                                    {-8, top ? -24.f : 16.f}, {0, 60});
        RectOf(fade)->SetAnchors({0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
        RectOf(fade)->SetSizeDelta({-48, 60});
        AddImage(fade, "")->SetRaycastTarget(false);
        auto* gradient = fade->AddComponent<VerticalGradient>();
        gradient->top = top ? DialogInk::Well : DialogInk::Well.WithAlpha(0);
        gradient->bottom = top ? DialogInk::Well.WithAlpha(0) : DialogInk::Well;
        fade->SetActive(false);
        return Handle<GameObject>(fade);
    };
    panel->m_ListFadeTop = edgeFade("FadeTop", true);
    panel->m_ListFade = edgeFade("Fade", false);

    // A slim track on the well's right edge shows where in a long list the view is.
    GameObject* track = MakeStretch("ScrollTrack", well, 0, 0, 36, 36);
    RectOf(track)->SetAnchors({1, 0}, {1, 1});
    RectOf(track)->SetPivot({1, 0.5f});
    RectOf(track)->SetSizeDelta({10, -48});
    RectOf(track)->SetAnchoredPosition({-12, 0});
    AddImage(track, "Textures/ui/word_tip.png", Color{0.42f, 0.31f, 0.78f, 0.16f})->SetRaycastTarget(false);
    GameObject* thumb = MakeRect("Thumb", track, {0.5f, 1}, {0.5f, 1}, {0, 0}, {10, 120});
    AddImage(thumb, "Textures/ui/word_tip.png", Color{0.42f, 0.31f, 0.78f, 0.7f})->SetRaycastTarget(false);
    panel->m_ScrollThumb = Handle<RectTransform>(RectOf(thumb));
    track->SetActive(false);

    Text* empty = AddText(MakeStretch("Empty", well, 60, 60, 0, 0),
                          "No bonus words yet.\nFind words that are not on the list!", 40, DialogInk::Soft);
    empty->SetRaycastTarget(false);
    panel->m_EmptyText = Handle<Text>(empty);

    GameObject* dict = MakeButton("DictionaryBtn", frame.body, DialogSkin::Action, "Dictionary", 46,
                                  {0.5f, 0}, {0, 95}, {480, 130});
    panel->m_DictionaryBtn = Handle<ButtonTouchEffect>(dict->GetComponent<ButtonTouchEffect>());
}
}  // namespace

void BonusWordPanel::Register() {
    UIManager::RegisterUI(UIPath::ExtraWordPanel, BuildBonusWordPanel);
}

}  // namespace ws
