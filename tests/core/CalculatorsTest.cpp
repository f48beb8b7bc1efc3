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
    *os << "field " << static_cast<int>(rejection.field) << (rejection.highlighted ? " highlighted: " : ": ")
        << rejection.message;
}

void PrintTo(const NumberError& error, std::ostream* os)
{
    *os << "application error: " << error.message;
}

namespace {

using test::PrintTo;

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

// The fields' texts, by default in week mode for a year. Unless a row names
// them, the week selectors show what the window gives them: their start texts
// in week mode, their dashes in days mode (days per year entered).
struct ApplianceInput {
    std::string power, hours;
    std::optional<std::string> daysPerWeek = std::nullopt, weeksPerYear = std::nullopt;
    std::string daysPerYear = "", price, period = "im Jahr";

    ApplianceTexts texts() const
    {
        const bool daysMode = !daysPerYear.empty();
        return {.power = power,
                .hoursPerDay = hours,
                .daysPerWeek = daysPerWeek.value_or(daysMode ? "--" : "7"),
                .weeksPerYear = weeksPerYear.value_or(daysMode ? "--" : "52"),
                .daysPerYear = daysPerYear,
                .price = price,
                .period = period};
    }
};

// 109,5 kWh and 27,37 EUR a year.
const ApplianceInput Lamp{.power = "60", .hours = "5", .price = "25"};
const ResultTexts LampYear{.consumption = "109,5", .cost = "27,37"};

// What the period change shows for a year: the held figures.
PeriodOutcome HeldForAYear(const ApplianceCalculator& calculator)
{
    return calculator.periodChanged("shown", "im Jahr");
}

struct ApplianceResult {
    const char* name;
    ApplianceInput input;
    const char* consumption;
    const char* cost;
};

class ApplianceShows : public testing::TestWithParam<ApplianceResult> {};

TEST_P(ApplianceShows, RoundedResultsForThePeriod)
{
    ApplianceCalculator calculator;
    const ApplianceResults results = Passed(calculator.calculate(GetParam().input.texts()));

    EXPECT_EQ(results.forPeriod, (ResultTexts{.consumption = GetParam().consumption, .cost = GetParam().cost}));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ApplianceShows,
    testing::Values(
        ApplianceResult{.name = "lamp_whole_day_a_year",
                        .input = {.power = "60", .hours = "24", .price = "25"},
                        .consumption = "525,6",
                        .cost = "131,4"},
        ApplianceResult{.name = "lamp_five_hours_a_year",
                        .input = {.power = "60", .hours = "5", .price = "25"},
                        .consumption = "109,5",
                        .cost = "27,37"},
        ApplianceResult{.name = "lamp_five_hours_a_month",
                        .input = {.power = "60", .hours = "5", .price = "25", .period = "im Monat"},
                        .consumption = "9,12",
                        .cost = "2,28"},
        ApplianceResult{.name = "lamp_five_hours_a_day",
                        .input = {.power = "60", .hours = "5", .price = "25", .period = "am Tag"},
                        .consumption = "0,3",
                        .cost = "0,07"},
        ApplianceResult{.name = "days_mode_total",
                        .input = {.power = "100", .hours = "2", .daysPerYear = "200", .price = "30"},
                        .consumption = "40",
                        .cost = "12"},
        ApplianceResult{.name = "days_mode_month",
                        .input
                        = {.power = "100", .hours = "2", .daysPerYear = "200", .price = "30", .period = "im Monat"},
                        .consumption = "3,33",
                        .cost = "1"},
        ApplianceResult{.name = "days_mode_day",
                        .input
                        = {.power = "100", .hours = "2", .daysPerYear = "200", .price = "30", .period = "am Tag"},
                        .consumption = "0,11",
                        .cost = "0,03"},
        // The held year is divided unrounded: rounded first (0,18 kWh, 0,06 EUR) it would show 0,01, 0,01.
        ApplianceResult{.name = "month_divides_the_unrounded_year",
                        .input
                        = {.power = "183", .hours = "1", .daysPerYear = "1", .price = "31", .period = "im Monat"},
                        .consumption = "0,02",
                        .cost = "0"},
        // 9275,325 EUR, halfway between two cents: the cost is taken from the kWh once stored
        // as a double; from the unstored extended kWh it would round up to 9275,33.
        ApplianceResult{.name = "cost_from_the_stored_consumption",
                        .input = {.power = "1132", .hours = "5", .daysPerYear = "285", .price = "575"},
                        .consumption = "1613,1",
                        .cost = "9275,32"},
        // 11711,735 kWh, halfway between two hundredths: the product evaluated in double would
        // round down to 11711,73.
        ApplianceResult{.name = "days_product_in_extended",
                        .input = {.power = "6829", .hours = "5", .daysPerYear = "343", .price = "244"},
                        .consumption = "11711,74",
                        .cost = "28576,63"},
        ApplianceResult{.name = "largest_week_year",
                        .input = {.power = "9000", .hours = "24", .price = "1000"},
                        .consumption = "78840",
                        .cost = "788399,96"},
        ApplianceResult{.name = "upper_limits_pass",
                        .input = {.power = "9000", .hours = "24", .daysPerYear = "365", .price = "1000"},
                        .consumption = "78840",
                        .cost = "788400"},
        ApplianceResult{.name = "lowest_day_count",
                        .input = {.power = "1000", .hours = "0,5", .daysPerYear = "1", .price = "30"},
                        .consumption = "0,5",
                        .cost = "0,15"},
        ApplianceResult{.name = "comma_forms",
                        .input
                        = {.power = ",5e3", .hours = "1,", .daysPerWeek = "1", .weeksPerYear = "1", .price = "1e2"},
                        .consumption = "0,5",
                        .cost = "0,5"}),
    test::RowName);

// The held figures are the year's: a month's calculation shows them again
// for "im Jahr" without reading any field.
TEST(Appliance, HoldsTheAnnualFigures)
{
    ApplianceCalculator calculator;
    ApplianceInput month = Lamp;
    month.period = "im Monat";
    Passed(calculator.calculate(month.texts()));

    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(LampYear));
}

