// The colour-blind-safe palette: letters keep a WCAG contrast of 4.5:1 over every capsule in both
// palettes, and the mapping touches only what is drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/CapsulePalette.h"
#include "puzzle/LetterCell.h"
#include "puzzle/LevelHistory.h"
#include "puzzle/LineSpace.h"
#include "widgets/UiKit.h"

namespace ws::test {
namespace {
using engine::Color;

Color RecordColour(size_t i) {
    return Hex(std::string(LevelHistory::kColors[i]).c_str());
}

TEST(CapsulePalette, ContrastFollowsTheWcagFormula) {
    // Reference pairs: the extremes, and the grey that WCAG guidance quotes as the lightest passing
    // one on white (#767676, 4.54:1) beside one step lighter that fails (#777777, 4.48:1).
    struct Case {
        uint32_t a, b;
        float ratio;
    };
    const Case cases[] = {{0xFFFFFF, 0x000000, 21.f},
                          {0xFFFFFF, 0xFFFFFF, 1.f},
                          {0x767676, 0xFFFFFF, 4.54f},
                          {0x777777, 0xFFFFFF, 4.48f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CapsulePalette::ContrastRatio(Color::FromRgb(c.a), Color::FromRgb(c.b)), c.ratio, 0.01f)
            << std::hex << c.a << " on " << c.b;
}

TEST(CapsulePalette, LettersReadOverEveryCapsuleInBothPalettes) {
    // Capsules stand on the grid's light tiles; a found answer's is drawn at kAnswerAlpha over them.
    const Color tile = Hex("#F3EFFF");
    for (bool safe : {false, true}) {
        for (size_t i = 0; i < CapsulePalette::kCount; ++i) {
            const Color capsule = CapsulePalette::Display(RecordColour(i), safe);
            SCOPED_TRACE((safe ? "safe " : "game ") + std::string(LevelHistory::kColors[i]));
            // A selected or revealed letter stands on the opaque capsule.
            const Color ink = CapsulePalette::ReadableInk(capsule);
            EXPECT_GE(CapsulePalette::ContrastRatio(ink, capsule), CapsulePalette::kMinContrast);
            // A found answer's letters are black over its translucent line.
            const Color found = CapsulePalette::Over(capsule.WithAlpha(LineSpace::kAnswerAlpha), tile);
            EXPECT_GE(CapsulePalette::ContrastRatio(LetterCell::kNormalColor, found),
                      CapsulePalette::kMinContrast);
            if (safe) {
                // The safe mode draws every lit letter in one ink, so it must be the readable one.
                EXPECT_EQ(CapsulePalette::LitInk(true), ink);
            }
        }
    }
}

TEST(CapsulePalette, EachOfTheEightMapsToItsOwnSafeColourAndNothingElseMoves) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i < CapsulePalette::kCount; ++i) {
        const Color game = RecordColour(i).WithAlpha(0.8f);
        EXPECT_EQ(CapsulePalette::IndexOf(game), int(i));
        EXPECT_EQ(CapsulePalette::Display(game, false), game);
        EXPECT_EQ(CapsulePalette::Display(game, true), Color::FromRgb(CapsulePalette::kSafeColors[i], 0.8f))
            << "the opacity is kept";
        seen.insert(CapsulePalette::kSafeColors[i]);
    }
    EXPECT_EQ(seen.size(), CapsulePalette::kCount);
    // The grey of "no colour left", and any other colour, are drawn as they are.
    for (Color other : {Color{0.6f, 0.6f, 0.66f, 1}, Hex("#19ABE9"), Color::White()}) {
        EXPECT_EQ(CapsulePalette::IndexOf(other), -1);
        EXPECT_EQ(CapsulePalette::Display(other, true), other);
    }
}

}  // namespace
}  // namespace ws::test
