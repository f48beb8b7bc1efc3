#include "Calculators.h"
#include "Numbers.h"

#include "NamedCase.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace voltaro {

void PrintTo(const ResultTexts& texts, std::ostream* os)
{
    *os << '"' << texts.consumption << "\" and \"" << texts.cost << '"';
}

void PrintTo(const Rejection& rejection, std::ostream* os)
{
    *os << FieldName(rejection.field) << (rejection.highlighted ? " highlighted: " : ": ") << rejection.message;
}

void PrintTo(const NumberError& error, std::ostream* os)
{
    *os << "application error: " << error.message;
}

namespace {

// The results of a calculation expected to pass its checks.
template <typename Outcome>
auto Passed(const Outcome& outcome)
{
    using Results = std::variant_alternative_t<0, Outcome>;
    if (const auto* rejection = std::get_if<Rejection>(&outcome))
        ADD_FAILURE() << "rejected: " << rejection->message;
    if (const auto* error = std::get_if<NumberError>(&outcome))
        ADD_FAILURE() << "application error: " << error->message;
    const auto* results = std::get_if<Results>(&outcome);
    return results ? *results : Results{};
}

// The failed check of a calculation expected to stop at one.
template <typename Outcome>
Rejection Rejected(const Outcome& outcome)
{
    if (const auto* rejection = std::get_if<Rejection>(&outcome))
        return *rejection;
    ADD_FAILURE() << "not rejected";
    return {};
}

// The application error box's text of a calculation expected to end in it.
template <typename Outcome>
std::string Failed(const Outcome& outcome)
{
    if (const auto* error = std::get_if<NumberError>(&outcome))
        return error->message;
    ADD_FAILURE() << "no application error";
    return {};
}

// ---- Appliance -------------------------------------------------------------

struct ApplianceInput {
    std::string power, hours, daysPerWeek, weeksPerYear, daysPerYear, price, period = "im Jahr";