struct ApplianceCheck {
    const char* name;
    ApplianceInput input;
    const char* message;
    Field field;
    bool highlighted;
};

class ApplianceRejects : public testing::TestWithParam<ApplianceCheck> {};

TEST_P(ApplianceRejects, WithMessageFieldAndHighlight)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts())); // its held figures must survive

    const Rejection rejection = Rejected(calculator.calculate(GetParam().input.texts()));

    EXPECT_EQ(rejection.message, GetParam().message);
    EXPECT_EQ(rejection.field, GetParam().field);
    EXPECT_EQ(rejection.highlighted, GetParam().highlighted);
    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(LampYear));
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
    testing::Values(ApplianceCheck{.name = "power_missing",
                                   .input
                                   = {.power = "", .hours = "", .daysPerWeek = "", .weeksPerYear = "", .price = ""},
                                   .message = "Die Leistung wurde nicht eingegeben!",
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "power_zero",
                                   .input = {.power = "0", .hours = "5", .price = "25"},
                                   .message = PowerRange,
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "power_lone_comma_reads_zero",
                                   .input = {.power = ",", .hours = "5", .price = "25"},
                                   .message = PowerRange,
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "power_above_limit",
                                   .input = {.power = "9000,01", .hours = "5", .price = "25"},
                                   .message = PowerRange,
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "power_negative",
                                   .input = {.power = "-5", .hours = "5", .price = "25"},
                                   .message = PowerRange,
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "hours_above_day",
                                   .input = {.power = "60", .hours = "24,5", .price = "25"},
                                   .message = HoursRange,
                                   .field = Field::HoursPerDay,
                                   .highlighted = false},
                    ApplianceCheck{.name = "hours_zero",
                                   .input = {.power = "60", .hours = "0", .price = ""},
                                   .message = HoursRange,
                                   .field = Field::HoursPerDay,
                                   .highlighted = false},
                    ApplianceCheck{.name = "days_above_year",
                                   .input = {.power = "60", .hours = "5", .daysPerYear = "366", .price = "25"},
                                   .message = DaysRange,
                                   .field = Field::DaysPerYear,
                                   .highlighted = true},
                    ApplianceCheck{.name = "days_zero",
                                   .input = {.power = "60", .hours = "5", .daysPerYear = "0", .price = "25"},
                                   .message = DaysRange,
                                   .field = Field::DaysPerYear,
                                   .highlighted = true},
                    ApplianceCheck{.name = "price_missing_after_valid_rest",
                                   .input = {.power = "60", .hours = "5", .price = ""},
                                   .message = PriceMissing,
                                   .field = Field::AppliancePrice,
                                   .highlighted = true},
                    ApplianceCheck{.name = "price_zero",
                                   .input = {.power = "60", .hours = "5", .price = "0"},
                                   .message = PriceRange,
                                   .field = Field::AppliancePrice,
                                   .highlighted = true},
                    ApplianceCheck{.name = "price_above_limit",
                                   .input = {.power = "60", .hours = "5", .price = "1000,5"},
                                   .message = PriceRange,
                                   .field = Field::AppliancePrice,
                                   .highlighted = true},
                    ApplianceCheck{.name = "power_checked_before_price",
                                   .input = {.power = "0", .hours = "5", .price = ""},
                                   .message = PowerRange,
                                   .field = Field::Power,
                                   .highlighted = true},
                    ApplianceCheck{.name = "hours_checked_before_days",
                                   .input = {.power = "60", .hours = "25", .daysPerYear = "366", .price = "25"},
                                   .message = HoursRange,
                                   .field = Field::HoursPerDay,
                                   .highlighted = false},
                    ApplianceCheck{.name = "days_checked_before_missing_price",
                                   .input = {.power = "60", .hours = "5", .daysPerYear = "0", .price = ""},
                                   .message = DaysRange,
                                   .field = Field::DaysPerYear,
                                   .highlighted = true},
                    ApplianceCheck{.name = "days_checked_before_price_range",
                                   .input = {.power = "60", .hours = "5", .daysPerYear = "400", .price = "0"},
                                   .message = DaysRange,
                                   .field = Field::DaysPerYear,
                                   .highlighted = true}),
    test::RowName);

