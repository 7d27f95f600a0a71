// The themes dialog's template: the shared frame, a short hint, and a vertical scroll view whose
// content holds the entries; and the entry's template: a white card with the preview, the theme's
// name and a mark, or a lock cover with the level that opens it.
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
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;
namespace {
constexpr float kPreviewWidth = 246, kPreviewHeight = 437;

// A coloured pill with a white caption at the bottom of the entry.
GameObject* Pill(const std::string& name, GameObject* parent, const char* skin, const std::string& caption) {
    GameObject* pill = MakeRect(name, parent, {0.5f, 0}, {0, 44}, {210, 64});
    AddImage(pill, skin)->SetRaycastTarget(false);
    AddText(MakeStretch("Caption", pill, 0, 0, 0, 6), caption, 32, Color::White())->SetRaycastTarget(false);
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

    GameObject* frame = MakeRect("PreviewFrame", &root, {0.5f, 1}, {0, -14 - kPreviewHeight / 2},
                                 {kPreviewWidth, kPreviewHeight});
    // The lock cover: a soft well with the level that opens the theme.
    GameObject* locked = MakeStretch("Locked", frame);
    AddImage(locked, "Textures/ui/panel_bg.png", Color::FromRgb(0xE2D9FA))->SetPixelsPerUnitMultiplier(1.6f);
    GameObject* lockIcon = MakeRect("Icon", locked, {0.5f, 0.5f}, {0, 90}, {120, 120});
    AddImage(lockIcon, "Textures/icons/themes.png", Color{0.55f, 0.5f, 0.75f, 0.45f})
        ->SetRaycastTarget(false);
    item->Locked = Handle<GameObject>(locked);
    item->LevelText = Handle<Text>(
        AddText(MakeRect("LevelText", locked, {0.5f, 0.5f}, {0, -60}, {230, 120}), "", 36, DialogInk::Soft));

    Image* preview = AddImage(MakeStretch("BgImage", frame), "");
    preview->SetRaycastTarget(false);
    item->BgImage = Handle<Image>(preview);

    item->NameText = Handle<Text>(
        AddText(MakeRect("Name", &root, {0.5f, 0}, {0, 82}, {250, 48}), "", 34, DialogInk::Heading));
    GameObject* selected = Pill("Selected", &root, "Textures/ui/button.png", "IN USE");
    item->Selected = Handle<GameObject>(selected);
    GameObject* unlock = Pill("UnLock", &root, "Textures/skins/theme_2/CommonFilletBtn.png", "CHOOSE");
    item->UnLock = Handle<GameObject>(unlock);
    // Names sit above the pills, so the name moves up over them.
    RectOf(item->NameText->GetGameObject())->SetAnchoredPosition({0, 90});
    RectOf(selected)->SetAnchoredPosition({0, 38});
    RectOf(unlock)->SetAnchoredPosition({0, 38});
}

void BuildThemePanel(GameObject& root) {
    auto* panel = root.AddComponent<ThemePanel>();
    panel->ShowType = PanelShowType::Largen;
    panel->EscapeType = WindowEscapeType::Close;
    DialogFrame frame = MakeDialogFrame(root, "Themes", {ThemePanel::kWidth, ThemePanel::kHeight});
    panel->CloseButton = Handle<ButtonTouchEffect>(frame.close);

    AddText(MakeRow("Hint", frame.body, 20, 60), "Pick the scenery for your puzzles", 38, DialogInk::Soft);
    GameObject* viewport = MakeStretch("Viewport", frame.body, 0, 0, 100, 10);
    viewport->AddComponent<RectMask2D>();
    AddImage(viewport, "", Color{1, 1, 1, 0});
    GameObject* content = GameObject::Create<RectTransform>("Items", viewport);
    auto* contentRect = content->TransformAs<RectTransform>();
    contentRect->SetAnchors({0, 1}, {1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    contentRect->SetSizeDelta({0, 1200});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->SetContent(contentRect);
    scroll->SetViewport(RectOf(viewport));
    scroll->SetHorizontal(false);
    panel->ItemsTransform = Handle<RectTransform>(contentRect);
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
