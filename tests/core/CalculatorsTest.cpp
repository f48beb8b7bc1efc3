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

// The fields' texts, by default in week mode for a year with the selectors'
// start texts.
struct ApplianceInput {
    std::string power, hours, daysPerWeek = "7", weeksPerYear = "52", daysPerYear, price, period = "im Jahr";

    ApplianceTexts texts() const
    {
        return {.power = power,
                .hoursPerDay = hours,
                .daysPerWeek = daysPerWeek,
                .weeksPerYear = weeksPerYear,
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

    EXPECT_EQ(results.forPeriod, (ResultTexts{.consumption = GetParam().consumption, .cost = GetParam().cost}));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ApplianceShows,
    testing::Values(
        ApplianceResult{"lamp_whole_day_a_year", {.power = "60", .hours = "24", .price = "25"}, "525,6", "131,4"},
        ApplianceResult{"lamp_five_hours_a_year", {.power = "60", .hours = "5", .price = "25"}, "109,5", "27,37"},
        ApplianceResult{"lamp_five_hours_a_month",
                        {.power = "60", .hours = "5", .price = "25", .period = "im Monat"},
                        "9,12",
                        "2,28"},
        ApplianceResult{
            "lamp_five_hours_a_day", {.power = "60", .hours = "5", .price = "25", .period = "am Tag"}, "0,3", "0,07"},
        ApplianceResult{"days_mode_total",
                        {.power = "100",
                         .hours = "2",
                         .daysPerWeek = "--",
                         .weeksPerYear = "--",
                         .daysPerYear = "200",
                         .price = "30"},
                        "40",
                        "12"},
        ApplianceResult{"days_mode_month",
                        {.power = "100",
                         .hours = "2",
                         .daysPerWeek = "--",
                         .weeksPerYear = "--",
                         .daysPerYear = "200",
                         .price = "30",
                         .period = "im Monat"},
                        "3,33",
                        "1"},
        ApplianceResult{"days_mode_day",
                        {.power = "100",
                         .hours = "2",
                         .daysPerWeek = "--",
                         .weeksPerYear = "--",
                         .daysPerYear = "200",
                         .price = "30",
                         .period = "am Tag"},
                        "0,11",
                        "0,03"},
        ApplianceResult{"largest_week_year", {.power = "9000", .hours = "24", .price = "1000"}, "78840", "788399,96"},
        ApplianceResult{"upper_limits_pass",
                        {.power = "9000",
                         .hours = "24",
                         .daysPerWeek = "--",
                         .weeksPerYear = "--",
                         .daysPerYear = "365",
                         .price = "1000"},
                        "78840",
                        "788400"},
        ApplianceResult{"lowest_day_count",
                        {.power = "1000",
                         .hours = "0,5",
                         .daysPerWeek = "--",
                         .weeksPerYear = "--",
                         .daysPerYear = "1",
                         .price = "30"},
                        "0,5",
                        "0,15"},
        ApplianceResult{"comma_forms",
                        {.power = ",5e3", .hours = "1,", .daysPerWeek = "1", .weeksPerYear = "1", .price = "1e2"},
                        "0,5",
                        "0,5"}),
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

struct ApplianceCheck : test::NamedCase<ApplianceCheck> {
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
    testing::Values(
        ApplianceCheck{"power_missing",
                       {.power = "", .hours = "", .daysPerWeek = "", .weeksPerYear = "", .price = ""},
                       "Die Leistung wurde nicht eingegeben!",
                       Field::Power,
                       true},
        ApplianceCheck{"power_zero", {.power = "0", .hours = "5", .price = "25"}, PowerRange, Field::Power, true},
        ApplianceCheck{
            "power_lone_comma_reads_zero", {.power = ",", .hours = "5", .price = "25"}, PowerRange, Field::Power, true},
        ApplianceCheck{
            "power_above_limit", {.power = "9000,01", .hours = "5", .price = "25"}, PowerRange, Field::Power, true},
        ApplianceCheck{"power_negative", {.power = "-5", .hours = "5", .price = "25"}, PowerRange, Field::Power, true},
        ApplianceCheck{
            "hours_above_day", {.power = "60", .hours = "24,5", .price = "25"}, HoursRange, Field::HoursPerDay, false},
        ApplianceCheck{"hours_zero", {.power = "60", .hours = "0", .price = ""}, HoursRange, Field::HoursPerDay, false},
        ApplianceCheck{"days_above_year",
                       {.power = "60",
                        .hours = "5",
                        .daysPerWeek = "--",
                        .weeksPerYear = "--",
                        .daysPerYear = "366",
                        .price = "25"},
                       DaysRange,
                       Field::DaysPerYear,
                       true},
        ApplianceCheck{
            "days_zero",
            {.power = "60", .hours = "5", .daysPerWeek = "--", .weeksPerYear = "--", .daysPerYear = "0", .price = "25"},
            DaysRange,
            Field::DaysPerYear,
            true},
        ApplianceCheck{"price_missing_after_valid_rest",
                       {.power = "60", .hours = "5", .price = ""},
                       PriceMissing,
                       Field::AppliancePrice,
                       true},
        ApplianceCheck{
            "price_zero", {.power = "60", .hours = "5", .price = "0"}, PriceRange, Field::AppliancePrice, true},
        ApplianceCheck{"price_above_limit",
                       {.power = "60", .hours = "5", .price = "1000,5"},
                       PriceRange,
                       Field::AppliancePrice,
                       true},
        ApplianceCheck{
            "power_checked_before_price", {.power = "0", .hours = "5", .price = ""}, PowerRange, Field::Power, true},
        ApplianceCheck{"hours_checked_before_days",
                       {.power = "60",
                        .hours = "25",
                        .daysPerWeek = "--",
                        .weeksPerYear = "--",
                        .daysPerYear = "366",
                        .price = "25"},
                       HoursRange,
                       Field::HoursPerDay,
                       false},
        ApplianceCheck{
            "days_checked_before_missing_price",
            {.power = "60", .hours = "5", .daysPerWeek = "--", .weeksPerYear = "--", .daysPerYear = "0", .price = ""},
            DaysRange,
            Field::DaysPerYear,
            true},
        ApplianceCheck{"days_checked_before_price_range",
                       {.power = "60",
                        .hours = "5",
                        .daysPerWeek = "--",
                        .weeksPerYear = "--",
                        .daysPerYear = "400",
                        .price = "0"},
                       DaysRange,
                       Field::DaysPerYear,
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
    EXPECT_EQ(HeldForAYear(calculator), PeriodOutcome(LampYear));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ApplianceConversionError,
    testing::Values(
        Unconvertible{"emptied_hours",
                      {.power = "60", .hours = "", .price = "25"},
                      "'\u2068\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{"second_comma_in_power",
                      {.power = "1,2,3", .hours = "5", .price = "25"},
                      "'\u2068"
                      "1,2,3\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{"week_selectors_still_dashed",
                      {.power = "60", .hours = "5", .daysPerWeek = "--", .weeksPerYear = "--", .price = "25"},
                      "'\u2068--\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{"pasted_price",
                      {.power = "60", .hours = "5", .price = "abc"},
                      "'\u2068"
                      "abc\u2069' ist kein gültiger Gleitkommawert."},
        Unconvertible{"year_beyond_double",
                      {.power = "9000", .hours = "24", .daysPerWeek = "1e300", .weeksPerYear = "1e300", .price = "25"},
                      "Gleitkommaüberlauf."}),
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
    testing::Values(
        DisplayFailure{"cost_too_large_to_round",
                       {.power = "1000", .hours = "24", .daysPerWeek = "1e14", .weeksPerYear = "4", .price = "1000"}},
        DisplayFailure{"consumption_too_large_to_round",
                       {.power = "9000", .hours = "24", .daysPerWeek = "1e15", .price = "25"}}),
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

struct MeterResult : test::NamedCase<MeterResult> {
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
    testing::Values(
        MeterResult{
            "year_of_readings", {.oldReading = "12345", .newReading = "15678,5", .price = "28,5"}, "3333,5", "950,05"},
        MeterResult{"halfway_goes_to_even", {.oldReading = "0", .newReading = "0,125", .price = "10"}, "0,12", "0,01"},
        MeterResult{"zero_fraction_new_reading", {.oldReading = "0", .newReading = "0,5", .price = "1000"}, "0,5", "5"},
        MeterResult{
            "double_zero_price_text_converts", {.oldReading = "1", .newReading = "2", .price = "00,5"}, "1", "0,01"},
        MeterResult{"negative_old_reading", {.oldReading = "-1", .newReading = "1", .price = "50"}, "2", "1"}),
    test::RowName);

struct MeterCheck : test::NamedCase<MeterCheck> {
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

INSTANTIATE_TEST_SUITE_P(
    ChecksInOrder, MeterRejects,
    testing::Values(
        MeterCheck{"old_missing",
                   {.oldReading = "", .newReading = "", .price = ""},
                   "<Zählerstand alt> wurde nicht eingegeben!",
                   Field::OldReading},
        MeterCheck{"new_missing", {.oldReading = "5", .newReading = "", .price = "28"}, NewMissing, Field::NewReading},
        MeterCheck{
            "new_exactly_zero", {.oldReading = "0", .newReading = "0", .price = "28"}, NewMissing, Field::NewReading},
        MeterCheck{"new_zero_with_comma_is_compared",
                   {.oldReading = "0", .newReading = "0,0", .price = "28"},
                   NewNotGreater,
                   Field::NewReading},
        MeterCheck{"readings_equal",
                   {.oldReading = "100", .newReading = "100", .price = "28"},
                   NewNotGreater,
                   Field::NewReading},
        MeterCheck{"new_below_old",
                   {.oldReading = "100", .newReading = "99,99", .price = "28"},
                   NewNotGreater,
                   Field::NewReading},
        MeterCheck{
            "price_missing", {.oldReading = "1", .newReading = "2", .price = ""}, PriceMissing, Field::MeterPrice},
        MeterCheck{"price_exactly_zero",
                   {.oldReading = "1", .newReading = "2", .price = "0"},
                   PriceMissing,
                   Field::MeterPrice},
        MeterCheck{"price_zero_with_comma",
                   {.oldReading = "1", .newReading = "2", .price = "0,0"},
                   PriceRange,
                   Field::MeterPrice},
        MeterCheck{"price_above_limit",
                   {.oldReading = "1", .newReading = "2", .price = "1001"},
                   PriceRange,
                   Field::MeterPrice}),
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
