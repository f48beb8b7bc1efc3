#pragma once

// Reading, rounding and writing the numbers of every field: German decimal
// comma, no grouping, 80-bit extended arithmetic. The decimal separator is
// fixed here and never taken from the process locale, so regional settings
// cannot change a figure.

#include <cfloat>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

static_assert(LDBL_MANT_DIG == 64,
              "Voltaro computes in 80-bit extended precision; this platform's long double is not "
              "the x87 extended type, and its figures would differ.");

namespace voltaro {

inline constexpr char DecimalSeparator = ',';

// The errors that end a handler and reach the application error box. message()
// is the text the box shows before ApplicationErrorText adds its full stop;
// what() is the same up to the first NUL that a pasted text may hold.
class FloatError : public std::runtime_error {
public:
    explicit FloatError(const std::string& message) : std::runtime_error(message), m_message(message) {}
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A field's text is not a number. The message quotes it between the isolate
// marks U+2068 and U+2069, so that direction marks in a pasted text turn only
// the quoted text around, never the rest of the message.
class EConvertError : public FloatError {
public:
    explicit EConvertError(std::string text);
    const std::string& text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// A rounded value does not fit the 64-bit integer.
class EInvalidOp : public FloatError {
public:
    EInvalidOp();
};

// A result leaves the double range.
class EOverflow : public FloatError {
public:
    EOverflow();
};

// Reads a field's text (UTF-8) as a number; throws EConvertError or EOverflow.
double TextToNumber(std::string_view text);

// The extended value TextToNumber reads before storing it as a double
// (correctly rounded); throws EConvertError.
long double TextToExtended(std::string_view text);

// The same reading without an exception: none when the text is not a number.
// The calculators read every field this way, so that a mistyped field costs
// no unwinding.
std::optional<long double> ReadExtended(std::string_view text);

// x rounded to a multiple of 100^-n, halfway cases to even; throws EInvalidOp.
double RoundHundredths(int n, double x);

// Writes x with at most 15 significant digits and a decimal comma.
std::string NumberToText(double x);

// Stores an extended result as a double, as every held value is stored;
// throws EOverflow when it does not fit.
double StoreDouble(long double value);

// The text of the application error box for a message: a full stop is added
// whenever the last character sorts after ".".
std::string ApplicationErrorText(std::string_view message);

} // namespace voltaro
