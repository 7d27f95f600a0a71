// The themes dialog's template: the shared frame, a short hint, and a recycling grid of three
// columns; and the entry's template: a card with the preview on a soft mat, the theme's name and a
// mark, or a lock cover with the level that opens it.
#include "dialogs/DialogFrame.h"
#include "dialogs/PanelShowType.h"
#include "dialogs/UIManager.h"
#include "dialogs/UIPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "themes/ThemeItem.h"
#include "themes/ThemePanel.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/CircularScrollRect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {
// The preview keeps the backgrounds' 576 x 1024 shape, on a soft mat a little larger.
constexpr float kMatWidth = 246, kMatHeight = 430;
constexpr float kPreviewWidth = 222, kPreviewHeight = 395;
constexpr float kGridTop = 100;  // below the hint

// A coloured pill with a white caption at the bottom of the entry.
GameObject* Pill(const std::string& name, GameObject* parent, const char* skin, const std::string& caption) {
    GameObject* pill = MakeRect(name, parent, {0.5f, 0}, {0, 50}, {200, 62});
    AddImage(pill, skin)->SetRaycastTarget(false);
    AddText(MakeStretch("Caption", pill, 0, 0, 0, 6), caption, 30, Color::White())->SetRaycastTarget(false);
    return pill;
}

void BuildThemeItem(GameObject& root) {
    auto* item = root.AddComponent<ThemeItem>();
    auto* rect = root.TransformAs<RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetSizeDelta({ThemeItem::kWidth, ThemeItem::kHeight});
    Image* card = AddImage(&root, "Textures/ui/panel_bg.png", DialogInk::Well);
    card->SetPixelsPerUnitMultiplier(1.4f);
    item->m_Button = Handle<Button>(root.AddComponent<Button>());

    GameObject* frame =
        MakeRect("PreviewFrame", &root, {0.5f, 1}, {0, -12 - kMatHeight / 2}, {kMatWidth, kMatHeight});
    Image* mat = AddImage(frame, "Textures/ui/panel_bg.png", Color::FromRgb(0xE2D9FA));
    mat->SetPixelsPerUnitMultiplier(1.6f);
    mat->SetRaycastTarget(false);
    // The lock cover: the level that opens the theme, under a faded palette.
    GameObject* locked = MakeStretch("Locked", frame);
    GameObject* lockIcon = MakeRect("Icon", locked, {0.5f, 0.5f}, {0, 80}, {120, 120});
    AddImage(lockIcon, "Textures/icons/themes.png", Color{0.55f, 0.5f, 0.75f, 0.45f})
        ->SetRaycastTarget(false);
    item->Locked = Handle<GameObject>(locked);
    // Where an available card has its mark, a locked one says so (placed from the card's bottom).
    GameObject* tag =
        MakeRect("LockedTag", locked, {0.5f, 0}, {0, 50 - (ThemeItem::kHeight - 12 - kMatHeight)}, {200, 62});
    Image* tagImage = AddImage(tag, "Textures/ui/progress_track.png");
    tagImage->SetPixelsPerUnitMultiplier(0.77f);
    tagImage->SetRaycastTarget(false);
    AddText(MakeStretch("Caption", tag, 0, 0, 0, 4), "LOCKED", 28, DialogInk::Soft)->SetRaycastTarget(false);
    item->LevelText = Handle<Text>(
        AddText(MakeRect("LevelText", locked, {0.5f, 0.5f}, {0, -60}, {230, 120}), "", 36, DialogInk::Soft));

    Image* preview =
        AddImage(MakeRect("BgImage", frame, {0.5f, 0.5f}, {0, 6}, {kPreviewWidth, kPreviewHeight}), "");
    preview->SetRaycastTarget(false);
    item->BgImage = Handle<Image>(preview);

    item->NameText = Handle<Text>(
        AddText(MakeRect("Name", &root, {0.5f, 0}, {0, 110}, {250, 46}), "", 34, DialogInk::Heading));
    GameObject* selected = Pill("Selected", &root, "Textures/ui/button.png", "IN USE");
    item->Selected = Handle<GameObject>(selected);
    GameObject* unlock = Pill("UnLock", &root, "Textures/skins/theme_2/CommonFilletBtn.png", "CHOOSE");
    item->UnLock = Handle<GameObject>(unlock);
}

void BuildThemePanel(GameObject& root) {
    auto* panel = root.AddComponent<ThemePanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;
    DialogFrame frame = MakeDialogFrame(root, "Themes", {ThemePanel::kWidth, ThemePanel::kHeight});
    panel->CloseButton = Handle<ButtonTouchEffect>(frame.close);

    AddText(MakeRow("Hint", frame.body, 20, 60), "Pick the scenery for your puzzles", 38, DialogInk::Soft);
    // The grid is exactly as wide as its three columns, centred in the card.
    const float gridWidth =
        ThemePanel::kColumns * ThemeItem::kWidth + (ThemePanel::kColumns - 1) * ThemePanel::kCardGap;
    GameObject* viewport = MakeRect("Viewport", frame.body, {0.5f, 1}, {0.5f, 1}, {0, -kGridTop},
                                    {gridWidth, ThemePanel::kGridHeight});
    viewport->AddComponent<RectMask2D>();
    AddImage(viewport, "", Color{1, 1, 1, 0});
    GameObject* content = GameObject::Create<RectTransform>("Items", viewport);
    auto* contentRect = content->TransformAs<RectTransform>();
    contentRect->SetSizeDelta({gridWidth, ThemePanel::kGridHeight});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(RectOf(viewport));
    scroll->SetHorizontal(false);
    auto* grid = viewport->AddComponent<CircularScrollRect>();
    grid->m_Row = ThemePanel::kColumns;
    grid->m_Spacing = ThemePanel::kCardGap;
    grid->Top = 16;
    grid->Bottom = 24;
    grid->m_CellGameObject = BuildThemeItem;
    panel->ItemsTransform = Handle<RectTransform>(contentRect);
    panel->ItemsList = Handle<CircularScrollRect>(grid);
}
}  // namespace

void ThemeItem::Register() {
    Templates::Register<RectTransform>(TemplatePath, BuildThemeItem);
}

void ThemePanel::Register() {
    ThemeItem::Register();
    UIManager::RegisterUI(UIPath::ThemePanel, BuildThemePanel);
}

}  // namespace ws
