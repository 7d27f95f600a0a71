/*
 * Hooks the input field's change event and rewrites m_Text through Filter; the field's own value
 * is not touched.
 */
#include "widgets/InputFieldNoEmoji.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace ws {

void InputFieldNoEmoji::Start() {
    m_Input = engine::Handle<engine::InputField>(GetGameObject()->GetComponent<engine::InputField>());
    if (!m_Input) return;
    // The listener captures a handle and checks it, since it may outlive this component.
    engine::Handle<InputFieldNoEmoji> self(this);
    m_Input->onValueChanged.AddListener([self](const std::string&) {
        InputFieldNoEmoji* filter = self.Get();
        if (!filter || !filter->m_Text) return;
        filter->m_Text->SetText(Filter(filter->m_Text->GetText(), filter->patten));
    });
}

}  // namespace ws