// A period text that names no period (edited with Delete or a paste): the
// checks and the held values go on as usual, but no figure may stand beside
// inputs it was not computed from, so both results are emptied.
struct UnmatchedPeriod {
    const char* name;
    const char* period;
};

class ApplianceWithUnmatchedPeriod : public testing::TestWithParam<UnmatchedPeriod> {};

TEST_P(ApplianceWithUnmatchedPeriod, CalculationEmptiesBothResultsAndKeepsTheFocus)
{
    ApplianceCalculator calculator;
    Passed(
        calculator.calculate(ApplianceInput{.power = "60", .hours = "24", .price = "25"}.texts())); // 525,6 and 131,4

    const ApplianceResults results = Passed(calculator.calculate(
        ApplianceInput{.power = "100", .hours = "5", .price = "25", .period = GetParam().period}.texts()));

    EXPECT_EQ(results.forPeriod, std::nullopt); // so both are emptied and the focus stays
    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(ResultTexts{.consumption = "182,5", .cost = "45,62"}));
}

TEST_P(ApplianceWithUnmatchedPeriod, PeriodChangeEmptiesBothResults)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("109,5", GetParam().period),
              PeriodOutcome(ResultTexts{.consumption = "", .cost = ""}));
}

TEST_P(ApplianceWithUnmatchedPeriod, PeriodChangeWithoutResultsDoesNothing)
{
    ApplianceCalculator calculator;

    // Only the consumption decides; the cost is not asked for.
    EXPECT_EQ(calculator.periodChanged("", GetParam().period), PeriodOutcome(std::nullopt));
}

