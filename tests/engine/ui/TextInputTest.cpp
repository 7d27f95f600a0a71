#include <algorithm>
#include <cmath>
#include <set>

#include "UITestFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::InputField;
using engine::Text;
using engine::UIKey;
using Texts = UITest;

TEST_F(Texts, PreferredSizeFollowsTheFontAndMarkup) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font installed";
    GameObject* canvas = MakeCanvas();
    auto* text = MakeRect("label", canvas, {0, 0}, {2000, 100})->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("WORD");
    float w40 = text->PreferredWidth(), h40 = text->PreferredHeight();
    EXPECT_GT(w40, 40);
    EXPECT_GT(h40, 30);
    text->SetFontSize(80);
    EXPECT_NEAR(text->PreferredWidth(), 2 * w40, w40 * 0.1f);
    text->SetFontSize(40);
    text->SetText("WORD<size=80>S</size>");
    EXPECT_GT(text->PreferredHeight(), h40 * 1.5f);  // the bigger letter makes the line taller
    text->SetText("WORD\nWORD");
    EXPECT_NEAR(text->PreferredWidth(), w40, 0.01f);
    EXPECT_GT(text->PreferredHeight(), h40 * 1.8f);

    Frame();
    uint32_t built = text->RebuildCount();
    EXPECT_FALSE(text->GetMesh().vertices.empty());
    Frame();
    EXPECT_EQ(text->RebuildCount(), built);                // unchanged text is not laid out again
    engine::UISystem::Instance().SetScreenSize(540, 960);  // new pixel size: glyphs re-rasterised
    Frame();
    EXPECT_EQ(text->RebuildCount(), built + 1);
}

// Pixel height of the bitmap the text's first glyph was rendered at.
float RasterHeight(Text* text) {
    const engine::Mesh& m = text->GetMesh();
    if (m.vertices.size() < 4 || !m.texture) return 0;
    float v0 = m.vertices[0].uv.y, v1 = v0;
    for (size_t i = 1; i < 4; ++i) {
        v0 = std::min(v0, m.vertices[i].uv.y);
        v1 = std::max(v1, m.vertices[i].uv.y);
    }
    return (v1 - v0) * float(m.texture->Height());
}

// While a scale animates, glyphs come from a few ladder sizes, never smaller than the exact one (a
// bitmap is only ever shrunk), and the text is laid out again only when the size steps; the first
// still frame renders the exact size again.
TEST_F(Texts, AScaleAnimationRendersFewSizesAndTheStillTextItsExactOne) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font installed";
    GameObject* canvas = MakeCanvas();
    GameObject* pop = MakeRect("pop", canvas, {0, 0}, {600, 200});
    auto* text = MakeRect("label", pop, {0, 0}, {600, 200})->AddComponent<Text>();
    text->SetFontSize(60);
    text->SetText("H");
    auto exactAt = [&](float scale) {
        engine::FontFace* face = engine::Font::Default()->Face(int(std::lround(60 * scale)));
        return face->GetGlyph('H').bitmapHeight;
    };
    std::set<int> sizes;
    uint32_t start = text->RebuildCount();
    for (int i = 0; i <= 60; ++i) {
        float scale = 0.4f + 0.01f * float(i);
        RT(pop)->SetLocalScale({scale, scale, 1});
        Frame();
        float h = RasterHeight(text);
        if (i > 0) {  // the first frame of a scale is taken as still
            EXPECT_GE(h, exactAt(scale) - 0.5f) << scale;
            EXPECT_LE(h, exactAt(scale) * 1.15f + 1) << scale;
        }
        sizes.insert(int(std::lround(h)));
    }
    EXPECT_LE(sizes.size(), 10u);  // exact sizes would be 37 (24 to 60 pixels)
    EXPECT_LE(text->RebuildCount() - start, 12u) << "laid out again only at the ladder's steps";
    Frame();  // still at 1.0
    EXPECT_FLOAT_EQ(RasterHeight(text), exactAt(1));
    uint32_t built = text->RebuildCount();
    Frame();
    EXPECT_EQ(text->RebuildCount(), built);
}

