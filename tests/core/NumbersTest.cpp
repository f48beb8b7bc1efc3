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

using namespace std::string_view_literals;

struct Accepted : test::NamedCase<Accepted> {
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
    testing::Values(Accepted{"integer", "60", 60}, Accepted{"decimal_comma", "28,5", 28.5},
                    Accepted{"tenth", "0,1", 0.1}, Accepted{"lone_comma", ",", 0}, Accepted{"leading_comma", ",5", 0.5},
                    Accepted{"trailing_comma", "5,", 5}, Accepted{"blanks_around", "  12,5  ", 12.5},
                    Accepted{"plus_sign", "+7", 7}, Accepted{"minus_sign", "-2,25", -2.25},
                    Accepted{"minus_zero", "-0", -0.0}, Accepted{"exponent", "1,5e3", 1500},
                    Accepted{"upper_negative_exponent", "25E-1", 2.5}, Accepted{"blank_after_exponent", "4e2 ", 400},
                    Accepted{"empty_exponent", "5e", 5}, Accepted{"exponent_sign_only", "5e+", 5},
                    Accepted{"comma_and_exponent", ",e5", 0}, Accepted{"exponent_leading_zeros", "1e0000000002", 100},
                    Accepted{"exponent_of_500", "0e500", 0},
                    Accepted{"four_digit_exponent_below_500_first", "0e4999", 0},
                    Accepted{"underflow_is_zero", "1e-4999", 0},
                    Accepted{"many_digits", "000000000000000000001,2500000000000000000000", 1.25},
                    Accepted{"largest_double_digits", "1,7976931348623157e308", 1.7976931348623157e308}),
    test::RowName);

// The extended value before it is stored: correctly rounded to 64 significant
// bits, halfway cases to even, subnormals at their own precision. Expected values
// are the exact ones, written as hexadecimal literals.
struct Extended : test::NamedCase<Extended> {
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
        Extended{"tenth", "0,1", 0xc.ccccccccccccccdp-7L},
        Extended{"twenty_digits", "12345678901234567891", 0xa.b54a98ceb1f0ad3p+60L},
        Extended{"halfway_stays_even", "18446744073709551617", 0x1p64L},
        Extended{"halfway_goes_up_to_even", "18446744073709551619", 0x8.000000000000002p+61L},
        Extended{"negative_halfway", "-18446744073709551619", -0x8.000000000000002p+61L},
        Extended{"just_beyond_halfway", "18446744073709551617,000000000000000000000000000001",
                 0x8.000000000000001p+61L},
        Extended{"just_short_of_halfway", "18446744073709551616,99999999999999999999999", 0x1p64L},
        Extended{"halfway_with_thousands_of_zeros", "18446744073709551617," + ThousandsOfZeros, 0x1p64L},
        Extended{"one_far_digit_beyond_halfway", "18446744073709551617," + ThousandsOfZeros + "1",
                 0x8.000000000000001p+61L},
        Extended{"fraction_halfway_stays_even", "1,0000000000000000000542101086242752217003726400434970855712890625",
                 1},
        Extended{"fraction_halfway_goes_up_to_even",
                 "1,0000000000000000001626303258728256651011179201304912567138671875", 0x8.000000000000002p-3L},
        Extended{"largest_exact_power_of_ten", "9999999999999999999e27", 0xe.0352f62a19e306dp+149L},
        Extended{"smallest_exact_power_of_ten", "1e-27", 0x9.e74d1b791e07e48p-93L},
        Extended{"beyond_exact_powers_of_ten", "1e-28", 0xf.d87b5f28300ca0ep-97L},
        Extended{"leading_zeros_and_exponent", "0," + ThousandsOfZeros + "1e4001", 1},
        Extended{"trailing_zeros_and_exponent", "1" + ThousandsOfZeros + "e-4000", 1},
        Extended{"smallest_normal", "3,3621031431120935063e-4932", 0x1p-16382L},
        Extended{"smallest_subnormal", "3,6451995318824746025e-4951", 0x1p-16445L},
        Extended{"below_half_the_smallest_subnormal", "1,8e-4951", 0},
        Extended{"above_half_the_smallest_subnormal", "1,9e-4951", 0x1p-16445L},
        Extended{"subnormal_to_its_precision", "9,4775e-4951", 0x3p-16445L},
        Extended{"negative_underflow", "-1e-4999", -0.0L},
        Extended{"largest_finite", "1,18973149535723176502e4932", 0xf.fffffffffffffffp+16380L},
        Extended{"short_of_the_overflow_threshold", "1,189731495357231765052e4932", 0xf.fffffffffffffffp+16380L}),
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

