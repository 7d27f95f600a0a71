#pragma once
// LetterCell: one letter of the grid. It reports the press that starts a selection and shows whether
// its letter is selected, revealed or cleared away. The cell draws only its letter (and catches the
// press over its whole square), so capsules drawn behind the cells read through; cell tiles, when
// wanted, belong under the capsule container.
//
// Letter colour, in this order: white when revealed or selected (the dark ink of the colour-blind-safe
// palette there); black at 10 % when cleared away; otherwise opaque black. The letter is designed on
// a 140-unit cell and scaled to the cell's size (larger with the large-letters setting).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/EventInterfaces.h"
#include "puzzle/LetterData.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class LetterCell : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LetterCell";
    // The cell side the letter is designed for.
    static constexpr float kDesignSide = 140;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.2f;  // each way
    static constexpr engine::Color kNormalColor = engine::Color::Black();
    static constexpr engine::Color kRemovedColor = {0, 0, 0, 0.1f};
    static constexpr engine::Color kLitColor = engine::Color::White();
    // The letter's size with the large-letters setting, against its usual size (the letter still
    // keeps clear of the cell's edges).
    static constexpr float kLargeScale = 1.22f;

    static void RegisterTemplate();
    // A new cell from the template under `parent` (the grid's cell container); null when that fails.
    static LetterCell* Create(engine::GameObject* parent);

    // Stores the press callback and turns the letter by `euler` (to stay upright on a turned grid).
    void Init(std::function<void(engine::Int2)> downAction, engine::Vec3 euler);
    void SetTextAngle(engine::Vec3 euler);
    // Shows the cell's letter; `isRemove` marks it cleared away.
    void OnLoad(const LetterData& letterData, bool isRemove);

    // Calls the press callback with the cell's position (cleared-away cells take presses too).
    void OnPointerDown(engine::PointerEventData& data) override;

    void HintLetter(bool playAni);
    // Selected or not; pulses either way.
    void ShowCheckedUI(bool isChecked);
    // Part of a found answer: no longer selected nor cleared away; the start cell keeps the revealed
    // look exactly when `isHint`. Pulses. The label, whose copy flies to the answer board.
    engine::Text* FindAnswer(bool isStart, bool isHint);
    // Cleared away by the winnower; the label (no pulse).
    engine::Text* RemoveLetter();
    void UpdateState();
    // The letter's pulse: up to kPulseScale and back.
    void DoChangeAni();

    // The colour the flags call for.
    engine::Color LetterColor() const;
    const LetterData& GetLetterData() const { return m_LetterData; }

    // Set by the template.
    engine::Handle<engine::Text> m_LetterText;
    engine::Handle<engine::RectTransform> m_LetterFit;  // scales the designed letter to the cell

    engine::Handle<engine::RectTransform> m_LetterRect;  // fetched from the label when created
    LetterData m_LetterData;
    std::function<void(engine::Int2)> m_DownAction;
    bool m_IsHint = false;
    bool m_IsChecked = false;
    bool m_IsRemove = false;
    engine::Sequence m_Sequence;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Scales the letter to the cell's side (the grid's cell size when the cell sits in a grid).
    void FitToCell();
    engine::Handle<engine::GridLayoutGroup> m_ParentGrid;  // the grid the cell was made in, if any
    bool m_HasData = false;
    float m_FittedSide = 0;
};

}  // namespace ws