class InputFields : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* go = MakeBox("field", canvas, {0, 0}, {600, 100});
        m_Label = MakeRect("text", go, {0, 0}, {600, 100})->AddComponent<Text>();
        m_Placeholder = MakeRect("hint", go, {0, 0}, {600, 100})->AddComponent<Text>();
        m_Placeholder->SetText("Enter your e-mail");
        m_Label->SetRaycastTarget(false);
        m_Placeholder->SetRaycastTarget(false);
        m_Field = go->AddComponent<InputField>();
        m_Field->SetTextComponent(m_Label);
        m_Field->SetPlaceholder(m_Placeholder);
        m_Field->onValueChanged.AddListener([this](const std::string& s) { m_Values.push_back(s); });
        m_Field->onEndEdit.AddListener([this](const std::string& s) { m_Ended.push_back(s); });
        MakeBox("elsewhere", canvas, {0, 600}, {100, 100});
        Frame();
    }
    void TearDown() override {
        // The engine outlives these members and ends the edit when it unloads the field.
        m_Field->onValueChanged.RemoveAllListeners();
        m_Field->onEndEdit.RemoveAllListeners();
        UITest::TearDown();
    }
    void Tap(Vec2 at) {
        Events().SimulatePointer(engine::PointerPhase::Down, at);
        Events().SimulatePointer(engine::PointerPhase::Up, at);
    }
    InputField* m_Field = nullptr;
    Text* m_Label = nullptr;
    Text* m_Placeholder = nullptr;
    std::vector<std::string> m_Values, m_Ended;
};

TEST_F(InputFields, TypingNeedsFocusAndUpdatesTextAndPlaceholder) {
    Events().SimulateText("ignored");  // not selected yet
    EXPECT_EQ(m_Field->GetText(), "");
    EXPECT_TRUE(m_Placeholder->Enabled());

    Tap({540, 960});
    EXPECT_TRUE(m_Field->IsFocused());
    Events().QueueText("ab");
    Events().QueueText("é");
    Frame();
    EXPECT_EQ(m_Field->GetText(), "abé");
    EXPECT_EQ(m_Label->GetText(), "abé");
    EXPECT_FALSE(m_Placeholder->Enabled());
    EXPECT_EQ(m_Field->CaretPosition(), 3);

    Events().SimulateKey(UIKey::Left);
    Events().SimulateText("X");
    EXPECT_EQ(m_Field->GetText(), "abXé");
    Events().SimulateKey(UIKey::End);
    Events().SimulateKey(UIKey::Backspace);  // removes the whole two-byte letter
    EXPECT_EQ(m_Field->GetText(), "abX");
    EXPECT_EQ(m_Values, (std::vector<std::string>{"ab", "abé", "abXé", "abX"}));

    Tap({540, 360});  // tapping elsewhere ends the edit
    EXPECT_FALSE(m_Field->IsFocused());
    EXPECT_EQ(m_Ended, std::vector<std::string>{"abX"});
    Events().SimulateText("more");
    EXPECT_EQ(m_Field->GetText(), "abX");

    m_Field->SetText("");
    EXPECT_TRUE(m_Placeholder->Enabled());
}

TEST_F(InputFields, TextInputIsOnOnlyWhileAFieldHasFocus) {
    std::vector<bool> switched;
    InputField::SetTextInputSwitch([&switched](bool on) { switched.push_back(on); });
    Tap({540, 960});
    Events().SimulateText("a");
    Tap({540, 360});
    m_Field->ActivateInputField();
    m_Field->GetGameObject()->SetActive(false);  // a field that goes away ends the edit too
    InputField::SetTextInputSwitch(nullptr);
    EXPECT_EQ(switched, (std::vector<bool>{true, false, true, false}));
}

TEST_F(InputFields, CharacterLimitCutsTypingAndSetText) {
    m_Field->SetCharacterLimit(4);
    m_Field->SetText("abcdef");
    EXPECT_EQ(m_Field->GetText(), "abcd");
    m_Field->SetText("");
    m_Field->ActivateInputField();
    Events().SimulateText("12");
    Events().SimulateText("3\n45");  // line breaks dropped, then cut at the limit
    EXPECT_EQ(m_Field->GetText(), "1234");
    Events().SimulateKey(UIKey::Return);
    EXPECT_FALSE(m_Field->IsFocused());
    EXPECT_EQ(m_Ended, std::vector<std::string>{"1234"});
}

// Caret and selection placement in the label's own units, read back from the images the field draws.
struct Mark {
    bool shown = false;
    float left = 0, width = 0;
};
Mark MarkOf(engine::Image* image) {
    if (!image) return {};
    auto* rt = image->GetGameObject()->TransformAs<engine::RectTransform>();
    return {image->Enabled(), rt->AnchoredPosition().x, rt->SizeDelta().x};
}