    ApplianceTexts texts() const { return {power, hours, daysPerWeek, weeksPerYear, daysPerYear, price, period}; }
};

// 109,5 kWh and 27,37 EUR a year.
const ApplianceInput Lamp{"60", "5", "7", "52", "", "25"};

struct ApplianceResult : test::NamedCase<ApplianceResult> {
    ApplianceInput input;
    const char* consumption;
    const char* cost;
};

class ApplianceShows : public testing::TestWithParam<ApplianceResult> {};

TEST_P(ApplianceShows, RoundedResultsForThePeriod)
{
    ApplianceCalculator calculator;
    const ApplianceResults results = Passed(calculator.calculate(GetParam().input.texts()));

    EXPECT_EQ(results.shown, (ResultTexts{GetParam().consumption, GetParam().cost}));
    EXPECT_TRUE(results.periodMatched);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ApplianceShows,
    testing::Values(ApplianceResult{"lamp_whole_day_a_year", {"60", "24", "7", "52", "", "25"}, "525,6", "131,4"},
                    ApplianceResult{"lamp_five_hours_a_year", {"60", "5", "7", "52", "", "25"}, "109,5", "27,37"},
                    ApplianceResult{
                        "lamp_five_hours_a_month", {"60", "5", "7", "52", "", "25", "im Monat"}, "9,12", "2,28"},
                    ApplianceResult{"lamp_five_hours_a_day", {"60", "5", "7", "52", "", "25", "am Tag"}, "0,3", "0,07"},
                    ApplianceResult{"days_mode_total", {"100", "2", "--", "--", "200", "30"}, "40", "12"},
                    ApplianceResult{"days_mode_month", {"100", "2", "--", "--", "200", "30", "im Monat"}, "3,33", "1"},
                    ApplianceResult{"days_mode_day", {"100", "2", "--", "--", "200", "30", "am Tag"}, "0,11", "0,03"},
                    ApplianceResult{"largest_week_year", {"9000", "24", "7", "52", "", "1000"}, "78840", "788399,96"},
                    ApplianceResult{"upper_limits_pass", {"9000", "24", "--", "--", "365", "1000"}, "78840", "788400"},
                    ApplianceResult{"lowest_day_count", {"1000", "0,5", "--", "--", "1", "30"}, "0,5", "0,15"},
                    ApplianceResult{"comma_forms", {",5e3", "1,", "1", "1", "", "1e2"}, "0,5", "0,5"}),
    test::RowName);

TEST(Appliance, ReturnsAndHoldsTheUnroundedAnnualFigures)
{
    ApplianceCalculator calculator;
    const ApplianceResults results = Passed(calculator.calculate(Lamp.texts()));

    EXPECT_NEAR(results.annualKwh, 109.49999424, 1e-12);
    EXPECT_NEAR(results.annualCost, 27.37499856, 1e-12);
    EXPECT_NEAR(calculator.annualKwh(), 109.49999424, 1e-12);
    EXPECT_NEAR(calculator.annualCost(), 27.37499856, 1e-12);
}

struct ApplianceCheck : test::NamedCase<ApplianceCheck> {
    ApplianceInput input;
    const char* message;
    const char* field;
    bool highlighted;
};

class ApplianceRejects : public testing::TestWithParam<ApplianceCheck> {};

TEST_P(ApplianceRejects, WithMessageFieldAndHighlight)
{
    ApplianceCalculator calculator;
    const ApplianceResults earlier = Passed(calculator.calculate(Lamp.texts())); // must survive

    const Rejection rejection = Rejected(calculator.calculate(GetParam().input.texts()));

    EXPECT_EQ(rejection.message, GetParam().message);
    EXPECT_EQ(FieldName(rejection.field), GetParam().field);
    EXPECT_EQ(rejection.highlighted, GetParam().highlighted);
    EXPECT_EQ(earlier.shown, (ResultTexts{"109,5", "27,37"}));
    EXPECT_NEAR(calculator.annualKwh(), 109.49999424, 1e-12);
}

// Word for word, with the "zwischwen" the messages have always had.
constexpr const char* PowerRange = "Die eingegebene Leistung gilt nicht!\r\r"
                                   "Es gelten nur Werte zwischwen größer 0 und max. 9000.";
constexpr const char* HoursRange = "Die <Stunden am Tag> wurden falsch eingegeben!\r\r"
                                   "Es gelten nur Werte zwischen größer 0 und max. 24.";
constexpr const char* DaysRange = "Die eingegebene <Tage im Jahr> gelten nicht!\r\r"
                                  "Es gelten nur Werte zwischwen 1 und max. 365.";
constexpr const char* PriceMissing = "Der Strompreis wurde nicht eingegeben!";
constexpr const char* PriceRange = "Der eingegebene Strompreis gilt nicht!\r\r"
                                   "Es gelten nur Werte zwischwen größer 0 und max. 1000.";

INSTANTIATE_TEST_SUITE_P(
    ChecksInOrder, ApplianceRejects,
    testing::Values(
        ApplianceCheck{
            "power_missing", {"", "", "", "", "", ""}, "Die Leistung wurde nicht eingegeben!", "powerEdit", true},
        ApplianceCheck{"power_zero", {"0", "5", "7", "52", "", "25"}, PowerRange, "powerEdit", true},
        ApplianceCheck{"power_lone_comma_reads_zero", {",", "5", "7", "52", "", "25"}, PowerRange, "powerEdit", true},
        ApplianceCheck{"power_above_limit", {"9000,01", "5", "7", "52", "", "25"}, PowerRange, "powerEdit", true},
        ApplianceCheck{"power_negative", {"-5", "5", "7", "52", "", "25"}, PowerRange, "powerEdit", true},
        ApplianceCheck{"hours_above_day", {"60", "24,5", "7", "52", "", "25"}, HoursRange, "hoursPerDayBox", false},
        ApplianceCheck{"hours_zero", {"60", "0", "7", "52", "", ""}, HoursRange, "hoursPerDayBox", false},
        ApplianceCheck{"days_above_year", {"60", "5", "--", "--", "366", "25"}, DaysRange, "daysPerYearEdit", true},
        ApplianceCheck{"days_zero", {"60", "5", "--", "--", "0", "25"}, DaysRange, "daysPerYearEdit", true},
        ApplianceCheck{
            "price_missing_after_valid_rest", {"60", "5", "7", "52", "", ""}, PriceMissing, "appliancePriceEdit", true},
        ApplianceCheck{"price_zero", {"60", "5", "7", "52", "", "0"}, PriceRange, "appliancePriceEdit", true},
        ApplianceCheck{
            "price_above_limit", {"60", "5", "7", "52", "", "1000,5"}, PriceRange, "appliancePriceEdit", true},
        ApplianceCheck{"power_checked_before_price", {"0", "5", "7", "52", "", ""}, PowerRange, "powerEdit", true},
        ApplianceCheck{
            "hours_checked_before_days", {"60", "25", "--", "--", "366", "25"}, HoursRange, "hoursPerDayBox", false},
        ApplianceCheck{
            "days_checked_before_missing_price", {"60", "5", "--", "--", "0", ""}, DaysRange, "daysPerYearEdit", true},
        ApplianceCheck{"days_checked_before_price_range",
                       {"60", "5", "--", "--", "400", "0"},
                       DaysRange,
                       "daysPerYearEdit",
                       true}),
    test::RowName);

// A period text that names no period (edited with Delete or a paste): the
// checks and the held values go on as usual, but no figure may stand beside
// inputs it was not computed from, so both results are emptied.
struct UnmatchedPeriod : test::NamedCase<UnmatchedPeriod> {
    const char* period;
};

class ApplianceWithUnmatchedPeriod : public testing::TestWithParam<UnmatchedPeriod> {};

TEST_P(ApplianceWithUnmatchedPeriod, CalculationEmptiesBothResultsAndKeepsTheFocus)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(ApplianceInput{"60", "24", "7", "52", "", "25"}.texts())); // 525,6 and 131,4

    const ApplianceResults results
        = Passed(calculator.calculate(ApplianceInput{"100", "5", "7", "52", "", "25", GetParam().period}.texts()));

    EXPECT_EQ(results.shown, (ResultTexts{"", ""}));
    EXPECT_FALSE(results.periodMatched); // so the focus stays
    EXPECT_NEAR(calculator.annualKwh(), 182.4999904, 1e-12);
    EXPECT_NEAR(calculator.annualCost(), 45.6249976, 1e-12);
}

