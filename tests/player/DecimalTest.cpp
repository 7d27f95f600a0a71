/*
 * Puts the decimal type through parsing, printing, adding, subtracting, comparing and negating,
 * with text literals for most inputs and expected results. Literals mostly enter through D().
 * Results are judged by ToString() where the number of fraction digits matters, and by the
 * comparison operators where only the value does. Parse, Add and Subtract return an optional,
 * which must be empty for bad text or for a result that does not fit in 96 bits.
 */
#include "player/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace ws {
namespace {

constexpr const char* kMax = "79228162514264337593543950335";    // 2^96 - 1
constexpr const char* kTiny = "0.0000000000000000000000000001";  // 28 fraction digits

// A literal that fails to parse is reported but does not stop the test: the caller goes on with a
// default Decimal.
Decimal D(const char* text) {
    auto d = Decimal::Parse(text);
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

TEST(DecimalTest, ParseAcceptsPlainDecimalsAndKeepsTheirDigits) {
    struct Case {
        const char* text;
        const char* printed;
    };
    // Leading zeros and a plus sign are dropped, trailing fraction zeros stay, and a negative zero
    // prints without its minus.
    const Case cases[] = {
        {"12", "12"},      {"0.50", "0.50"}, {"-3.1", "-3.1"},   {"+7", "7"},
        {"100", "100"},    {"0.35", "0.35"}, {"007.10", "7.10"}, {"-0", "0"},
        {"-0.00", "0.00"}, {kMax, kMax},     {kTiny, kTiny},     {"-0.05", "-0.05"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(d->ToString(), c.printed) << c.text;
    }
}

TEST(DecimalTest, ParseRejectsAnythingElse) {
    const char* cases[] = {"",
                           "+",
                           "-",
                           "1.",
                           ".5",
                           "1.2.3",
                           " 1",
                           "1 ",
                           "1e5",
                           "abc",
                           "1,5",
                           "--1",
                           "+-1",
                           "0x10",
                           "1_0",
                           "\xEF\xBC\x91",
                           "79228162514264337593543950336",    // 2^96
                           "0.00000000000000000000000000001",  // 29 fraction digits
                           "99999999999999999999999999999999999999999"};
    for (const char* text : cases) EXPECT_FALSE(Decimal::Parse(text).has_value()) << '"' << text << '"';
}

TEST(DecimalTest, SumsKeepTheLargerScale) {
    struct Case {
        const char *a, *b;
        bool subtract;
        const char* expected;
    };
    // The longer fraction wins even when the result is zero: 1.5 - 1.5 keeps one fraction digit
    // and prints 0.0.
    const Case cases[] = {
        {"0.25", "0.25", false, "0.50"}, {"100.5", "100", true, "0.5"},     {"3", "-5", false, "-2"},
        {"0.1", "0.20", false, "0.30"},  {"130.25", "100", true, "30.25"},  {"1.5", "1.5", true, "0.0"},
        {"-0.5", "0.5", false, "0.0"},   {"-1", "-0.001", false, "-1.001"}, {kMax, kMax, true, "0"},
    };
    for (const auto& c : cases) {
        auto r = c.subtract ? Decimal::Subtract(D(c.a), D(c.b)) : Decimal::Add(D(c.a), D(c.b));
        ASSERT_TRUE(r.has_value()) << c.a << (c.subtract ? " - " : " + ") << c.b;
        EXPECT_EQ(r->ToString(), c.expected) << c.a << (c.subtract ? " - " : " + ") << c.b;
    }
}

TEST(DecimalTest, SumsBeyondNinetySixBitsAreRefused) {
    EXPECT_FALSE(Decimal::Add(D(kMax), Decimal::FromInt(1)).has_value());
    EXPECT_FALSE(Decimal::Subtract(D(kMax).Negate(), Decimal::FromInt(1)).has_value());
    // Aligning the scales alone would overflow.
    EXPECT_FALSE(Decimal::Add(D(kMax), D(kTiny)).has_value());
}

TEST(DecimalTest, ComparesByValueAcrossScales) {
    EXPECT_EQ(D("0.5"), D("0.50"));
    EXPECT_EQ(D("-0"), D("0.000"));
    EXPECT_LT(D("99.99"), Decimal::FromInt(100));
    EXPECT_LE(Decimal::FromInt(100), D("100.00"));
    EXPECT_GE(D("100.00"), Decimal::FromInt(100));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("-0.01"), Decimal());
    EXPECT_GT(D("1.0000000000000000000000000001"), Decimal::FromInt(1));
    EXPECT_LT(D(kTiny), D("0.001"));
    // Both sides hold the same digits and differ only in scale. Comparing digits alone would call
    // them equal, and multiplying kMax by 10 to align the scales would not fit in 96 bits.
    EXPECT_GT(D(kMax), D("7922816251426433759354395033.5"));
}

TEST(DecimalTest, FromIntAndNegate) {
    // The magnitude 2^63 has no positive int64_t, so negating the input in its own type would
    // overflow.
    EXPECT_EQ(Decimal::FromInt(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::FromInt(0).ToString(), "0");
    EXPECT_EQ(D("0.50").Negate().ToString(), "-0.50");
    EXPECT_EQ(D("-0.50").Negate().ToString(), "0.50");
    EXPECT_EQ(Decimal().Negate().ToString(), "0");
}

}  // namespace
}  // namespace ws
