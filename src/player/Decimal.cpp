/*
 * Does exact decimal arithmetic on an unsigned 128-bit magnitude, a sign and a scale. Parse and
 * FromInt build values; Add brings both operands to the larger scale before combining them, and
 * Subtract and the comparisons rest on the same idea. Results are kept below 2^96 and zero never
 * carries a sign, which Compare depends on.
 */
#include "player/Decimal.h"

#include <algorithm>

namespace ws {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr U128 kMagnitudeLimit = U128(1) << 96;  // exclusive
// Aligned operands stay below this, so their sum cannot wrap.
constexpr U128 kAlignLimit = U128(1) << 126;

// Called with n from 0 to 28 here; 10^28 is below 2^96, so the product fits.
constexpr U128 Pow10(int n) {
    U128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// magnitude * 10^digits, or false when it would reach kAlignLimit.
bool ScaleUp(U128 magnitude, int digits, U128& out) {
    U128 p = Pow10(digits);
    // Tested by division before multiplying, because the product itself could wrap.
    if (magnitude != 0 && magnitude > (kAlignLimit - 1) / p) return false;
    out = magnitude * p;
    return true;
}

}  // namespace

Decimal Decimal::FromInt(int64_t value) {
    Decimal d;
    d.m_Negative = value < 0;
    // Through unsigned arithmetic, so INT64_MIN negates without overflow.
    uint64_t mag = d.m_Negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.m_Magnitude = mag;
    return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    U128 magnitude = 0;
    int intDigits = 0, fracDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            // Refuses a second point and ".5"; the check after the loop catches "1." and text
            // without digits.
            if (seenPoint || intDigits == 0) return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        if (seenPoint && ++fracDigits > kMaxScale) return std::nullopt;
        if (!seenPoint) ++intDigits;
        // "12.50" builds magnitude 1250 with two fraction digits.
        magnitude = magnitude * 10 + U128(c - '0');
        // Checked after each digit: the value before was below 2^96, so times ten plus a digit
        // cannot wrap 128 bits.
        if (magnitude >= kMagnitudeLimit) return std::nullopt;
    }
    if (intDigits == 0 || (seenPoint && fracDigits == 0)) return std::nullopt;
    Decimal d;
    d.m_Magnitude = magnitude;
    // "-0.00" becomes plain zero, with its scale of 2 kept.
    d.m_Negative = negative && magnitude != 0;
    d.m_Scale = uint8_t(fracDigits);
    return d;
}

// For 0.25 + 1.5 the scale is 2, the operands become 25 and 150, and the sum 175 prints as "1.75".
std::optional<Decimal> Decimal::Add(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.m_Scale, b.m_Scale);
    U128 ma = 0, mb = 0;
    if (!ScaleUp(a.m_Magnitude, scale - a.m_Scale, ma) || !ScaleUp(b.m_Magnitude, scale - b.m_Scale, mb))
        return std::nullopt;
    Decimal r;
    r.m_Scale = uint8_t(scale);
    // Equal signs add; otherwise the smaller magnitude is taken from the larger, whose sign wins,
    // so the unsigned difference never goes below zero.
    if (a.m_Negative == b.m_Negative) {
        r.m_Magnitude = ma + mb;
        r.m_Negative = a.m_Negative;
    } else if (ma >= mb) {
        r.m_Magnitude = ma - mb;
        r.m_Negative = a.m_Negative;
    } else {
        r.m_Magnitude = mb - ma;
        r.m_Negative = b.m_Negative;
    }
    if (r.m_Magnitude >= kMagnitudeLimit) return std::nullopt;
    if (r.m_Magnitude == 0) r.m_Negative = false;
    return r;
}

std::optional<Decimal> Decimal::Subtract(const Decimal& a, const Decimal& b) {
    return Add(a, b.Negate());
}

Decimal Decimal::Negate() const {
    Decimal d = *this;
    d.m_Negative = !m_Negative && m_Magnitude != 0;
    return d;
}

std::string Decimal::ToString() const {
    std::string digits;
    // Digits come out lowest first. Magnitude 5 with scale 2 is padded to "500", reversed to "005"
    // and printed as "0.05".
    U128 m = m_Magnitude;
    do {
        digits.push_back(char('0' + int(m % 10)));
        m /= 10;
    } while (m != 0);
    // At least one digit before the point.
    while (digits.size() < size_t(m_Scale) + 1) digits.push_back('0');
    std::reverse(digits.begin(), digits.end());
    if (m_Scale > 0) digits.insert(digits.end() - m_Scale, '.');
    if (m_Negative) digits.insert(digits.begin(), '-');
    return digits;
}

int Decimal::CompareMagnitude(const Decimal& a, const Decimal& b) {
    // Whole parts first (both below 2^96), then the fractions aligned to the larger scale, which
    // stay below 10^28 and so cannot overflow.
    U128 pa = Pow10(a.m_Scale), pb = Pow10(b.m_Scale);
    // For 1.5 and 1.25 the whole parts are both 1, and the fractions align to 50 and 25, so the
    // first is larger.
    U128 ia = a.m_Magnitude / pa, ib = b.m_Magnitude / pb;
    if (ia != ib) return ia < ib ? -1 : 1;
    int scale = std::max(a.m_Scale, b.m_Scale);
    U128 fa = (a.m_Magnitude % pa) * Pow10(scale - a.m_Scale);
    U128 fb = (b.m_Magnitude % pb) * Pow10(scale - b.m_Scale);
    if (fa != fb) return fa < fb ? -1 : 1;
    return 0;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Differing signs settle the order, since zero is never negative. For two negatives the
    // magnitude order is reversed: -3 is below -2.
    if (a.m_Negative != b.m_Negative) return a.m_Negative ? -1 : 1;
    int c = CompareMagnitude(a, b);
    return a.m_Negative ? -c : c;
}

}  // namespace ws
