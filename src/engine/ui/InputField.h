#pragma once
// InputField: one line of keyboard text entry. A tap selects it (the EventSystem then sends it the
// backend's text-input events); typing inserts at the caret, Backspace / Delete remove one
// character, Return or a tap elsewhere ends the edit. The placeholder shows while the text is empty.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;

class InputField : public UIBehaviour,
                   public IPointerClickHandler,
                   public ITextInputHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType : int32_t { Standard = 0 };

    // After every change of the text, with the new text.
    UIEvent<const std::string&> onValueChanged;
    // When an edit ends (Return, deselection), with the text.
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Sets the text (cut to the character limit), moves the caret to the end, calls onValueChanged.
    void SetText(const std::string& text);
    // The label that shows the text, and the graphic shown while it is empty.
    Text* TextComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Characters (code points) allowed; 0 means no limit.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return m_ContentType; }
    void SetContentType(ContentType t) { m_ContentType = t; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }

    bool IsFocused() const { return m_Focused; }
    // Caret position in characters from the start.
    int CaretPosition() const { return m_Caret; }
    void SetCaretPosition(int pos);
    void ActivateInputField();
    void DeactivateInputField();

    // Switches the platform's text input (on-screen keyboard, IME) on while a field has focus and off
    // when it loses it; the runtime installs its backend's switch. Main thread.
    static void SetTextInputSwitch(std::function<void(bool)> on);

    void OnPointerClick(PointerEventData& data) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UIKey key) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnUIEnable() override { UpdateLabel(); }
    void OnUIDisable() override;

private:
    void UpdateLabel();
    void Replace(std::string text, int caret);

    std::string m_Text;
    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    bool m_Interactable = true;
    bool m_Focused = false;
    int m_Caret = 0;
};

}  // namespace engine
