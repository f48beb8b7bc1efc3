// Differential fuzzing of the number reader and writer.
//
// Every input is read twice: by TextToNumber and by a reference that shares
// nothing with it. The reference decides which texts are numbers by a pattern
// written down from the rules for a field's text, and reads the ones it accepts
// with the C library's strtold_l in the C locale. Both must accept or reject the
// same texts, read bit for bit the same extended value and the same double, and
// fail with the same error and message. The same bytes also give a whole number
// of hundredths that must survive RoundHundredths, NumberToText and TextToNumber
// unchanged.
#include "Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <optional>
#include <regex>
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
    long double extended = 0; // the value read
    double value = 0;         // the extended value stored as a double
    double nearest = 0;       // the correctly rounded double, for the one-unit check
    bool nearestIsFinite = false;
};

locale_t ClassicLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    return classic;
}

// A number as a field holds it: blanks (code 32 only), an optional sign, the
// digits with at most one decimal comma (a digit or the comma at least), an
// optional exponent, and blanks. The exponent is "E" or "e", an optional sign
// and digits, maybe none; its digits are taken only while the exponent read so
// far is below 500, and a digit left over makes the text no number. So after its
// leading zeros it has at most three digits, or four that begin with 1 to 4.
// The library's matcher recurses for about every character; texts of tens of
// thousands of characters would end the stack, the fuzzer's few thousand do not.
const std::regex NumberPattern(" *([+-]?)([0-9]+(?:,[0-9]*)?|,[0-9]*)"
                               "(?:[Ee]([+-]?)(0*(?:[1-9][0-9]{0,2}|[1-4][0-9]{3})?))? *");

// The accepted text in the C library's form: a zero in front of the mantissa
// and of the exponent's digits gives each at least one digit and changes no
// value, and the decimal comma becomes a point.
std::optional<std::string> CNumberText(std::string_view text)
{
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(text.begin(), text.end(), parts, NumberPattern))
        return std::nullopt;
    std::string mantissa = parts[2].str();
    std::replace(mantissa.begin(), mantissa.end(), ',', '.');
    return parts[1].str() + "0" + mantissa + "e" + parts[3].str() + "0" + parts[4].str();
}

// The C library reads the whole text, or the reference itself is at fault.
template <typename Number>
Number ReadWhole(std::string_view input, const std::string& text, Number (*read)(const char*, char**, locale_t))
{
    char* end = nullptr;
    const Number value = read(text.c_str(), &end, ClassicLocale());
    if (end != text.c_str() + text.size())
        Fail(input,
             "the C library stopped reading '" + text + "' after " + std::to_string(end - text.c_str())
                 + " characters");
    return value;
}

Reading ReferenceRead(std::string_view text)
{
    const std::optional<std::string> cText = CNumberText(text);
    if (!cText)
        return {};
    const long double extended = ReadWhole(text, *cText, strtold_l);
    if (std::isinf(extended))
        return {}; // beyond the extended range
    Reading reading;
    reading.extended = extended;
    reading.value = static_cast<double>(extended);
    if (std::isinf(reading.value)) {
        reading.outcome = Outcome::Overflow;
        return reading;
    }
    reading.outcome = Outcome::Number;
    reading.nearest = ReadWhole(text, *cText, strtod_l);
    reading.nearestIsFinite = std::isfinite(reading.nearest);
    return reading;
}

// The 80 bits of an extended value (the rest of its storage is padding).
bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Show(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", x, x);
    return buffer;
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
        if (!SameBits(value, expected.value))
            Fail(text, "TextToNumber read " + Show(value) + ", the reference " + Show(expected.value));
        const long double extended = TextToExtended(text);
        if (!SameBits(extended, expected.extended))
            Fail(text, "TextToExtended read " + Show(extended) + ", the reference " + Show(expected.extended));
        if (expected.nearestIsFinite && UnitsApart(value, expected.nearest) > 1)
            Fail(text,
                 "TextToNumber read " + Show(value) + ", more than one unit from the nearest double "
                     + Show(expected.nearest));
    } catch (const EOverflow& error) {
        if (expected.outcome != Outcome::Overflow)
            Fail(text,
                 std::string("TextToNumber overflowed, the reference ")
                     + (expected.outcome == Outcome::Number ? "read " + Show(expected.value) : "rejects it"));
        const long double extended = TextToExtended(text);
        if (!SameBits(extended, expected.extended))
            Fail(text, "TextToExtended read " + Show(extended) + ", the reference " + Show(expected.extended));
        if (error.message() != "Gleitkommaüberlauf")
            Fail(text, "overflow message '" + error.message() + "'");
    } catch (const EConvertError& error) {
        if (expected.outcome != Outcome::NotANumber)
            Fail(text,
                 std::string("TextToNumber rejected it, the reference ")
                     + (expected.outcome == Outcome::Number ? "read " + Show(expected.value) : "overflows"));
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
    const std::uint64_t magnitude
        = minus ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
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
            Fail(input, what + ": '" + text + "' reads back as " + Show(back) + ", rounded was " + Show(rounded));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CompareReaders(std::string_view(reinterpret_cast<const char*>(data), size));
    RoundTripHundredths(data, size);
    return 0;
}
