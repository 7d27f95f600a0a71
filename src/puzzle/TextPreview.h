#pragma once
// TextPreview: the label above the grid that shows the word being selected on a pill of the
// selection's colour, pops for a found answer and shakes for anything else.
//
//   preview->StartShowText(colour, "C");   // a selection starts
//   preview->SetText("CAT");               // it grows
//   preview->FadeOut(true);                // released on an answer: pop, then reset
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class TextPreview : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Prefabs/TextPreview";
    static constexpr const char* kShowOrCloseId = "ShowOrCloseAni";
    static constexpr float kShowSeconds = 0.3f;
    // The pill around the word: its height, the room either side of the word, and its least width.
    static constexpr float kTipHeight = 132;
    static constexpr float kTipPadding = 48;
    static constexpr float kTipMinWidth = 150;
    static constexpr float kWidenSeconds = 0.1f;

    static void RegisterTemplate();
    // A new preview from the template under `parent`; null when that fails.
    static TextPreview* Create(engine::GameObject* parent);

    // Stops the result animation and resets.
    void OnLoad();
    // Label empty; tip hidden, unscaled, unturned and back in place.
    void ResetUI();
    // Scales the whole preview in (true) or out (false) over kShowSeconds.
    void ShowOrCloseAni(bool state);
    // A selection starts: the word on a tip of `color`.
    void StartShowText(engine::Color color, const std::string& text);
    void SetText(const std::string& text);
    // The result of a check: a pop for an answer, a shake otherwise; either ends with ResetUI.
    void FadeOut(bool isRight);
    void OnGameComplete();

    // Set by the template.
    engine::Handle<engine::RectTransform> LetterContent;
    engine::Handle<engine::Text> TextLabel;
    engine::Handle<engine::Text> m_TextShadow;  // the word again, soft and a little lower
    engine::Handle<engine::Image> SwipeLetterTip;
    engine::Handle<engine::RectTransform> m_SwipeLetterRect;
    engine::Sequence AniTweener;  // the latest result animation

protected:
    void OnDestroy() override;

private:
    void FitTip();
    void KillResults();
    // Every result animation still running; a new selection stops them all, so an older one cannot
    // reset the preview in the middle of it.
    std::vector<engine::Sequence> m_Results;
    engine::Tween m_Appear;  // the tip springing in at the start of a selection
    engine::Tween m_Widen;   // the tip following the word's width
};

}  // namespace ws