TEST_P(ApplianceWithUnmatchedPeriod, PeriodChangeEmptiesBothResults)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("109,5", GetParam().period), PeriodOutcome(ResultTexts{"", ""}));
}

TEST_P(ApplianceWithUnmatchedPeriod, PeriodChangeWithoutResultsDoesNothing)
{
    ApplianceCalculator calculator;

    // Only the consumption decides; the cost is not asked for.
    EXPECT_EQ(calculator.periodChanged("", GetParam().period), PeriodOutcome(std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(EditedPeriodTexts, ApplianceWithUnmatchedPeriod,
                         testing::Values(UnmatchedPeriod{"first_letter_deleted", "m Jahr"},
                                         UnmatchedPeriod{"lower_case", "im jahr"}, UnmatchedPeriod{"emptied", ""},
                                         UnmatchedPeriod{"trailing_blank", "am Tag "},
                                         UnmatchedPeriod{"pasted_number", "12"}),
                         test::RowName);

// The period change takes no inputs: it shows the held values for the period.
TEST(Appliance, PeriodChangeShowsHeldValues)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("109,5", "am Tag"), PeriodOutcome(ResultTexts{"0,3", "0,07"}));
    EXPECT_EQ(calculator.periodChanged("0,3", "im Monat"), PeriodOutcome(ResultTexts{"9,12", "2,28"}));
}

TEST(Appliance, PeriodChangeDoesNothingWithoutResults)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("", "am Tag"), PeriodOutcome(std::nullopt));
}

// A text that is not a number ends the calculation with the application error
// box's text, and the held values stay as they were.
struct Unconvertible : test::NamedCase<Unconvertible> {
    ApplianceInput input;
    const char* message;
};

