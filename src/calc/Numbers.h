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

// The messages of the number errors, as the application error box shows them
// before ApplicationErrorText adds its full stop. A text that is not a number
// is quoted between the isolate marks U+2068 and U+2069, so that direction
// marks in a pasted text turn only the quoted text around, never the rest of
// the message.
std::string NotANumberMessage(std::string_view text);
inline constexpr std::string_view InvalidOperationMessage = "Ungültige Gleitkommaoperation";
inline constexpr std::string_view OverflowMessage = "Gleitkommaüberlauf";

// Each step with its outcome as a value: none when it fails, and the caller
// names the failure by its message above. The calculators work with these, so
// that a mistyped or pasted field costs no unwinding.

// A field's text (UTF-8) as an extended value, correctly rounded; none when it
// is not a number (NotANumberMessage).
std::optional<long double> ReadExtended(std::string_view text);

// An extended result stored as a double, as every held value is stored; none
// when it does not fit (OverflowMessage).
std::optional<double> StoreDouble(long double value);

// x rounded to a multiple of 100^-n, halfway cases to even; none when the
// scaled value does not fit the 64-bit integer (InvalidOperationMessage).
std::optional<double> TryRoundHundredths(int n, double x);

// Writes x with at most 15 significant digits and a decimal comma.
std::string NumberToText(double x);

// The text of the application error box for a message: a full stop is added
// whenever the last character sorts after ".".
std::string ApplicationErrorText(std::string_view message);

// The same steps for the programs that call them, each failure thrown: the
// errors that end a handler and reach the application error box. message() is
// the text the box shows before ApplicationErrorText adds its full stop;
// what() is the same up to the first NUL that a pasted text may hold.
class FloatError : public std::runtime_error {
public:
    explicit FloatError(const std::string& message) : std::runtime_error(message), m_message(message) {}
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// A field's text is not a number (NotANumberMessage).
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

// Reads a field's text as a number: ReadExtended, then StoreDouble; throws
// EConvertError or EOverflow.
double TextToNumber(std::string_view text);

// The extended value TextToNumber reads before storing it: ReadExtended;
// throws EConvertError.
long double TextToExtended(std::string_view text);

// Rounds as TryRoundHundredths does; throws EInvalidOp.
double RoundHundredths(int n, double x);

} // namespace voltaro