TEST_F(InputFields, ACaretAndTheSelectionAreDrawnWhileFocused) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font installed";
    m_Label->SetFontSize(40);
    m_Field->SetText("hello world");
    EXPECT_EQ(m_Field->CaretGraphic(), nullptr) << "nothing is drawn before the field has focus";

    Tap({242, 960});  // at the label's left edge: the caret goes before the first letter
    ASSERT_TRUE(m_Field->IsFocused());
    EXPECT_EQ(m_Field->CaretPosition(), 0);
    Mark caret = MarkOf(m_Field->CaretGraphic());
    EXPECT_TRUE(caret.shown);
    EXPECT_NEAR(caret.left + caret.width / 2, 0, 0.5f);

    Events().SimulateKey(UIKey::End);
    caret = MarkOf(m_Field->CaretGraphic());
    const float textWidth = m_Label->PreferredWidth();
    EXPECT_NEAR(caret.left + caret.width / 2, textWidth, 0.5f);

    // It blinks: hidden for the second half of each period, shown again after, and any edit or move
    // shows it at once.
    for (int i = 0; i < 36; ++i) Frame();
    EXPECT_FALSE(m_Field->CaretGraphic()->Enabled());
    for (int i = 0; i < 36; ++i) Frame();
    EXPECT_TRUE(m_Field->CaretGraphic()->Enabled());
    for (int i = 0; i < 36; ++i) Frame();
    Events().SimulateKey(UIKey::Left);
    EXPECT_TRUE(m_Field->CaretGraphic()->Enabled());

    // Shift+Left over "world": a highlight from after "hello " to the end, and no caret.
    Events().SimulateKey(UIKey::End);
    for (int i = 0; i < 5; ++i) Events().SimulateKey(UIKey::SelectLeft);
    EXPECT_EQ(m_Field->SelectedText(), "world");
    Mark selection = MarkOf(m_Field->SelectionGraphic());
    EXPECT_TRUE(selection.shown);
    EXPECT_FALSE(m_Field->CaretGraphic()->Enabled());
    EXPECT_NEAR(selection.left, m_Label->PlaceAfter("hello ").x - m_Label->PlaceAfter("").x, 0.5f);
    EXPECT_NEAR(selection.left + selection.width, textWidth, 0.5f);

    Events().SimulateText("there");
    EXPECT_EQ(m_Field->GetText(), "hello there");
    EXPECT_FALSE(m_Field->SelectionGraphic()->Enabled());
    EXPECT_TRUE(m_Field->CaretGraphic()->Enabled());

    Tap({540, 360});
    EXPECT_FALSE(m_Field->CaretGraphic()->Enabled());
    EXPECT_FALSE(m_Field->SelectionGraphic()->Enabled());
}

TEST_F(InputFields, DraggingSelectsAndADoubleTapSelectsAll) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font installed";
    m_Label->SetFontSize(40);
    m_Field->SetText("drag me");
    const float right = 240 + m_Label->PreferredWidth();
    Events().SimulatePointer(engine::PointerPhase::Down, {right + 1, 960});
    Events().SimulatePointer(engine::PointerPhase::Move, {right - 60, 960});
    Events().SimulatePointer(engine::PointerPhase::Move, {241, 960});
    Events().SimulatePointer(engine::PointerPhase::Up, {241, 960});
    EXPECT_EQ(m_Field->SelectionStart(), 0);
    EXPECT_EQ(m_Field->SelectionEnd(), 7);
    EXPECT_EQ(m_Field->CaretPosition(), 0);

    Tap({300, 960});  // a tap in the text drops the selection and puts the caret there
    EXPECT_EQ(m_Field->SelectedText(), "");
    Tap({300, 960});  // the second tap in a row selects everything
    EXPECT_EQ(m_Field->SelectedText(), "drag me");
    Events().SimulateKey(UIKey::Backspace);
    EXPECT_EQ(m_Field->GetText(), "");
}

TEST_F(InputFields, ALongTextSlidesToKeepTheCaretInView) {
    if (!engine::Font::Default()) GTEST_SKIP() << "no font installed";
    m_Label->SetFontSize(40);
    m_Field->SetText(std::string(60, 'w'));
    auto* label = m_Label->GetGameObject()->TransformAs<engine::RectTransform>();
    m_Field->ActivateInputField();  // the caret at the end, far past the right edge
    auto caretOnScreen = [&] {
        Mark caret = MarkOf(m_Field->CaretGraphic());
        return label->LocalToScreen({label->Rect().x + caret.left, 0}).x;
    };
    EXPECT_LT(label->AnchoredPosition().x, -300);
    EXPECT_GT(caretOnScreen(), 240);
    EXPECT_LT(caretOnScreen(), 840);
    Events().SimulateKey(UIKey::Home);
    EXPECT_EQ(label->AnchoredPosition().x, 0);
    EXPECT_NEAR(caretOnScreen(), 240, 2);
    Events().SimulateKey(UIKey::End);
    Tap({540, 360});  // an idle field shows the start of its text
    EXPECT_EQ(label->AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace uitest