class ApplianceConversionError : public testing::TestWithParam<Unconvertible> {};

TEST_P(ApplianceConversionError, LeavesEverythingAsItWas)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(Failed(calculator.calculate(GetParam().input.texts())), GetParam().message);
    EXPECT_NEAR(calculator.annualKwh(), 109.49999424, 1e-12);
    EXPECT_NEAR(calculator.annualCost(), 27.37499856, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Errors, ApplianceConversionError,
                         testing::Values(Unconvertible{"emptied_hours",
                                                       {"60", "", "7", "52", "", "25"},
                                                       "'\u2068\u2069' ist kein gültiger Gleitkommawert."},
                                         Unconvertible{"second_comma_in_power",
                                                       {"1,2,3", "5", "7", "52", "", "25"},
                                                       "'\u2068"
                                                       "1,2,3\u2069' ist kein gültiger Gleitkommawert."},
                                         Unconvertible{"week_selectors_still_dashed",
                                                       {"60", "5", "--", "--", "", "25"},
                                                       "'\u2068--\u2069' ist kein gültiger Gleitkommawert."},
                                         Unconvertible{"pasted_price",
                                                       {"60", "5", "7", "52", "", "abc"},
                                                       "'\u2068"
                                                       "abc\u2069' ist kein gültiger Gleitkommawert."},
                                         Unconvertible{"year_beyond_double",
                                                       {"9000", "24", "1e300", "1e300", "", "25"},
                                                       "Gleitkommaüberlauf."}),
                         test::RowName);

TEST(Appliance, ConsumptionTooLargeToRoundIsHeldButNotShown)
{
    ApplianceCalculator calculator;

    EXPECT_EQ(Failed(calculator.calculate(ApplianceInput{"9000", "24", "1e15", "52", "", "25"}.texts())),
              "Ungültige Gleitkommaoperation.");
    EXPECT_NEAR(calculator.annualKwh(), 1.12628565504e19, 1e6);
}

// The held pair always belongs to one calculation: a cost beyond the double
// range leaves the earlier consumption and cost both in place.
TEST(Appliance, CostBeyondDoubleRangeKeepsTheHeldPair)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(Failed(calculator.calculate(ApplianceInput{"9000", "24", "1e302", "1e3", "", "1000"}.texts())),
              "Gleitkommaüberlauf.");
    EXPECT_NEAR(calculator.annualKwh(), 109.49999424, 1e-12);
    EXPECT_NEAR(calculator.annualCost(), 27.37499856, 1e-12);
}

// The texts come both or not at all: a figure that cannot be rounded ends the
// calculation, so the window keeps the pair from the earlier one.
struct DisplayFailure : test::NamedCase<DisplayFailure> {
    ApplianceInput input;
};

class ApplianceDisplayFailure : public testing::TestWithParam<DisplayFailure> {};

TEST_P(ApplianceDisplayFailure, ReturnsNeitherResult)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(Failed(calculator.calculate(GetParam().input.texts())), "Ungültige Gleitkommaoperation.");
}

INSTANTIATE_TEST_SUITE_P(
    PastedValues, ApplianceDisplayFailure,
    testing::Values(DisplayFailure{"cost_too_large_to_round", {"1000", "24", "1e14", "4", "", "1000"}},
                    DisplayFailure{"consumption_too_large_to_round", {"9000", "24", "1e15", "52", "", "25"}}),
    test::RowName);

TEST(Appliance, PeriodChangeThatCannotRoundTheCostWritesNeitherResult)
{
    ApplianceCalculator calculator;
    // 9,6E15 kWh and 9,6E16 EUR a year: a month's figures still round, a year's cost does not.
    const ApplianceResults month
        = Passed(calculator.calculate(ApplianceInput{"1000", "24", "1e14", "4", "", "1000", "im Monat"}.texts()));
    ASSERT_FALSE(month.shown.consumption.empty());
    ASSERT_FALSE(month.shown.cost.empty());

    EXPECT_EQ(Failed(calculator.periodChanged(month.shown.consumption, "im Jahr")), "Ungültige Gleitkommaoperation.");
}

