#pragma once
// The toast: a short message that drops in from the top of the screen, stays 2.3 s and goes back
// up. One instance lives under the dialog canvas (UIManager::ShowMessage); a new message restarts
// the animation with the new text. It draws above every dialog and lets taps through.
#include <string>

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "framework/Base.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace ws {

class MessagePanel : public Base {
public:
    static constexpr const char* TemplatePath = "Prefabs/MessagePanel";
    // Anchored heights of the content: where it starts, above the screen, and where it rests.
    static constexpr float HiddenY = 300;
    static constexpr float ShownY = -20;

    // Registers the toast's template (once; later calls keep the first).
    static void RegisterTemplate();

    // Stops a running toast, sets the text and drops it in again from the top.
    void Show(const std::string& message);
    void Hide();
    bool IsPlaying() const { return m_Sequence.IsActive(); }

    engine::Handle<engine::RectTransform> m_Content;
    engine::Handle<engine::Text> m_MessageText;

private:
    engine::Sequence m_Sequence;
};

}  // namespace ws
