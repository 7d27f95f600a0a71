/*
 * Keeps a button's pressed and interactable state, tints the target graphic to match, and invokes
 * onClick for an accepted left click. Pointer events and setters change the state first and then
 * call UpdateTint, which picks the colour.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool on) {
    if (m_Interactable == on) return;
    m_Interactable = on;
    // Otherwise the button would still look pressed when made interactable again.
    if (!on) m_Pressed = false;
    UpdateTint();
}

bool Button::IsInteractable() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = m_Target.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::SetColors(const ColorBlock& c) {
    m_Colors = c;
    UpdateTint();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_Pressed = true;
    UpdateTint();
}

void Button::OnPointerUp(PointerEventData&) {
    m_Pressed = false;
    UpdateTint();
}

void Button::OnPointerClick(PointerEventData& data) {
    // Checked again at click time, since the state may have changed after the press.
    if (data.button != PointerEventData::InputButton::Left || !IsInteractable() || !IsActiveAndEnabled())
        return;
    onClick.Invoke();
}

void Button::OnUIDisable() {
    // No repaint here; OnUIEnable refreshes the tint.
    m_Pressed = false;
}

void Button::UpdateTint() {
    // The tint multiplies the graphic's own colour in the draw pass, so the graphic keeps its colour.
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed.
    Color tint = !IsInteractable() ? m_Colors.disabledColor
                 : m_Pressed       ? m_Colors.pressedColor
                                   : m_Colors.normalColor;
    g->SetTint(tint);
}

}  // namespace engine