INSTANTIATE_TEST_SUITE_P(EditedPeriodTexts, ApplianceWithUnmatchedPeriod,
                         testing::Values(UnmatchedPeriod{.name = "first_letter_deleted", .period = "m Jahr"},
                                         UnmatchedPeriod{.name = "lower_case", .period = "im jahr"},
                                         UnmatchedPeriod{.name = "emptied", .period = ""},
                                         UnmatchedPeriod{.name = "trailing_blank", .period = "am Tag "},
                                         UnmatchedPeriod{.name = "pasted_number", .period = "12"}),
                         test::RowName);

// The period change takes no inputs: it shows the held values for the period.
TEST(Appliance, PeriodChangeShowsHeldValues)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("109,5", "am Tag"),
              PeriodOutcome(ResultTexts{.consumption = "0,3", .cost = "0,07"}));
    EXPECT_EQ(calculator.periodChanged("0,3", "im Monat"),
              PeriodOutcome(ResultTexts{.consumption = "9,12", .cost = "2,28"}));
}

TEST(Appliance, PeriodChangeDoesNothingWithoutResults)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(calculator.periodChanged("", "am Tag"), PeriodOutcome(std::nullopt));
}

// A text that is not a number ends the calculation with the application error
// box's text, and the held values stay as they were.
struct Unconvertible {
    const char* name;
    ApplianceInput input;
    const char* message;
};

class ApplianceConversionError : public testing::TestWithParam<Unconvertible> {};

TEST_P(ApplianceConversionError, LeavesEverythingAsItWas)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(Failed(calculator.calculate(GetParam().input.texts())), GetParam().message);
    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(LampYear));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ApplianceConversionError,
    testing::Values(
        Unconvertible{.name = "emptied_hours",
                      .input = {.power = "60", .hours = "", .price = "25"},
                      .message = "'\u2068\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{.name = "second_comma_in_power",
                      .input = {.power = "1,2,3", .hours = "5", .price = "25"},
                      .message = "'\u2068"
                                 "1,2,3\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{.name = "week_selectors_still_dashed",
                      .input = {.power = "60", .hours = "5", .daysPerWeek = "--", .weeksPerYear = "--", .price = "25"},
                      .message = "'\u2068--\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{.name = "pasted_price",
                      .input = {.power = "60", .hours = "5", .price = "abc"},
                      .message = "'\u2068"
                                 "abc\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{
            .name = "year_beyond_double",
            .input = {.power = "9000", .hours = "24", .daysPerWeek = "1e300", .weeksPerYear = "1e300", .price = "25"},
            .message = "Gleitkommaüberlauf."}),
    test::RowName);

TEST(Appliance, ConsumptionTooLargeToRoundIsHeldButNotShown)
{
    ApplianceCalculator calculator;

    EXPECT_EQ(Failed(calculator.calculate(
                  ApplianceInput{.power = "9000", .hours = "24", .daysPerWeek = "1e15", .price = "25"}.texts())),
              "Ungültige Gleitkommaoperation.");
    // 1,12628565504E19 kWh a year: a day's figures still round.
    EXPECT_EQ(calculator.periodChanged("shown", "am Tag"),
              PeriodOutcome(ResultTexts{.consumption = "3,08571412339726E16", .cost = "7,71428530849315E15"}));
}

// The held pair always belongs to one calculation: a cost beyond the double
// range leaves the earlier consumption and cost both in place.
TEST(Appliance, CostBeyondDoubleRangeKeepsTheHeldPair)
{
    ApplianceCalculator calculator;
    Passed(calculator.calculate(Lamp.texts()));

    EXPECT_EQ(Failed(calculator.calculate(ApplianceInput{
                  .power = "9000", .hours = "24", .daysPerWeek = "1e302", .weeksPerYear = "1e3", .price = "1000"}
                                              .texts())),
              "Gleitkommaüberlauf.");
    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(LampYear));
}

