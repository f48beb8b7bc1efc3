#include "Numbers.h"

#include "NamedCase.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

namespace voltaro {
namespace {

using test::PrintTo;

using namespace std::string_view_literals;

struct Accepted {
    const char* name;
    const char* text;
    double value;
};

class TextToNumberAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(TextToNumberAccepts, ReadsTheValue)
{
    const double value = TextToNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToNumberAccepts,
    testing::Values(
        Accepted{.name = "integer", .text = "60", .value = 60},
        Accepted{.name = "decimal_comma", .text = "28,5", .value = 28.5},
        Accepted{.name = "tenth", .text = "0,1", .value = 0.1}, Accepted{.name = "lone_comma", .text = ",", .value = 0},
        Accepted{.name = "leading_comma", .text = ",5", .value = 0.5},
        Accepted{.name = "trailing_comma", .text = "5,", .value = 5},
        Accepted{.name = "blanks_around", .text = "  12,5  ", .value = 12.5},
        Accepted{.name = "plus_sign", .text = "+7", .value = 7},
        Accepted{.name = "minus_sign", .text = "-2,25", .value = -2.25},
        Accepted{.name = "minus_zero", .text = "-0", .value = -0.0},
        Accepted{.name = "exponent", .text = "1,5e3", .value = 1500},
        Accepted{.name = "upper_negative_exponent", .text = "25E-1", .value = 2.5},
        Accepted{.name = "blank_after_exponent", .text = "4e2 ", .value = 400},
        Accepted{.name = "empty_exponent", .text = "5e", .value = 5},
        Accepted{.name = "exponent_sign_only", .text = "5e+", .value = 5},
        Accepted{.name = "comma_and_exponent", .text = ",e5", .value = 0},
        Accepted{.name = "exponent_leading_zeros", .text = "1e0000000002", .value = 100},
        Accepted{.name = "exponent_of_500", .text = "0e500", .value = 0},
        Accepted{.name = "four_digit_exponent_below_500_first", .text = "0e4999", .value = 0},
        Accepted{.name = "underflow_is_zero", .text = "1e-4999", .value = 0},
        Accepted{.name = "many_digits", .text = "000000000000000000001,2500000000000000000000", .value = 1.25},
        Accepted{.name = "largest_double_digits", .text = "1,7976931348623157e308", .value = 1.7976931348623157e308}),
    test::RowName);

// The extended value before it is stored: correctly rounded to 64 significant
// bits, halfway cases to even, subnormals at their own precision. Expected values
// are the exact ones, written as hexadecimal literals.
struct Extended {
    const char* name;
    std::string text;
    long double value;
};

class TextToExtendedReads : public testing::TestWithParam<Extended> {};

TEST_P(TextToExtendedReads, CorrectlyRounded)
{
    const long double value = TextToExtended(GetParam().text);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

const std::string ThousandsOfZeros(4000, '0');

INSTANTIATE_TEST_SUITE_P(
    Rounding, TextToExtendedReads,
    testing::Values(
        Extended{.name = "tenth", .text = "0,1", .value = 0xc.ccccccccccccccdp-7L},
        Extended{.name = "twenty_digits", .text = "12345678901234567891", .value = 0xa.b54a98ceb1f0ad3p+60L},
        Extended{.name = "halfway_stays_even", .text = "18446744073709551617", .value = 0x1p64L},
        Extended{.name = "halfway_goes_up_to_even", .text = "18446744073709551619", .value = 0x8.000000000000002p+61L},
        Extended{.name = "negative_halfway", .text = "-18446744073709551619", .value = -0x8.000000000000002p+61L},
        Extended{.name = "just_beyond_halfway",
                 .text = "18446744073709551617,000000000000000000000000000001",
                 .value = 0x8.000000000000001p+61L},
        Extended{
            .name = "just_short_of_halfway", .text = "18446744073709551616,99999999999999999999999", .value = 0x1p64L},
        Extended{.name = "halfway_with_thousands_of_zeros",
                 .text = "18446744073709551617," + ThousandsOfZeros,
                 .value = 0x1p64L},
        Extended{.name = "one_far_digit_beyond_halfway",
                 .text = "18446744073709551617," + ThousandsOfZeros + "1",
                 .value = 0x8.000000000000001p+61L},
        Extended{.name = "fraction_halfway_stays_even",
                 .text = "1,0000000000000000000542101086242752217003726400434970855712890625",
                 .value = 1},
        Extended{.name = "fraction_halfway_goes_up_to_even",
                 .text = "1,0000000000000000001626303258728256651011179201304912567138671875",
                 .value = 0x8.000000000000002p-3L},
        Extended{
            .name = "largest_exact_power_of_ten", .text = "9999999999999999999e27", .value = 0xe.0352f62a19e306dp+149L},
        Extended{.name = "smallest_exact_power_of_ten", .text = "1e-27", .value = 0x9.e74d1b791e07e48p-93L},
        Extended{.name = "beyond_exact_powers_of_ten", .text = "1e-28", .value = 0xf.d87b5f28300ca0ep-97L},
        Extended{.name = "leading_zeros_and_exponent", .text = "0," + ThousandsOfZeros + "1e4001", .value = 1},
        Extended{.name = "trailing_zeros_and_exponent", .text = "1" + ThousandsOfZeros + "e-4000", .value = 1},
        Extended{.name = "smallest_normal", .text = "3,3621031431120935063e-4932", .value = 0x1p-16382L},
        Extended{.name = "smallest_subnormal", .text = "3,6451995318824746025e-4951", .value = 0x1p-16445L},
        Extended{.name = "below_half_the_smallest_subnormal", .text = "1,8e-4951", .value = 0},
        Extended{.name = "above_half_the_smallest_subnormal", .text = "1,9e-4951", .value = 0x1p-16445L},
        Extended{.name = "subnormal_to_its_precision", .text = "9,4775e-4951", .value = 0x3p-16445L},
        Extended{.name = "negative_underflow", .text = "-1e-4999", .value = -0.0L},
        Extended{.name = "largest_finite", .text = "1,18973149535723176502e4932", .value = 0xf.fffffffffffffffp+16380L},
        Extended{.name = "short_of_the_overflow_threshold",
                 .text = "1,189731495357231765052e4932",
                 .value = 0xf.fffffffffffffffp+16380L}),
    test::RowName);

// Beyond the largest finite extended value the text is not a number.
TEST(TextToExtended, BeyondTheRangeIsNoNumber)
{
    for (const char* text : {"1,189731495357231765054e4932", "-1,2e4932", "12e4931", "9e4932"})
        EXPECT_THROW(TextToExtended(text), EConvertError) << text;
}

TEST(TextToNumber, StoresTheExtendedValueAsADouble)
{
    // 1 + 2^-53 + 10^-40 is nearest to the double 1 + 2^-52, but reads as the
    // extended 1 + 2^-53, which is stored halfway, to the even double 1.
    EXPECT_EQ(TextToNumber("1,00000000000000011102230246251565404236326680908203125"), 1.0);
}

struct Rejected {
    const char* name;
    std::string_view text;
    std::string_view message;
};

class TextToNumberRejects : public testing::TestWithParam<Rejected> {};

TEST_P(TextToNumberRejects, WithTheConversionMessage)
{
    try {
        TextToNumber(GetParam().text);
        FAIL() << "accepted '" << GetParam().text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
        EXPECT_EQ(error.text(), GetParam().text);
    }
}

// The quoted text sits between FIRST STRONG ISOLATE (U+2068) and POP
// DIRECTIONAL ISOLATE (U+2069): whatever direction marks a pasted text holds,
// they end with it and cannot turn the rest of the message around.
INSTANTIATE_TEST_SUITE_P(
    Grammar, TextToNumberRejects,
    testing::Values(
        Rejected{.name = "empty", .text = "", .message = "'\u2068\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "blanks_only", .text = "   ", .message = "'\u2068   \u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "two_commas",
                 .text = "1,,5",
                 .message = "'\u2068"
                            "1,,5\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "three_groups",
                 .text = "1,2,3",
                 .message = "'\u2068"
                            "1,2,3\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "double_minus", .text = "--", .message = "'\u2068--\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "sign_only", .text = "+", .message = "'\u2068+\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "point_is_no_separator",
                 .text = "1.5",
                 .message = "'\u2068"
                            "1.5\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "exponent_without_mantissa",
                 .text = "e5",
                 .message = "'\u2068"
                            "e5\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "trailing_letter",
                 .text = "12a",
                 .message = "'\u2068"
                            "12a\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "blank_inside",
                 .text = "1 2",
                 .message = "'\u2068"
                            "1 2\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{
            .name = "tab_is_no_blank", .text = "\t5", .message = "'\u2068\t5\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "sign_after_blank_after_sign",
                 .text = "- 5",
                 .message = "'\u2068- 5\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "exponent_digits_stop_at_500",
                 .text = "1e5000",
                 .message = "'\u2068"
                            "1e5000\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "beyond_extended_range",
                 .text = "9e4932",
                 .message = "'\u2068"
                            "9e4932\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "euro_sign_kept_as_typed",
                 .text = "5€",
                 .message = "'\u2068"
                            "5€\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "nul_inside",
                 .text = "1\0"
                         "2"sv,
                 .message = "'\u2068"
                            "1\0"
                            "2\u2069' ist kein gültiger Gleitkommawert"sv},
        Rejected{.name = "nul_first",
                 .text = "\0"
                         "5"sv,
                 .message = "'\u2068\0"
                            "5\u2069' ist kein gültiger Gleitkommawert"sv},
        Rejected{.name = "right_to_left_override",
                 .text = "1\u202e"
                         "23",
                 .message = "'\u2068"
                            "1\u202e"
                            "23\u2069' ist kein gültiger Gleitkommawert"},
        Rejected{.name = "unclosed_isolate",
                 .text = "\u2067"
                         "5",
                 .message = "'\u2068\u2067"
                            "5\u2069' ist kein gültiger Gleitkommawert"}),
    test::RowName);

TEST(TextToNumber, ValueBeyondDoubleRangeOverflows)
{
    // Inside the extended range, so the text is a number; it only fails being stored.
    for (const char* text : {"1e400", "-1e309", "1e4932"}) {
        try {
            TextToNumber(text);
            FAIL() << "accepted " << text;
        } catch (const EOverflow& error) {
            EXPECT_EQ(error.message(), "Gleitkommaüberlauf");
        }
    }
}

TEST(TextToNumber, IgnoresTheProcessLocale)
{
    // Whatever the C library was told about separators, only the comma counts.
    // The locales are generated by scripts/test.sh; a missing one fails here.
    // Windows names its locales its own way.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
#ifdef _WIN32
    const char* const locales[] = {"German_Germany.1252", "English_United States.1252"};
#else
    const char* const locales[] = {"de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8"};
#endif
    for (const char* locale : locales) {
        if (!std::setlocale(LC_NUMERIC, locale)) {
            ADD_FAILURE() << locale << " is not installed";
            continue;
        }
        EXPECT_EQ(TextToNumber("28,5"), 28.5) << locale;
        EXPECT_THROW(TextToNumber("28.5"), EConvertError) << locale;
        EXPECT_EQ(NumberToText(950.05), "950,05") << locale;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// n is by default 1: the hundredths every result shows.
struct Rounding {
    const char* name;
    int n = 1;
    double x;
    double rounded;
};

class RoundHundredthsCase : public testing::TestWithParam<Rounding> {};

TEST_P(RoundHundredthsCase, Rounds)
{
    EXPECT_EQ(RoundHundredths(GetParam().n, GetParam().x), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    HalfToEven, RoundHundredthsCase,
    testing::Values(
        Rounding{.name = "exact_half_down_to_even", .x = 0.125, .rounded = 0.12},
        Rounding{.name = "exact_half_up_to_even", .x = 0.375, .rounded = 0.38},
        Rounding{.name = "binary_value_above_half", .x = 0.135, .rounded = 0.14},
        Rounding{.name = "just_above_half_cent", .x = 0.005, .rounded = 0.01},
        Rounding{.name = "negative_half_to_even", .x = -0.125, .rounded = -0.12},
        Rounding{.name = "cost_example", .x = 27.37499856, .rounded = 27.37},
        Rounding{.name = "consumption_example", .x = 109.49999424, .rounded = 109.5},
        Rounding{.name = "already_round", .x = 2.5, .rounded = 2.5},
        Rounding{.name = "tiny_to_zero", .x = 1e-300, .rounded = 0},
        Rounding{.name = "large_but_fits", .x = 9e16, .rounded = 9e16},
        // The ends of the 64-bit integer: the largest doubles whose scaled value fits, and -2^63.
        Rounding{.name = "largest_hundredths_that_fit", .x = 92233720368547744.0, .rounded = 92233720368547744.0},
        Rounding{.name = "largest_whole_number_that_fits",
                 .n = 0,
                 .x = 0x1.fffffffffffffp62,
                 .rounded = 0x1.fffffffffffffp62},
        Rounding{.name = "lowest_whole_number_that_fits", .n = 0, .x = -0x1p63, .rounded = -0x1p63},
        Rounding{.name = "whole_numbers_half_to_even", .n = 0, .x = 2.5, .rounded = 2},
        Rounding{.name = "whole_numbers_half_up_to_even", .n = 0, .x = 3.5, .rounded = 4}),
    test::RowName);

// n by default 1, as above.
struct Unroundable {
    const char* name;
    int n = 1;
    double x;
};

class RoundHundredthsRejects : public testing::TestWithParam<Unroundable> {};

TEST_P(RoundHundredthsRejects, ScaledValueBeyondInt64IsInvalidOperation)
{
    try {
        const double rounded = RoundHundredths(GetParam().n, GetParam().x);
        FAIL() << "rounded to " << rounded;
    } catch (const EInvalidOp& error) {
        EXPECT_EQ(error.message(), "Ungültige Gleitkommaoperation");
    }
}

// 2^63 is one beyond the largest 64-bit integer, while -2^63 is the lowest.
INSTANTIATE_TEST_SUITE_P(
    BeyondInt64, RoundHundredthsRejects,
    testing::Values(Unroundable{.name = "hundredths_of_1e17", .x = 1e17},
                    Unroundable{.name = "negative_hundredths_of_1e17", .x = -1e17},
                    Unroundable{.name = "far_beyond", .x = 1e300},
                    Unroundable{.name = "hundredths_just_beyond_two_to_the_63", .x = 92233720368547760.0},
                    Unroundable{.name = "whole_two_to_the_63", .n = 0, .x = 0x1p63},
                    Unroundable{.name = "whole_just_below_minus_two_to_the_63", .n = 0, .x = -0x1.0000000000001p63}),
    test::RowName);

struct Writing {
    const char* name;
    double x;
    const char* text;
};

class NumberToTextCase : public testing::TestWithParam<Writing> {};

TEST_P(NumberToTextCase, Writes)
{
    EXPECT_EQ(NumberToText(GetParam().x), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    GermanGeneralFormat, NumberToTextCase,
    testing::Values(
        Writing{.name = "fraction", .x = 109.5, .text = "109,5"}, Writing{.name = "whole", .x = 12, .text = "12"},
        Writing{.name = "leading_zero", .x = 0.07, .text = "0,07"},
        Writing{.name = "no_grouping", .x = 3333.5, .text = "3333,5"},
        Writing{.name = "no_trailing_zero", .x = 2.5, .text = "2,5"}, Writing{.name = "tens", .x = 40, .text = "40"},
        Writing{.name = "zero", .x = 0, .text = "0"}, Writing{.name = "negative_zero", .x = -0.0, .text = "0"},
        Writing{.name = "negative", .x = -2.25, .text = "-2,25"},
        Writing{.name = "inexact_hundredths", .x = 0.12, .text = "0,12"},
        Writing{.name = "large_cost", .x = 788399.96, .text = "788399,96"},
        Writing{.name = "millions_ungrouped", .x = 1234567.89, .text = "1234567,89"},
        Writing{.name = "fifteen_digits_rounded", .x = 0.30000000000000004, .text = "0,3"},
        Writing{.name = "smallest_fixed", .x = 0.0001, .text = "0,0001"},
        Writing{.name = "largest_fixed", .x = 999999999999999.0, .text = "999999999999999"},
        Writing{.name = "sixteen_digits_rounded_to_fifteen", .x = 123456789012345.67, .text = "123456789012346"},
        Writing{.name = "below_fixed_range", .x = 0.00009, .text = "9E-5"},
        Writing{.name = "small_scientific", .x = 1.5e-5, .text = "1,5E-5"},
        Writing{.name = "from_ten_to_the_fifteen", .x = 1e15, .text = "1E15"},
        Writing{.name = "rounding_reaches_scientific", .x = 9999999999999999.0, .text = "1E16"},
        Writing{.name = "negative_scientific", .x = -2.5e20, .text = "-2,5E20"}),
    test::RowName);

TEST(ApplicationErrorText, AddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(ApplicationErrorText("'1,2,3' ist kein gültiger Gleitkommawert"),
              "'1,2,3' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(ApplicationErrorText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(ApplicationErrorText("Ende."), "Ende.");
    EXPECT_EQ(ApplicationErrorText("Ende!"), "Ende!");
    EXPECT_EQ(ApplicationErrorText("a-"), "a-");
    EXPECT_EQ(ApplicationErrorText("a/"), "a/.");
    EXPECT_EQ(ApplicationErrorText(""), "");
}

// The box shows the whole message: a NUL in a pasted text does not end it.
TEST(ApplicationErrorText, KeepsTheWholeConversionMessage)
{
    try {
        TextToNumber("1\0"
                     "2"sv);
        FAIL() << "accepted a text holding a NUL";
    } catch (const FloatError& error) {
        EXPECT_EQ(ApplicationErrorText(error.message()),
                  "'\u2068"
                  "1\0"
                  "2\u2069' ist kein gültiger Gleitkommawert."sv);
    }
}

} // namespace
} // namespace voltaro
