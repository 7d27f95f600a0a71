#pragma once
// Button: a control that calls onClick when tapped. Two flags stay apart: the component's Enabled
// flag (a disabled button gets no events at all) and Interactable (a non-interactable button is drawn
// in its disabled colour and ignores taps). Canvas groups above may also switch interaction off.
// Other components on the same object see the same pointer down / up events through their own
// handler interfaces. The target graphic is tinted by state (normal, pressed, disabled).
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    UIEvent<> onClick;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    // Interactable here and allowed by every canvas group above.
    bool IsInteractable() const;
    // The graphic the colour tint goes to (default: the graphic on the same object).
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { m_Target = Handle<Graphic>(g); }
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c);
    bool IsPressed() const { return m_Pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnUIEnable() override { UpdateTint(); }
    void OnUIDisable() override;
    void UpdateTint();

private:
    Handle<Graphic> m_Target;
    ColorBlock m_Colors;
    bool m_Interactable = true;
    bool m_Pressed = false;
};

}  // namespace engine
