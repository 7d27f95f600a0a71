// The bonus-word dialog's template: a card with the words as chips in a three-column grid, a line for
// an empty list, and the dictionary button at the foot.
#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/BonusWordPanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Vec2 kCard{920, 1240};
constexpr Vec2 kChip{228, 92};
constexpr float kChipGap = 18;

void BuildChip(GameObject& root) {
    root.TransformAs<RectTransform>()->SetSizeDelta(kChip);
    AddImage(&root, "Textures/skins/theme_2/CommonFilletBtn.png");
    root.AddComponent<Button>();
    root.AddComponent<ButtonTouchEffect>();
    Text* label = AddText(MakeStretch("Word", &root, 10, 10, 0, kChip.y * 0.12f), "", 40, Color::White());
    label->SetRaycastTarget(false);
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
    GameObject* window = MakeStretch("Window", well, 20, 20, 24, 24);
    window->AddComponent<RectMask2D>();
    GameObject* list = MakeRect("List", window, {0.5f, 1}, {0.5f, 1}, {0, 0}, {3 * kChip.x + 2 * kChipGap, 900});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kChip);
    grid->SetSpacing({kChipGap, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    panel->m_Parent = Handle<RectTransform>(RectOf(list));
    panel->m_ItemObj = BuildChip;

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
