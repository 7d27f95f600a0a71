#pragma once
// An exact decimal number for amounts of cash: a base-10 significand of up to 96 bits and a scale
// (count of fraction digits, 0 to 28). The scale is kept as written and through sums, so 0.25 + 0.25
// prints as "0.50"; comparisons go by value, so 0.5 == 0.50. Text uses "." as the point.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ws {

class Decimal {
public:
    static constexpr int kMaxScale = 28;

    // Zero with no fraction digits.
    constexpr Decimal() = default;

    static Decimal FromInt(int64_t value);
    // Strict: optional "+" or "-", one or more digits, optionally "." and one or more digits.
    // Nothing else (no spaces, no exponent, no "1." or ".5"); more than 28 fraction digits or a
    // significand beyond 96 bits is rejected. Returns nullopt on any failure.
    static std::optional<Decimal> Parse(std::string_view text);

    // Exact sum and difference, with the larger scale of the two. Nullopt when the result does not
    // fit in 96 bits.
    static std::optional<Decimal> Add(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> Subtract(const Decimal& a, const Decimal& b);
    Decimal Negate() const;

    // All fraction digits are written: "0.50", "-3.1", "100".
    std::string ToString() const;

    int Scale() const { return m_Scale; }
    bool IsZero() const { return m_Magnitude == 0; }
    bool IsNegative() const { return m_Negative; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

private:
    // __extension__ keeps -Wpedantic quiet about the compiler's 128-bit integer.
    __extension__ typedef unsigned __int128 U128;
    // -1, 0 or 1.
    static int Compare(const Decimal& a, const Decimal& b);
    static int CompareMagnitude(const Decimal& a, const Decimal& b);

    U128 m_Magnitude = 0;     // below 2^96
    bool m_Negative = false;  // never set for zero
    uint8_t m_Scale = 0;
};

}  // namespace ws
