/*
 * Builds and runs a toast: a bar that slides in at the top edge, waits, and slides out. Build
 * makes the bar at HiddenY and hands its parts to the panel; Show restarts one sequence, which
 * ends by switching the object off, and Hide stops it early.
 */
#include "dialogs/MessagePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "widgets/UiKit.h"

namespace ws {
using namespace engine;

namespace {
void Build(GameObject& root) {
    auto* rt = root.TransformAs<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Its own canvas so a toast raised from inside a dialog is not hidden by it.
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(SortingLayer::UpDialog);
    auto* panel = root.AddComponent<MessagePanel>();

    GameObject* content =
        MakeRect("Content", &root, {0.5f, 1}, {0.5f, 1}, {0, MessagePanel::HiddenY}, {940, 150});
    // Deep ink with white text, so it reads over the white cards as well as over the sky.
    AddImage(content, "Textures/ui/panel_bg.png", Color{0.24f, 0.18f, 0.45f, 1})->SetRaycastTarget(false);
    GameObject* label = MakeStretch("Text", content, 50, 50, 0, 16);
    Text* text = AddText(label, "", 44, Color::White());
    panel->m_Content = Handle<RectTransform>(RectOf(content));
    panel->m_MessageText = Handle<Text>(text);
}
}  // namespace

void MessagePanel::RegisterTemplate() {
    // The check lets this be called more than once without registering the template twice.
    if (!Templates::Has(TemplatePath)) Templates::Register<RectTransform>(TemplatePath, Build);
}

void MessagePanel::Show(const std::string& message) {
    // A message that arrives during another one replaces it; left alive, the old sequence would go
    // on moving the bar and switch the panel off too soon.
    m_Sequence.Kill();
    if (m_MessageText) m_MessageText->SetText(message);
    if (!m_Content) return;
    m_Content->SetAnchoredPosition({m_Content->AnchoredPosition().x, HiddenY});
    GetGameObject()->SetActive(true);
    Handle<MessagePanel> self(this);
    m_Sequence = Sequence::Create();
    // In for 0.2, hold for 2.3, out for 0.3 and a 0.1 pause: the panel is off 2.9 seconds after
    // Show.
    m_Sequence.Append(DOAnchorPosY(m_Content, ShownY, 0.2f))
        .AppendInterval(2.3f)
        .Append(DOAnchorPosY(m_Content, HiddenY, 0.3f))
        .AppendInterval(0.1f)
        .AppendCallback([self] {
            if (!self) return;
            self->GetGameObject()->SetActive(false);
            self->m_Sequence = {};
        });
}

void MessagePanel::Hide() {
    m_Sequence.Kill();
    GetGameObject()->SetActive(false);
}

}  // namespace ws
