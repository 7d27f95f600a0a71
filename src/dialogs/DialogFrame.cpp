/*
 * Assembles a dialog's common parts under a given root: backdrop, card, body and, on request,
 * ribbon and close button. The body is inset from the card, and the ribbon and close button are
 * the card's children, so they move with it. If the root has a UIBase, the card becomes its
 * animated content and the close button is linked to UIManager.
 */
#include "dialogs/DialogFrame.h"

#include <algorithm>

#include "dialogs/UIBase.h"
#include "dialogs/UIManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
constexpr Color kBackdrop{0.10f, 0.06f, 0.24f, 0.62f};
constexpr Color kTitleShadow{0.23f, 0.14f, 0.45f, 0.45f};
constexpr const char* kCard = "Textures/ui/panel_bg.png";
constexpr const char* kRibbon = "Textures/skins/theme_4/CommonFilletBtn.png";
constexpr float kRibbonHeight = 132;
constexpr float kBodyTop = 104;  // below the ribbon's lower half
constexpr float kBodyInset = 50;
constexpr float kBodyBottom = 64;  // the card's shadow lip

Text* Ribbon(GameObject* card, const std::string& title, float cardWidth) {
    // Leaves at least 220 of the card's width free beside the ribbon: an 835 card gets a 615
    // ribbon, and from 860 upwards it stays at 640.
    float width = std::min(cardWidth - 220, 640.f);
    GameObject* ribbon = MakeRect("Ribbon", card, {0.5f, 1}, {0, -4}, {width, kRibbonHeight});
    AddImage(ribbon, kRibbon)->SetRaycastTarget(false);
    // The skin's lip is at the bottom, so the caption sits a little high, with a soft drop shadow.
    GameObject* shadow = MakeStretch("Shadow", ribbon, 20, 16, 4, 22);
    AddText(shadow, title, 58, kTitleShadow)->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    GameObject* label = MakeStretch("Title", ribbon, 18, 18, 0, 18);
    Text* text = AddText(label, title, 58, Color::White());
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return text;
}

ButtonTouchEffect* CloseButton(GameObject* card) {
    GameObject* go = MakeButton("Close", card, DialogSkin::Round, "", 0, {1, 1}, {-18, -14}, {124, 130});
    GameObject* icon = MakeRect("Icon", go, {0.5f, 0.5f}, {0, 6}, {62, 62});
    AddImage(icon, "Textures/icons/close.png")->SetRaycastTarget(false);
    return go ? go->GetComponent<ButtonTouchEffect>() : nullptr;
}
}  // namespace

DialogFrame MakeDialogFrame(GameObject& root, const std::string& title, Vec2 cardSize, bool closeButton) {
    DialogFrame frame;
    frame.backdrop = MakeStretch("Backdrop", &root);
    AddImage(frame.backdrop, "", kBackdrop);  // a raycast target: taps stop here

    frame.content = MakeRect("Content", &root, {0.5f, 0.5f}, {0, 0}, cardSize);
    AddImage(frame.content, kCard);
    // Without a ribbon the body can start at the plain inset. A titled 860 by 900 card leaves a
    // body of 760 by 732 (900 - 104 - 64).
    float top = title.empty() ? kBodyInset : kBodyTop;
    frame.body = MakeStretch("Body", frame.content, kBodyInset, kBodyInset, top, kBodyBottom);
    if (!title.empty()) frame.title = Ribbon(frame.content, title, cardSize.x);
    if (closeButton) frame.close = CloseButton(frame.content);

    // A root without a UIBase still gets all its visuals, but the caller must then give the close
    // button its action.
    if (auto* dialog = root.GetComponent<UIBase>()) {
        dialog->m_Content = Handle<RectTransform>(RectOf(frame.content));
        if (frame.close) {
            Handle<UIBase> h(dialog);
            frame.close->AddListener([h] {
                if (h) UIManager::Instance().CloseUI(h.Get());
            });
        }
    }
    return frame;
}

}  // namespace ws
