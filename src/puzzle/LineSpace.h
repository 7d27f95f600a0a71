#pragma once
// LineSpace: the coloured capsule behind a selection, a revealed start letter or a found answer. It
// lives in the grid's capsule container (the grid's size, origin at its top-left corner) and stands on
// its start cell; the bar is one cell thick, rounded at both ends, and grows from that cell along the
// line's direction.
//
//   LineSpace* line = LineSpace::Create(capsuleParent);
//   line->SetStartPos({2, 1}, colour, cellSide);   // a disc over cell (2, 1)
//   line->ShowLine(Direction::SE, dragLength);     // follows the finger
//   line->ShowAnswerLine(Direction::SE, 4);        // a found five-letter answer
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "puzzle/Direction.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace ws {

class LineSpace : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/LineSpace";
    // The bar's own side at scale 1 (the capsule art is drawn this high).
    static constexpr float kSideLength = 140;
    // Opacity of a found answer's line, so the grid shows through a little.
    static constexpr float kAnswerAlpha = 0.8f;
    // A found answer's line settles on its last cell over this long.
    static constexpr float kSnapSeconds = 0.12f;

    // Registers the template (again, when a test cleared the templates).
    static void RegisterTemplate();
    // A new capsule from the template under `parent` (the capsule container); null when that fails.
    static LineSpace* Create(engine::GameObject* parent);

    // Puts the capsule on the start cell as a disc in `color` and shows it.
    void SetStartPos(engine::Int2 startPos, engine::Color color, float cellSide);
    engine::Color GetColor() const { return m_Color; }
    // Changes the colour and tints the bar with it. The bar is drawn in the player's palette
    // (CapsulePalette::Display); m_Color keeps the record's colour.
    void SetColor(engine::Color color);
    // Back to the disc over the start cell (rotation 0), colour kept.
    void ShowPoint();
    // The live selection: turned to `direction`, reaching `length` layout units beyond the start cell.
    void ShowLine(Direction direction, float length);
    // A found answer's line over `count` further cells, at kAnswerAlpha (its length settles over
    // kSnapSeconds). In the colour-blind-safe mode it carries its colour's marks between the letters.
    void ShowAnswerLine(Direction direction, int count);

    // Set by the template.
    engine::Handle<engine::RectTransform> m_Rect;         // the cell box, pivot at its top-left
    engine::Handle<engine::RectTransform> m_RotatorRect;  // fills the cell box, turned about its centre
    engine::Handle<engine::RectTransform> m_LineRect;     // the bar, from the rotator's top-left corner
    engine::Handle<engine::Image> m_LineImage;
    // The marks of the safe mode (children of the bar), or null before the first.
    engine::GameObject* Cue() const { return m_Cue.Get(); }

    float SideLength = kSideLength;
    float CellSide = kSideLength;
    float Multiple = 1;  // CellSide / SideLength: the bar's scale
    engine::Color m_Color;

protected:
    void OnDestroy() override;

private:
    // Turns the rotator to the direction; whether the direction is along an axis.
    bool Turn(Direction direction);
    void SetBarWidth(float width);
    // Tints the bar with `color` as the player's palette draws it.
    void Tint(engine::Color color);
    // The safe mode's marks between the `count` + 1 letters of a found answer; none otherwise.
    void ShowCue(int count, bool straight);
    engine::Tween m_Snap;
    engine::Handle<engine::GameObject> m_Cue;  // made the first time a mark is wanted
    int m_CueIndex = -1, m_CueCount = 0;
};

}  // namespace ws
