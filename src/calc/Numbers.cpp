#include "Numbers.h"

#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace voltaro {

std::string NotANumberMessage(std::string_view text)
{
    return "'\u2068" + std::string(text) + "\u2069' ist kein gültiger Gleitkommawert";
}

EConvertError::EConvertError(std::string text) : FloatError(NotANumberMessage(text)), m_text(std::move(text)) {}

EInvalidOp::EInvalidOp() : FloatError(std::string(InvalidOperationMessage)) {}

EOverflow::EOverflow() : FloatError(std::string(OverflowMessage)) {}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<long double> ReadExtended(std::string_view text)
{
    const std::size_t end = text.size();
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < end && text[i] == ' ')
            ++i;
    };
    // The integer and fraction digits as one run; the fraction's length lowers the exponent.
    std::string digits;
    const auto readDigits = [&] {
        const std::size_t start = i;
        while (i < end && IsDigit(text[i]))
            ++i;
        digits.append(text.substr(start, i - start));
        return static_cast<long long>(i - start);
    };

    skipBlanks();
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';

    const std::size_t mantissaStart = i;
    long long fractionDigits = 0;
    readDigits();
    if (i < end && text[i] == DecimalSeparator) {
        ++i;
        fractionDigits = readDigits();
    }
    if (i == mantissaStart)
        return std::nullopt;

    int exponent = 0;
    bool exponentNegative = false;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        // Digits are taken only while the exponent is below 500; any further
        // digit is left over and makes the text invalid below.
        while (i < end && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
    }
    skipBlanks();
    if (i != end)
        return std::nullopt;

    const long double magnitude = DecimalToExtended(digits, (exponentNegative ? -exponent : exponent) - fractionDigits);
    if (std::isinf(magnitude))
        return std::nullopt; // beyond the extended range
    return negative ? -magnitude : magnitude;
}

long double TextToExtended(std::string_view text)
{
    if (const std::optional<long double> value = ReadExtended(text))
        return *value;
    throw EConvertError(std::string(text));
}

double TextToNumber(std::string_view text)
{
    if (const std::optional<double> stored = StoreDouble(TextToExtended(text)))
        return *stored;
    throw EOverflow();
}

std::optional<double> StoreDouble(long double value)
{
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value))
        return std::nullopt;
    return stored;
}

std::optional<double> TryRoundHundredths(int n, double x)
{
    long double power = 1;
    for (int k = 0; k < std::abs(n); ++k)
        power *= 100;
    const double p = static_cast<double>(n >= 0 ? power : 1 / power);

    // nearbyintl rounds in the processor's default mode: nearest, ties to even.
    const long double whole = std::nearbyintl(static_cast<long double>(x) * p);
    constexpr long double int64Limit = 9223372036854775808.0L; // 2^63
    if (!(whole >= -int64Limit && whole < int64Limit))
        return std::nullopt;
    const auto held = static_cast<std::int64_t>(whole);
    return static_cast<double>(static_cast<long double>(held) / p);
}

double RoundHundredths(int n, double x)
{
    if (const std::optional<double> rounded = TryRoundHundredths(n, x))
        return *rounded;
    throw EInvalidOp();
}

std::string NumberToText(double x)
{
    if (x == 0)
        return "0"; // negative zero too

    // The general format with 15 significant digits, correctly rounded and
    // without trailing zeros: fixed from 0.0001 to below 10^15, else
    // scientific ("1.5e-05"), whose exponent is then written "E-5". The double
    // is widened exactly, so its own conversion gives the extended value's digits.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
    std::string text(buffer, written.ptr);
    if (const std::size_t ePos = text.find('e'); ePos != std::string::npos) {
        const char* exponentStart = text.data() + ePos + 1;
        if (*exponentStart == '+')
            ++exponentStart;
        int exponent = 0;
        std::from_chars(exponentStart, text.data() + text.size(), exponent);
        text.replace(ePos, std::string::npos, 'E' + std::to_string(exponent));
    }
    std::replace(text.begin(), text.end(), '.', DecimalSeparator);
    return text;
}

std::string ApplicationErrorText(std::string_view message)
{
    std::string text(message);
    // Compared as unsigned bytes: every non-ASCII character sorts after ".".
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace voltaro