// ---- Meter -----------------------------------------------------------------

struct MeterInput {
    std::string oldReading, newReading, price;

    MeterTexts texts() const { return {oldReading, newReading, price}; }
};

struct MeterResult : test::NamedCase<MeterResult> {
    MeterInput input;
    const char* consumption;
    const char* cost;
};

class MeterShows : public testing::TestWithParam<MeterResult> {};

TEST_P(MeterShows, RoundedResults)
{
    EXPECT_EQ(Passed(CalculateMeter(GetParam().input.texts())), (ResultTexts{GetParam().consumption, GetParam().cost}));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MeterShows,
    testing::Values(MeterResult{"year_of_readings", {"12345", "15678,5", "28,5"}, "3333,5", "950,05"},
                    MeterResult{"halfway_goes_to_even", {"0", "0,125", "10"}, "0,12", "0,01"},
                    MeterResult{"zero_fraction_new_reading", {"0", "0,5", "1000"}, "0,5", "5"},
                    MeterResult{"double_zero_price_text_converts", {"1", "2", "00,5"}, "1", "0,01"},
                    MeterResult{"negative_old_reading", {"-1", "1", "50"}, "2", "1"}),
    test::RowName);

struct MeterCheck : test::NamedCase<MeterCheck> {
    MeterInput input;
    const char* message;
    const char* field;
};

class MeterRejects : public testing::TestWithParam<MeterCheck> {};

TEST_P(MeterRejects, WithMessageAndHighlightedField)
{
    const Rejection rejection = Rejected(CalculateMeter(GetParam().input.texts()));

    EXPECT_EQ(rejection.message, GetParam().message);
    EXPECT_EQ(FieldName(rejection.field), GetParam().field);
    EXPECT_TRUE(rejection.highlighted);
}

constexpr const char* NewMissing = "<Zählerstand neu> wurde nicht oder falsch eingegeben!";
constexpr const char* NewNotGreater = "<Zählerstand neu> muss größer als <Zählerstand alt> sein!";

INSTANTIATE_TEST_SUITE_P(
    ChecksInOrder, MeterRejects,
    testing::Values(
        MeterCheck{"old_missing", {"", "", ""}, "<Zählerstand alt> wurde nicht eingegeben!", "oldReadingEdit"},
        MeterCheck{"new_missing", {"5", "", "28"}, NewMissing, "newReadingEdit"},
        MeterCheck{"new_exactly_zero", {"0", "0", "28"}, NewMissing, "newReadingEdit"},
        MeterCheck{"new_zero_with_comma_is_compared", {"0", "0,0", "28"}, NewNotGreater, "newReadingEdit"},
        MeterCheck{"readings_equal", {"100", "100", "28"}, NewNotGreater, "newReadingEdit"},
        MeterCheck{"new_below_old", {"100", "99,99", "28"}, NewNotGreater, "newReadingEdit"},
        MeterCheck{"price_missing", {"1", "2", ""}, PriceMissing, "meterPriceEdit"},
        MeterCheck{"price_exactly_zero", {"1", "2", "0"}, PriceMissing, "meterPriceEdit"},
        MeterCheck{"price_zero_with_comma", {"1", "2", "0,0"}, PriceRange, "meterPriceEdit"},
        MeterCheck{"price_above_limit", {"1", "2", "1001"}, PriceRange, "meterPriceEdit"}),
    test::RowName);

TEST(Meter, UnconvertibleReadingEndsTheCalculation)
{
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{"1", "1,2,3", "28"}.texts())),
              "'\u2068"
              "1,2,3\u2069' ist kein gültiger Gleitkommawert.");
}

TEST(Meter, CostTooLargeToRoundReturnsNeitherResult)
{
    // The consumption 1E16 still rounds; its cost of 1E17 EUR does not.
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{"0", "1E16", "1000"}.texts())), "Ungültige Gleitkommaoperation.");
}

TEST(Meter, DifferenceBeyondDoubleOverflows)
{
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{"-1e308", "1e308", "28"}.texts())), "Gleitkommaüberlauf.");
}

} // namespace
} // namespace voltaro
