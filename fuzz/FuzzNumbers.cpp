// Differential fuzzing of the number reader and writer.
//
// Every input is read twice: by TextToNumber and by the small reader below,
// which is written from the number grammar alone and decides without asking
// the code under test. Both must accept or reject the same texts, read the same
// value and fail with the same error and message. The same bytes also give a
// whole number of hundredths that must survive RoundHundredths, NumberToText
// and TextToNumber unchanged.

#include "Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace voltaro;

[[noreturn]] void Fail(std::string_view input, const std::string& what)
{
    std::fprintf(stderr, "MISMATCH for input '");
    for (unsigned char c : input) {
        if (c >= 32 && c < 127 && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "' (%zu bytes): %s\n", input.size(), what.c_str());
    std::abort();
}

std::string Show(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g (%a)", x, x);
    return buffer;
}

// ---- The reference reader ----------------------------------------------------

enum class Outcome { Number, NotANumber, Overflow };

struct Reading {
    Outcome outcome = Outcome::NotANumber;
    double value = 0;     // the extended value stored as a double
    double nearest = 0;   // the correctly rounded double, for the one-unit check
    bool nearestIsFinite = false;
};

Reading ReferenceRead(std::string_view s)
{
    std::size_t at = 0;
    const auto more = [&] { return at < s.size(); };
    const auto digit = [&] { return more() && s[at] >= '0' && s[at] <= '9'; };

    while (more() && s[at] == ' ')
        ++at;
    bool minus = false;
    if (more() && s[at] == '-') {
        minus = true;
        ++at;
    } else if (more() && s[at] == '+') {
        ++at;
    }

    // All mantissa digits in one run; the fraction's length moves the exponent.
    std::string mantissa;
    bool consumed = false;
    for (; digit(); ++at, consumed = true)
        mantissa += s[at];
    long long fractionDigits = 0;
    if (more() && s[at] == ',') {
        consumed = true;
        for (++at; digit(); ++at, ++fractionDigits)
            mantissa += s[at];
    }
    if (!consumed)
        return {};

    long long exponent = 0;
    if (more() && (s[at] == 'e' || s[at] == 'E')) {
        ++at;
        bool exponentMinus = false;
        if (more() && (s[at] == '+' || s[at] == '-'))
            exponentMinus = s[at++] == '-';
        long long read = 0;
        while (digit() && read < 500)
            read = read * 10 + (s[at++] - '0');
        exponent = exponentMinus ? -read : read;
    }
    while (more() && s[at] == ' ')
        ++at;
    if (more())
        return {};

    if (mantissa.empty())
        mantissa = "0";
    const std::string plain = std::string(minus ? "-" : "") + mantissa + "e"
                              + std::to_string(exponent - fractionDigits);

    // The fuzzer never changes the C locale, and this text has no separator anyway.
    errno = 0;
    const long double extended = std::strtold(plain.c_str(), nullptr);
    if (std::isinf(extended))
        return {};
    Reading reading;
    reading.value = static_cast<double>(extended);
    if (std::isinf(reading.value)) {
        reading.outcome = Outcome::Overflow;
        return reading;
    }
    reading.outcome = Outcome::Number;
    reading.nearest = std::strtod(plain.c_str(), nullptr);
    reading.nearestIsFinite = std::isfinite(reading.nearest);
    return reading;
}

// Distance in units of the last place between two finite doubles of any sign.
std::uint64_t UnitsApart(double a, double b)
{
    const auto ordered = [](double x) {
        std::int64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t x = ordered(a);
    const std::int64_t y = ordered(b);
    return x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                 : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
}

void CompareReaders(std::string_view text)
{
    const Reading expected = ReferenceRead(text);
    try {
        const double value = TextToNumber(text);
        if (expected.outcome == Outcome::NotANumber)
            Fail(text, "TextToNumber accepted it as " + Show(value) + ", the reference rejects it");
        if (expected.outcome == Outcome::Overflow)
            Fail(text, "TextToNumber read " + Show(value) + ", the reference overflows");
        if (std::signbit(value) != std::signbit(expected.value)
            || UnitsApart(value, expected.value) > 1)
            Fail(text, "TextToNumber read " + Show(value) + ", the reference " + Show(expected.value));
        if (expected.nearestIsFinite && UnitsApart(value, expected.nearest) > 1)
            Fail(text, "TextToNumber read " + Show(value) + ", more than one unit from the nearest double "
                           + Show(expected.nearest));
    } catch (const EOverflow& error) {
        if (expected.outcome != Outcome::Overflow)
            Fail(text, std::string("TextToNumber overflowed, the reference ")
                           + (expected.outcome == Outcome::Number ? "read " + Show(expected.value)
                                                                 : "rejects it"));
        if (error.message() != "Gleitkommaüberlauf")
            Fail(text, "overflow message '" + error.message() + "'");
    } catch (const EConvertError& error) {
        if (expected.outcome != Outcome::NotANumber)
            Fail(text, std::string("TextToNumber rejected it, the reference ")
                           + (expected.outcome == Outcome::Number ? "read " + Show(expected.value)
                                                                 : "overflows"));
        if (error.text() != text)
            Fail(text, "the error keeps the text '" + error.text() + "'");
        // The whole text, NULs included, between the isolate marks U+2068 and U+2069.
        const std::string message = "'\u2068" + std::string(text) + "\u2069' ist kein gültiger Gleitkommawert";
        if (error.message() != message)
            Fail(text, "conversion message '" + error.message() + "'");
    }
    // Any other exception escapes and is reported by libFuzzer as a crash.
}

// ---- Round trip of hundredths ------------------------------------------------

// The whole number of hundredths written out by integer arithmetic alone.
std::string HundredthsText(std::int64_t hundredths)
{
    const bool minus = hundredths < 0;
    const std::uint64_t magnitude = minus ? 0 - static_cast<std::uint64_t>(hundredths)
                                          : static_cast<std::uint64_t>(hundredths);
    std::string text = (minus ? "-" : "") + std::to_string(magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        text += ',';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

void RoundTripHundredths(const std::uint8_t* data, std::size_t size)
{
    // Eight bytes give the count of hundredths, a ninth how far to shrink it, so
    // every magnitude from cents to the int64 limit is visited.
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < 8 && k < size; ++k)
        bits |= static_cast<std::uint64_t>(data[k]) << (8 * k);
    const unsigned shift = size > 8 ? data[8] % 64 : 0;
    const std::int64_t k = static_cast<std::int64_t>(bits) >> shift;
    const double x = static_cast<double>(static_cast<long double>(k) / 100);
    const std::string what = "hundredths " + std::to_string(k) + ", x = " + Show(x);
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    double rounded = 0;
    try {
        rounded = RoundHundredths(1, x);
    } catch (const EInvalidOp&) {
        // Only a scaled value outside the int64 range may fail.
        if (std::fabs(std::nearbyintl(static_cast<long double>(x) * 100)) < 0x1p63L)
            Fail(input, what + ": RoundHundredths failed");
        return;
    }

    const std::string text = NumberToText(rounded);
    double back = 0;
    try {
        back = TextToNumber(text);
    } catch (const FloatError& error) {
        Fail(input, what + ": NumberToText wrote '" + text + "', which reads as " + error.what());
    }

    if (k > -1'000'000'000'000'000LL && k < 1'000'000'000'000'000LL) {
        // Fifteen digits hold every such amount: exact text, exact value.
        if (rounded != x)
            Fail(input, what + ": RoundHundredths moved a whole number of hundredths to " + Show(rounded));
        if (text != HundredthsText(k))
            Fail(input, what + ": written '" + text + "', expected '" + HundredthsText(k) + "'");
        if (back != rounded)
            Fail(input, what + ": '" + text + "' reads back as " + Show(back));
    } else {
        // Beyond fifteen digits: within half a unit of the fifteenth digit, plus
        // the one unit in the last place the reader may be off.
        const long double magnitude = std::fabs(static_cast<long double>(rounded));
        const long double unit = std::pow(10.0L, std::floor(std::log10(magnitude)) - 14);
        const long double lastPlace = std::nextafter(std::fabs(back), HUGE_VAL) - std::fabs(back);
        if (std::fabs(static_cast<long double>(back) - rounded) > unit / 2 + lastPlace)
            Fail(input, what + ": '" + text + "' reads back as " + Show(back) + ", rounded was "
                            + Show(rounded));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CompareReaders(std::string_view(reinterpret_cast<const char*>(data), size));
    RoundTripHundredths(data, size);
    return 0;
}
