#include "Decimal.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace voltaro {

namespace {

constexpr int SignificandBits = LDBL_MANT_DIG;                            // 64
constexpr long long LowestBit = LDBL_MIN_EXP - 1 - (SignificandBits - 1); // the smallest subnormal, 2^-16445
constexpr long long HighestLeadingBit = LDBL_MAX_EXP - 1;                 // 2^16383

// Ten to the powers 0 to 27 are exact in 64 bits (5^27 < 2^64), so one
// multiplication or division by them is correctly rounded.
constexpr int ExactPowers = 27;
constexpr std::array<long double, ExactPowers + 1> PowersOfTen = [] {
    std::array<long double, ExactPowers + 1> powers{};
    long double power = 1;
    for (auto& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// A non-negative whole number of any size, least significant 32 bits first.
class Natural {
public:
    explicit Natural(std::uint32_t value = 0)
    {
        if (value != 0)
            m_limbs.push_back(value);
    }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (auto& limb : m_limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
    }

    void MultiplyByPowerOfFive(long long power)
    {
        constexpr std::uint32_t FiveTo13 = 1220703125; // the largest power of five in 32 bits
        for (; power >= 13; power -= 13)
            MultiplyAdd(FiveTo13, 0);
        std::uint32_t rest = 1;
        for (; power > 0; --power)
            rest *= 5;
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(long long bits)
    {
        if (m_limbs.empty() || bits <= 0)
            return;
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto offset = static_cast<unsigned>(bits % 32);
        if (offset != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : m_limbs) {
                const std::uint32_t next = limb >> (32 - offset);
                limb = (limb << offset) | carry;
                carry = next;
            }
            if (carry != 0)
                m_limbs.push_back(carry);
        }
        m_limbs.insert(m_limbs.begin(), limbs, 0);
    }

    void ShiftRightOne()
    {
        for (std::size_t k = 0; k < m_limbs.size(); ++k) {
            const std::uint32_t high = k + 1 < m_limbs.size() ? m_limbs[k + 1] << 31 : 0;
            m_limbs[k] = (m_limbs[k] >> 1) | high;
        }
        Trim();
    }

    long long BitLength() const
    {
        if (m_limbs.empty())
            return 0;
        long long length = static_cast<long long>(m_limbs.size() - 1) * 32;
        for (std::uint32_t top = m_limbs.back(); top != 0; top >>= 1)
            ++length;
        return length;
    }

    friend int Compare(const Natural& a, const Natural& b)
    {
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t k = a.m_limbs.size(); k-- > 0;) {
            if (a.m_limbs[k] != b.m_limbs[k])
                return a.m_limbs[k] < b.m_limbs[k] ? -1 : 1;
        }
        return 0;
    }

    // *this -= other, where other <= *this.
    void Subtract(const Natural& other)
    {
        std::uint32_t borrow = 0;
        for (std::size_t k = 0; k < m_limbs.size(); ++k) {
            const std::uint64_t take = std::uint64_t{k < other.m_limbs.size() ? other.m_limbs[k] : 0} + borrow;
            borrow = m_limbs[k] < take ? 1 : 0;
            m_limbs[k] = static_cast<std::uint32_t>(m_limbs[k] - take);
        }
        Trim();
    }

private:
    void Trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

Natural FromDigits(std::string_view digits)
{
    Natural value;
    std::size_t at = 0;
    while (at < digits.size()) {
        // Nine digits at a time fit one limb.
        std::uint32_t chunk = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < 9 && at < digits.size(); ++k, ++at) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at] - '0');
            scale *= 10;
        }
        value.MultiplyAdd(scale, chunk);
    }
    return value;
}

// value * 2^bits; a negative count leaves it as it is.
Natural Shifted(Natural value, long long bits)
{
    value.ShiftLeft(bits);
    return value;
}

// numerator / denominator rounded to the nearest whole number, ties to even,
// when the quotient is below 2^64. Returns false when rounding reaches 2^64.
bool RoundedQuotient(Natural numerator, const Natural& denominator, std::uint64_t& quotient)
{
    Natural step = Shifted(denominator, SignificandBits - 1);
    quotient = 0;
    for (int bit = SignificandBits - 1; bit >= 0; --bit) {
        if (Compare(numerator, step) >= 0) {
            numerator.Subtract(step);
            quotient |= std::uint64_t{1} << bit;
        }
        step.ShiftRightOne();
    }
    // numerator is now the remainder: compare twice of it with the denominator.
    numerator.ShiftLeft(1);
    const int half = Compare(numerator, denominator);
    if (half > 0 || (half == 0 && (quotient & 1) != 0))
        return ++quotient != 0;
    return true;
}

// The exact value is numerator / denominator * 2^binaryExponent; both are non-zero.
long double RoundExactly(const Natural& numerator, const Natural& denominator, long long binaryExponent)
{
    // Scale by 2^shift so that the quotient has exactly 64 bits ...
    long long shift = SignificandBits - 1 - (numerator.BitLength() - denominator.BitLength());
    // (numerator * 2^shift against denominator * 2^63; a negative shift scales the other side.)
    if (Compare(Shifted(numerator, shift), Shifted(denominator, SignificandBits - 1 + std::max(-shift, 0LL))) < 0)
        ++shift;
    // ... or fewer, when the value lies in the subnormal range.
    long long lowestBit = binaryExponent - shift;
    if (lowestBit < LowestBit) {
        shift -= LowestBit - lowestBit;
        lowestBit = LowestBit;
    }

    std::uint64_t significand = 0;
    if (!RoundedQuotient(Shifted(numerator, shift), Shifted(denominator, -shift), significand)) {
        significand = std::uint64_t{1} << (SignificandBits - 1);
        ++lowestBit;
    }
    if (lowestBit + SignificandBits - 1 > HighestLeadingBit)
        return std::numeric_limits<long double>::infinity();
    return std::ldexp(static_cast<long double>(significand), static_cast<int>(lowestBit));
}

} // namespace

long double DecimalToExtended(std::string_view digits, long long exponent)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits.empty())
        return 0;

    // The value lies in [10^(count - 1 + exponent), 10^(count + exponent)).
    const auto count = static_cast<long long>(digits.size());
    if (count - 1 + exponent > LDBL_MAX_10_EXP)
        return std::numeric_limits<long double>::infinity();
    if (count + exponent <= -4951) // below half the smallest subnormal, 2^-16446 = 1.82e-4951
        return 0;

    if (count <= 19 && exponent >= -ExactPowers && exponent <= ExactPowers) {
        // Up to 19 digits fit 64 bits exactly: one correctly rounded operation.
        std::uint64_t whole = 0;
        for (char c : digits)
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
        const long double value = static_cast<long double>(whole);
        return exponent >= 0 ? value * PowersOfTen[static_cast<std::size_t>(exponent)]
                             : value / PowersOfTen[static_cast<std::size_t>(-exponent)];
    }

    // digits * 10^exponent = (digits * 5^exponent) * 2^exponent, or
    // digits / 5^-exponent * 2^exponent, in exact whole numbers.
    Natural numerator = FromDigits(digits);
    Natural denominator(1);
    if (exponent >= 0)
        numerator.MultiplyByPowerOfFive(exponent);
    else
        denominator.MultiplyByPowerOfFive(-exponent);
    return RoundExactly(numerator, denominator, exponent);
}

} // namespace voltaro
