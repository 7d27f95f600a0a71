/*
 * Registers a builder for a gift dialog under its template path and handles the dialog's one
 * action. The builder lays out the picture, texts and button in the frame's body; pressing the
 * button closes the dialog and then raises a message.
 */
#include "demo/SampleDialog.h"

#include "dialogs/DialogFrame.h"
#include "dialogs/UIManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/UiKit.h"

namespace ws::demo {
using namespace engine;

void SampleDialog::Register() {
    UIManager::RegisterUI(TemplatePath, [](GameObject& root) {
        // Added before the frame, because MakeDialogFrame looks for a UIBase on the root to set
        // its content and wire the close button.
        auto* dialog = root.AddComponent<SampleDialog>();
        DialogFrame frame = MakeDialogFrame(root, "Daily Gift", {860, 900});

        GameObject* gift = MakeRect("Gift", frame.body, {0.5f, 1}, {0, -190}, {280, 280});
        AddImage(gift, "Textures/icons/gift_box.png")->SetPreserveAspect(true);
        Handle<Transform> giftT(gift->GetTransform());
        // Swells to 1.06 and back, 0.8 seconds each way, without end.
        DOScale(giftT, 1.06f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);

        GameObject* line = MakeRow("Message", frame.body, 390, 70);
        AddText(line, "Come back every day for coins!", 44, DialogInk::Text);
        GameObject* amount = MakeRow("Amount", frame.body, 470, 80);
        AddText(amount, "+50 <size=40>coins</size>", 64, DialogInk::Heading);

        GameObject* collect = MakeButton("Collect", frame.body, DialogSkin::Action, "Collect", 56, {0.5f, 0},
                                         {0, 90}, {420, 150});
        Handle<SampleDialog> h(dialog);
        collect->GetComponent<ButtonTouchEffect>()->AddListener([h] {
            if (h) h->Collect();
        });
    });
}

void SampleDialog::Collect() {
    UIManager::Instance().CloseUI(this);
    UIManager::Instance().ShowMessage("You collected 50 coins!");
}

}  // namespace ws::demo
