/*
 * Turns pointer positions, arrow keys and direct calls into one value held between two bounds, and
 * stretches the fill rect to match. Each value change ends in Set, which clamps, stores, redraws
 * and then notifies. Pointer input passes through the normalised 0..1 form first, while the keys
 * step the value itself.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float v) const {
    // Sorting the bounds lets min be larger than max, since std::clamp needs its low bound first.
    float lo = std::min(m_Min, m_Max), hi = std::max(m_Min, m_Max);
    v = std::clamp(v, lo, hi);
    return m_WholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == m_Value) {
        // An unchanged value still needs a redraw because a bound may have moved: at value 5,
        // raising max from 10 to 20 takes the fill from 0.5 to 0.25.
        UpdateVisuals();
        return;
    }
    m_Value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_Value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    m_Min = v;
    Set(m_Value, true);
}

void Slider::SetMaxValue(float v) {
    m_Max = v;
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}

float Slider::NormalizedValue() const {
    // Equal bounds would divide by zero.
    return m_Max == m_Min ? 0 : Clamp01((m_Value - m_Min) / (m_Max - m_Min));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(m_Min, m_Max, Clamp01(t)));
}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = Handle<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    RectTransform* fill = m_FillRect.Get();
    if (!fill) return;
    fill->SetAnchors({0, 0}, {NormalizedValue(), 1});
}

void Slider::FromPointer(const PointerEventData& data) {
    if (!m_Interactable || !CanvasGroup::AllowsInteraction(GetGameObject())) return;
    // Measured along the fill's parent (the fill area) when there is one, else the slider itself.
    RectTransform* area = m_FillRect ? m_FillRect->ParentRect() : nullptr;
    if (!area) area = rectTransform();
    Vec2 local;
    if (!area || !area->ScreenPointToLocal(data.position, local)) return;
    const UIRect& r = area->Rect();
    if (r.width <= 0) return;
    // Distance from the area's left edge: with r.x -100, width 200 and local.x 50 this gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

bool Slider::AcceptsFocus() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

bool Slider::OnNavigationKey(UIKey key) {
    if (key == UIKey::Return || key == UIKey::Space) return true;  // a tap would jump to the middle
    if (key != UIKey::Left && key != UIKey::Right) return false;
    if (!AcceptsFocus()) return true;
    float step = (m_Max - m_Min) / 10;
    // A range of 0..4 gives 0.4, which rounds to 0 and would never move the value, hence the floor
    // of 1.
    if (m_WholeNumbers) step = std::max(1.f, std::round(step));
    Set(m_Value + (key == UIKey::Right ? step : -step), true);
    return true;
}

void Slider::OnPointerDown(PointerEventData& data) {
    FromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;  // the knob follows the finger from the first pixel
}

void Slider::OnDrag(PointerEventData& data) {
    FromPointer(data);
}

}  // namespace engine
