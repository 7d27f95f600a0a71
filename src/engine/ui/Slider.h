#pragma once
// Slider: a value between min and max shown by a fill rect that grows from the left; dragging or
// tapping along the slider sets the value. With the keyboard focus, Left and Right step it by a tenth
// of the range (at least 1 with whole numbers); Up and Down move the focus on.
#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public UIBehaviour,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IKeyNavigationHandler {
public:
    UIEvent<float> onValueChanged;

    float Value() const { return m_Value; }
    // Clamped to min..max (rounded when whole numbers); calls onValueChanged when it changes.
    void SetValue(float v);
    // Sets the value without calling onValueChanged.
    void SetValueWithoutNotify(float v);
    float MinValue() const { return m_Min; }
    void SetMinValue(float v);
    float MaxValue() const { return m_Max; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    // 0..1 along min..max.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    RectTransform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool OnNavigationKey(UIKey key) override;
    bool AcceptsFocus() const override;

protected:
    void OnUIEnable() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(const PointerEventData& data);

    Handle<RectTransform> m_FillRect;
    float m_Min = 0, m_Max = 1, m_Value = 0;
    bool m_WholeNumbers = false;
    bool m_Interactable = true;
};

}  // namespace engine
