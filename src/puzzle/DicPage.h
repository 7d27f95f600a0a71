#pragma once
// One page of the dictionary dialog: a vertical scroll view of one word's definition, with a spinner
// while there is no text. A drag that turns sideways (more than 20 pixels, more across than down)
// stops scrolling and is handed to the dialog, which pages.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace ws {

class DicPage : public engine::ScrollRect {
public:
    // A sideways drag needs to cover more than this many screen pixels before it pages.
    static constexpr float kSideThreshold = 20;

    void Init(const std::string& message, std::function<void()> onDragStart,
              std::function<void(float)> onDragKeep, std::function<void(float)> onDragEnd);
    // Shows the text from the top, or the spinner for an empty one. With `isCallback` a text already
    // shown stays.
    void UpdateMessage(const std::string& message, bool isCallback);
    const std::string& Message() const { return m_Shown; }
    bool IsLoadingShown() const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Set by the template.
    engine::Handle<engine::Text> m_Message;
    engine::Handle<engine::GameObject> m_Loading;

    std::function<void()> OnDragStart;
    std::function<void(float)> OnDragKeep;
    std::function<void(float)> OnDragEnd;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Fits the content to the text, so the view scrolls exactly over it.
    void FitContent();

    bool m_IsDragX = false;
    engine::Vec2 m_StartPos;
    engine::Vec2 m_EndPos;
    std::string m_Shown;
    engine::Tween m_Spin;
};

}  // namespace ws
