// The editing rules of a one-line field on a table of cases: every position is in characters, and no
// edit leaves part of a character behind (1- to 4-byte UTF-8 letters and malformed bytes).
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/LineEditor.h"

namespace {

using engine::LineEditor;
using Motion = LineEditor::Motion;

// One row of the table, run on a fresh editor. A selection is a fixed anchor plus a moving caret,
// and anchor may be the larger of the two: 4, 1 is a backwards selection over characters 1 to 4.
// `changed` is what the edit is expected to return.
struct Case {
    const char* what;
    std::string text;
    int anchor, caret;  // the selection before the edit
    std::function<bool(LineEditor&)> edit;
    std::string expected;
    int expectedAnchor, expectedCaret;
    bool changed;
};

// Gives motion rows the signature of an edit. The false is a constant that matches `changed` in
// those rows, so they are judged by text, anchor and caret.
bool Moves(LineEditor& e, std::initializer_list<Motion> motions, bool extend) {
    for (Motion m : motions) e.Move(m, extend);
    return false;
}

// Literals break off before "b" because a hex escape swallows every hex digit after it, and b is
// one: "\x80b" would not be the byte 80 and a letter.
TEST(LineEditor, EditingRules) {
    // a, é (2 bytes), € (3), 😀 (4), b.
    const std::string mixed =
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
        "b";
    // `mixed` has 5 characters in 11 bytes (1 + 2 + 3 + 4 + 1), so positions run from 0 to 5 and a
    // mix-up of bytes and characters shows at once.
    const Case cases[] = {
        {"typing inserts at the caret", "a\xC3\xA9\xE2\x82\xAC", 1, 1,
         [](LineEditor& e) { return e.Insert("x"); }, "ax\xC3\xA9\xE2\x82\xAC", 2, 2, true},
        {"typing replaces the selection", mixed, 1, 3, [](LineEditor& e) { return e.Insert("Z"); },
         "aZ\xF0\x9F\x98\x80"
         "b",
         2, 2, true},
        {"a paste drops line breaks and replaces the selection", "hello", 0, 5,
         [](LineEditor& e) { return e.Insert("a\nb\r"); }, "ab", 2, 2, true},
        {"a paste of only line breaks changes nothing", "hello", 0, 5,
         [](LineEditor& e) { return e.Insert("\r\n"); }, "hello", 0, 5, false},
        {"backspace takes the whole letter before the caret", mixed, 4, 4,
         [](LineEditor& e) { return e.Backspace(); },
         "a\xC3\xA9\xE2\x82\xAC"
         "b",
         3, 3, true},
        {"backspace at the start", "ab", 0, 0, [](LineEditor& e) { return e.Backspace(); }, "ab", 0, 0,
         false},
        {"delete takes the letter after the caret", mixed, 1, 1, [](LineEditor& e) { return e.Delete(); },
         "a\xE2\x82\xAC\xF0\x9F\x98\x80"
         "b",
         1, 1, true},
        {"delete at the end", "ab", 2, 2, [](LineEditor& e) { return e.Delete(); }, "ab", 2, 2, false},
        {"backspace removes a backwards selection only", "abcdef", 4, 1,
         [](LineEditor& e) { return e.Backspace(); }, "aef", 1, 1, true},
        {"delete removes the selection only", mixed, 3, 1, [](LineEditor& e) { return e.Delete(); },
         "a\xF0\x9F\x98\x80"
         "b",
         1, 1, true},
        {"shift+left grows the selection over whole letters", mixed, 4, 4,
         [](LineEditor& e) {
             // The caret goes 4, 3, 2 while the anchor stays at 4, which selects the three-byte
             // and the four-byte letter.
             return Moves(e, {Motion::Left, Motion::Left}, true);
         },
         mixed, 4, 2, false},
        {"left collapses a selection to its start", mixed, 1, 3,
         [](LineEditor& e) { return Moves(e, {Motion::Left}, false); }, mixed, 1, 1, false},
        {"right collapses a selection to its end", mixed, 3, 1,
         [](LineEditor& e) { return Moves(e, {Motion::Right}, false); }, mixed, 3, 3, false},
        {"shift+home then shift+end keep the anchor", mixed, 2, 2,
         [](LineEditor& e) {
             // The caret goes to 0 and then to 5, so the selection flips from before the anchor at
             // 2 to after it.
             return Moves(e, {Motion::Home, Motion::End}, true);
         },
         mixed, 2, 5, false},
        {"home and end move without selecting", mixed, 1, 3,
         [](LineEditor& e) {
             // Without extend the anchor follows the caret: 5, 5 after End, then 0, 0 after Home.
             return Moves(e, {Motion::End, Motion::Home}, false);
         },
         mixed, 0, 0, false},
        {"moves stop at the ends", "ab", 0, 0,
         [](LineEditor& e) {
             // Left at 0 stays put, two Rights reach 2, and the third has nowhere to go. The
             // anchor keeps its 0 because the moves extend.
             return Moves(e, {Motion::Left, Motion::Right, Motion::Right, Motion::Right}, true);
         },
         "ab", 0, 2, false},
        {"select all, then typing replaces everything", mixed, 2, 2,
         [](LineEditor& e) {
             e.SelectAll();
             // The caret ends at 1 although the new letter has two bytes.
             return e.Insert("\xC3\xA9");
         },
         "\xC3\xA9", 1, 1, true},
    };
    for (const Case& c : cases) {
        LineEditor e;
        e.SetText(c.text);
        // The selection comes after the text because its positions refer to characters of that
        // text.
        e.SetSelection(c.anchor, c.caret);
        // The edit has to run before the checks below, which read the state it leaves.
        EXPECT_EQ(c.edit(e), c.changed) << c.what;
        EXPECT_EQ(e.Text(), c.expected) << c.what;
        EXPECT_EQ(e.Anchor(), c.expectedAnchor) << c.what;
        EXPECT_EQ(e.Caret(), c.expectedCaret) << c.what;
    }
}

// Room is the limit less the characters that stay. In the first row 4 letters less 2 selected
// leave 2, so a limit of 5 admits XYZ and drops W, and the caret lands at 1 + 3 = 4.
TEST(LineEditor, TheCharacterLimitCountsLettersAndCutsBetweenThem) {
    struct LimitCase {
        const char* what;
        std::string text;
        int anchor, caret, limit;
        std::string typed, expected;
        int expectedCaret;
    } cases[] = {
        {"the selection's room counts", "abcd", 1, 3, 5, "XYZW", "aXYZd", 4},
        {"a full field takes nothing", "abc", 3, 3, 3, "x", "abc", 3},
        {"a cut never splits a letter", "", 0, 0, 3,
         "\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC"
         "x",
         "\xC3\xA9\xF0\x9F\x98\x80\xE2\x82\xAC", 3},
    };
    for (const LimitCase& c : cases) {
        LineEditor e;
        e.SetText(c.text);
        e.SetSelection(c.anchor, c.caret);
        e.Insert(c.typed, c.limit);
        EXPECT_EQ(e.Text(), c.expected) << c.what;
        EXPECT_EQ(e.Caret(), c.expectedCaret) << c.what;
    }
    LineEditor e;
    // SetText obeys the same kind of limit: two of three letters stay, 8 of 12 bytes, with the
    // caret behind the last one kept.
    e.SetText("\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2);
    EXPECT_EQ(e.Text(), "\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    EXPECT_EQ(e.Caret(), 2);
}

TEST(LineEditor, MalformedBytesAreLettersOfTheirOwn) {
    LineEditor e;
    // Length is 3 because the two bytes of the cut letter count as one character, so a single
    // Backspace takes both.
    e.SetText("a\xFF\xE2\x82");  // a stray byte, then a three-byte letter cut short
    EXPECT_EQ(e.Length(), 3);
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ(e.Text(), "a\xFF");
    e.SetSelection(0, 2);
    EXPECT_EQ(e.SelectedText(), "a\xFF");
}

}  // namespace