// The texts come both or not at all: a figure that cannot be rounded ends the
// calculation, so the window keeps the pair from the earlier one.
struct DisplayFailure {
    const char* name;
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
    testing::Values(
        DisplayFailure{.name = "cost_too_large_to_round",
                       .input
                       = {.power = "1000", .hours = "24", .daysPerWeek = "1e14", .weeksPerYear = "4", .price = "1000"}},
        DisplayFailure{.name = "consumption_too_large_to_round",
                       .input = {.power = "9000", .hours = "24", .daysPerWeek = "1e15", .price = "25"}}),
    test::RowName);

TEST(Appliance, PeriodChangeThatCannotRoundTheCostWritesNeitherResult)
{
    ApplianceCalculator calculator;
    // 9,6E15 kWh and 9,6E16 EUR a year: a month's figures still round, a year's cost does not.
    const ApplianceResults month = Passed(calculator.calculate(ApplianceInput{.power = "1000",
                                                                              .hours = "24",
                                                                              .daysPerWeek = "1e14",
                                                                              .weeksPerYear = "4",
                                                                              .price = "1000",
                                                                              .period = "im Monat"}
                                                                   .texts()));
    ASSERT_TRUE(month.forPeriod);

    EXPECT_EQ(Failed(calculator.periodChanged(month.forPeriod->consumption, "im Jahr")),
              "Ungültige Gleitkommaoperation.");
}

// ---- Meter -----------------------------------------------------------------

struct MeterInput {
    std::string oldReading, newReading, price;

    MeterTexts texts() const { return {.oldReading = oldReading, .newReading = newReading, .price = price}; }
};

struct MeterResult {
    const char* name;
    MeterInput input;
    const char* consumption;
    const char* cost;
};

class MeterShows : public testing::TestWithParam<MeterResult> {};

TEST_P(MeterShows, RoundedResults)
{
    EXPECT_EQ(Passed(CalculateMeter(GetParam().input.texts())),
              (ResultTexts{.consumption = GetParam().consumption, .cost = GetParam().cost}));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MeterShows,
    testing::Values(MeterResult{.name = "year_of_readings",
                                .input = {.oldReading = "12345", .newReading = "15678,5", .price = "28,5"},
                                .consumption = "3333,5",
                                .cost = "950,05"},
                    MeterResult{.name = "halfway_goes_to_even",
                                .input = {.oldReading = "0", .newReading = "0,125", .price = "10"},
                                .consumption = "0,12",
                                .cost = "0,01"},
                    MeterResult{.name = "zero_fraction_new_reading",
                                .input = {.oldReading = "0", .newReading = "0,5", .price = "1000"},
                                .consumption = "0,5",
                                .cost = "5"},
                    MeterResult{.name = "double_zero_price_text_converts",
                                .input = {.oldReading = "1", .newReading = "2", .price = "00,5"},
                                .consumption = "1",
                                .cost = "0,01"},
                    // 26844117,525 EUR, halfway between two cents: the cost is taken from the two readings;
                    // from the consumption stored as a double it would round up to 26844117,53.
                    MeterResult{.name = "cost_from_the_readings",
                                .input = {.oldReading = "29015,1", .newReading = "11959734", .price = "225"},
                                .consumption = "11930718,9",
                                .cost = "26844117,52"},
                    MeterResult{.name = "negative_old_reading",
                                .input = {.oldReading = "-1", .newReading = "1", .price = "50"},
                                .consumption = "2",
                                .cost = "1"}),
    test::RowName);

struct MeterCheck {
    const char* name;
    MeterInput input;
    const char* message;
    Field field;
};

class MeterRejects : public testing::TestWithParam<MeterCheck> {};

