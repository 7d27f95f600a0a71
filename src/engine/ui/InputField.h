#pragma once
// InputField: one line of keyboard text entry. A tap selects it (the EventSystem then sends it the
// backend's text-input events) and puts the caret where it landed; a drag selects, a double tap
// selects everything. Typing or pasting inserts at the caret or replaces the selection; Backspace /
// Delete remove the selection or one character; Left / Right / Home / End move the caret and, with
// Shift, the selection with it; Ctrl+A selects all. Return or a tap elsewhere ends the edit. The
// placeholder shows while the text is empty. While focused, a blinking caret and a highlight of the
// selection are drawn over the text component (two child images it makes itself). A left-aligned text
// longer than its rect slides sideways to keep the caret in view; put the text under a RectMask2D of
// the same rect to clip it there. The editing rules themselves are LineEditor's.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/LineEditor.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;
class Image;

class InputField : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerClickHandler,
                   public IDragHandler,
                   public ITextInputHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType : int32_t { Standard = 0 };
    // Seconds the caret stays shown, then hidden, while it blinks.
    static constexpr float kBlinkHalfPeriod = 0.53f;

    // After every change of the text, with the new text.
    UIEvent<const std::string&> onValueChanged;
    // When an edit ends (Return, deselection), with the text.
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return m_Editor.Text(); }
    // Sets the text (cut to the character limit), moves the caret to the end, calls onValueChanged.
    void SetText(const std::string& text);
    // The label that shows the text (one line, no markup), and the graphic shown while it is empty.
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
    int CaretPosition() const { return m_Editor.Caret(); }
    void SetCaretPosition(int pos);
    // The selection in characters, [start, end); empty when they are equal.
    int SelectionStart() const { return m_Editor.SelectionStart(); }
    int SelectionEnd() const { return m_Editor.SelectionEnd(); }
    std::string SelectedText() const { return m_Editor.SelectedText(); }
    // Selects from `anchor` to `caret` (characters, clamped).
    void SetSelection(int anchor, int caret);
    void SelectAll();
    void ActivateInputField();
    void DeactivateInputField();

    // Whether the caret is drawn now (focused, no selection, in the shown half of its blink), and the
    // drawn caret and selection (null until the field first shows them).
    bool CaretShown() const;
    Image* CaretGraphic() const;
    Image* SelectionGraphic() const;

    // Switches the platform's text input (on-screen keyboard, IME) on while a field has focus and off
    // when it loses it; the runtime installs its backend's switch. Main thread.
    static void SetTextInputSwitch(std::function<void(bool)> on);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UIKey key) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnUIEnable() override { UpdateLabel(); }
    void OnUIDisable() override;
    void Update() override;

private:
    void UpdateLabel();
    // After an edit or a caret move: the label when `changed` (and onValueChanged), the blink starts over
    // shown, the caret and selection are placed again.
    void Edited(bool changed);
    void UpdateCaretAndSelection();
    // Slides the text so that local x `caretX` (from the rect's left) is in view.
    void ScrollTo(float caretX, float textWidth);
    // The character boundary nearest a screen point, on the text component.
    int IndexAt(Vec2 pixel) const;

    LineEditor m_Editor;
    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    Handle<Image> m_CaretImage;
    Handle<Image> m_SelectionImage;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    bool m_Interactable = true;
    bool m_Focused = false;
    float m_Blink = 0;  // seconds since the caret last moved
    // How far the text has slid left to keep the caret in view, and where it stood before.
    float m_Scroll = 0;
    float m_TextHomeX = 0;
};

}  // namespace engine
