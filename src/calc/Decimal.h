#pragma once

// Decimal digits to the 80-bit extended type, correctly rounded, in plain C++:
// the same value on every platform and under every locale, without the C
// library's reader (which Windows' runtime does not offer at this precision).

#include <string_view>

namespace voltaro {

// The digits ('0' to '9' only, any number of them, leading and trailing zeros
// allowed) times ten to the power `exponent`, rounded to the nearest extended
// value, halfway cases to the even one; subnormal values are rounded to their
// own precision, values beyond the largest finite one give infinity. Never
// negative: the caller applies a sign.
long double DecimalToExtended(std::string_view digits, long long exponent);

} // namespace voltaro