TEST_P(MeterRejects, WithMessageAndHighlightedField)
{
    const Rejection rejection = Rejected(CalculateMeter(GetParam().input.texts()));

    EXPECT_EQ(rejection.message, GetParam().message);
    EXPECT_EQ(rejection.field, GetParam().field);
    EXPECT_TRUE(rejection.highlighted);
}

constexpr const char* NewMissing = "<Zählerstand neu> wurde nicht oder falsch eingegeben!";
constexpr const char* NewNotGreater = "<Zählerstand neu> muss größer als <Zählerstand alt> sein!";

INSTANTIATE_TEST_SUITE_P(ChecksInOrder, MeterRejects,
                         testing::Values(MeterCheck{.name = "old_missing",
                                                    .input = {.oldReading = "", .newReading = "", .price = ""},
                                                    .message = "<Zählerstand alt> wurde nicht eingegeben!",
                                                    .field = Field::OldReading},
                                         MeterCheck{.name = "new_missing",
                                                    .input = {.oldReading = "5", .newReading = "", .price = "28"},
                                                    .message = NewMissing,
                                                    .field = Field::NewReading},
                                         MeterCheck{.name = "new_exactly_zero",
                                                    .input = {.oldReading = "0", .newReading = "0", .price = "28"},
                                                    .message = NewMissing,
                                                    .field = Field::NewReading},
                                         MeterCheck{.name = "new_zero_with_comma_is_compared",
                                                    .input = {.oldReading = "0", .newReading = "0,0", .price = "28"},
                                                    .message = NewNotGreater,
                                                    .field = Field::NewReading},
                                         MeterCheck{.name = "readings_equal",
                                                    .input = {.oldReading = "100", .newReading = "100", .price = "28"},
                                                    .message = NewNotGreater,
                                                    .field = Field::NewReading},
                                         MeterCheck{.name = "new_below_old",
                                                    .input
                                                    = {.oldReading = "100", .newReading = "99,99", .price = "28"},
                                                    .message = NewNotGreater,
                                                    .field = Field::NewReading},
                                         MeterCheck{.name = "price_missing",
                                                    .input = {.oldReading = "1", .newReading = "2", .price = ""},
                                                    .message = PriceMissing,
                                                    .field = Field::MeterPrice},
                                         MeterCheck{.name = "price_exactly_zero",
                                                    .input = {.oldReading = "1", .newReading = "2", .price = "0"},
                                                    .message = PriceMissing,
                                                    .field = Field::MeterPrice},
                                         MeterCheck{.name = "price_zero_with_comma",
                                                    .input = {.oldReading = "1", .newReading = "2", .price = "0,0"},
                                                    .message = PriceRange,
                                                    .field = Field::MeterPrice},
                                         MeterCheck{.name = "price_above_limit",
                                                    .input = {.oldReading = "1", .newReading = "2", .price = "1001"},
                                                    .message = PriceRange,
                                                    .field = Field::MeterPrice}),
                         test::RowName);

TEST(Meter, UnconvertibleReadingEndsTheCalculation)
{
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{.oldReading = "1", .newReading = "1,2,3", .price = "28"}.texts())),
              "'\u2068"
              "1,2,3\u2069' ist kein gültiger Gleitkommawert.");
}

TEST(Meter, CostTooLargeToRoundReturnsNeitherResult)
{
    // The consumption 1E16 still rounds; its cost of 1E17 EUR does not.
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{.oldReading = "0", .newReading = "1E16", .price = "1000"}.texts())),
              "Ungültige Gleitkommaoperation.");
}

TEST(Meter, DifferenceBeyondDoubleOverflows)
{
    EXPECT_EQ(Failed(CalculateMeter(MeterInput{.oldReading = "-1e308", .newReading = "1e308", .price = "28"}.texts())),
              "Gleitkommaüberlauf.");
}

} // namespace
} // namespace voltaro