struct Rejected : test::NamedCase<Rejected> {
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
    testing::Values(Rejected{"empty", "", "'\u2068\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"blanks_only", "   ", "'\u2068   \u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"two_commas", "1,,5",
                             "'\u2068"
                             "1,,5\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"three_groups", "1,2,3",
                             "'\u2068"
                             "1,2,3\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"double_minus", "--", "'\u2068--\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"sign_only", "+", "'\u2068+\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"point_is_no_separator", "1.5",
                             "'\u2068"
                             "1.5\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"exponent_without_mantissa", "e5",
                             "'\u2068"
                             "e5\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"trailing_letter", "12a",
                             "'\u2068"
                             "12a\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"blank_inside", "1 2",
                             "'\u2068"
                             "1 2\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"tab_is_no_blank", "\t5", "'\u2068\t5\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"sign_after_blank_after_sign", "- 5",
                             "'\u2068- 5\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"exponent_digits_stop_at_500", "1e5000",
                             "'\u2068"
                             "1e5000\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"beyond_extended_range", "9e4932",
                             "'\u2068"
                             "9e4932\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"euro_sign_kept_as_typed", "5€",
                             "'\u2068"
                             "5€\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"nul_inside",
                             "1\0"
                             "2"sv,
                             "'\u2068"
                             "1\0"
                             "2\u2069' ist kein gültiger Gleitkommawert"sv},
                    Rejected{"nul_first",
                             "\0"
                             "5"sv,
                             "'\u2068\0"
                             "5\u2069' ist kein gültiger Gleitkommawert"sv},
                    Rejected{"right_to_left_override",
                             "1\u202e"
                             "23",
                             "'\u2068"
                             "1\u202e"
                             "23\u2069' ist kein gültiger Gleitkommawert"},
                    Rejected{"unclosed_isolate",
                             "\u2067"
                             "5",
                             "'\u2068\u2067"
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

struct Rounding : test::NamedCase<Rounding> {
    int n;
    double x;
    double rounded;
};

class RoundHundredthsCase : public testing::TestWithParam<Rounding> {};

TEST_P(RoundHundredthsCase, Rounds)
{
    EXPECT_EQ(RoundHundredths(GetParam().n, GetParam().x), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(HalfToEven, RoundHundredthsCase,
                         testing::Values(Rounding{"exact_half_down_to_even", 1, 0.125, 0.12},
                                         Rounding{"exact_half_up_to_even", 1, 0.375, 0.38},
                                         Rounding{"binary_value_above_half", 1, 0.135, 0.14},
                                         Rounding{"just_above_half_cent", 1, 0.005, 0.01},
                                         Rounding{"negative_half_to_even", 1, -0.125, -0.12},
                                         Rounding{"cost_example", 1, 27.37499856, 27.37},
                                         Rounding{"consumption_example", 1, 109.49999424, 109.5},
                                         Rounding{"already_round", 1, 2.5, 2.5}, Rounding{"tiny_to_zero", 1, 1e-300, 0},
                                         Rounding{"large_but_fits", 1, 9e16, 9e16},
                                         Rounding{"whole_numbers_half_to_even", 0, 2.5, 2},
                                         Rounding{"whole_numbers_half_up_to_even", 0, 3.5, 4}),
                         test::RowName);

TEST(RoundHundredths, ScaledValueBeyondInt64IsInvalidOperation)
{
    for (double x : {1e17, -1e17, 1e300}) {
        try {
            RoundHundredths(1, x);
            FAIL() << "rounded " << x;
        } catch (const EInvalidOp& error) {
            EXPECT_EQ(error.message(), "Ungültige Gleitkommaoperation");
        }
    }
}

struct Writing : test::NamedCase<Writing> {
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
    testing::Values(Writing{"fraction", 109.5, "109,5"}, Writing{"whole", 12, "12"},
                    Writing{"leading_zero", 0.07, "0,07"}, Writing{"no_grouping", 3333.5, "3333,5"},
                    Writing{"no_trailing_zero", 2.5, "2,5"}, Writing{"tens", 40, "40"}, Writing{"zero", 0, "0"},
                    Writing{"negative_zero", -0.0, "0"}, Writing{"negative", -2.25, "-2,25"},
                    Writing{"inexact_hundredths", 0.12, "0,12"}, Writing{"large_cost", 788399.96, "788399,96"},
                    Writing{"millions_ungrouped", 1234567.89, "1234567,89"},
                    Writing{"fifteen_digits_rounded", 0.30000000000000004, "0,3"},
                    Writing{"smallest_fixed", 0.0001, "0,0001"},
                    Writing{"largest_fixed", 999999999999999.0, "999999999999999"},
                    Writing{"sixteen_digits_rounded_to_fifteen", 123456789012345.67, "123456789012346"},
                    Writing{"below_fixed_range", 0.00009, "9E-5"}, Writing{"small_scientific", 1.5e-5, "1,5E-5"},
                    Writing{"from_ten_to_the_fifteen", 1e15, "1E15"},
                    Writing{"rounding_reaches_scientific", 9999999999999999.0, "1E16"},
                    Writing{"negative_scientific", -2.5e20, "-2,5E20"}),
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
