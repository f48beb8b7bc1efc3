// Both calculators against a reference of their own, over many generated
// inputs: decimal figures whose exact results often fall halfway between two
// hundredths, where the order of the extended operations and where a value is
// stored as a double decide the last digit shown. The reference shares no code
// with the calculators: it takes each text's value from the whole number it
// was written from, and writes the rounded hundredths itself.

#include "Calculators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <variant>

namespace voltaro {
namespace {

// A figure as a field holds it: `units` hundredths, tenths or whole numbers.
struct Decimal {
    std::int64_t units;
    int places; // 0 to 2

    // German, with no trailing zero in the fraction: "28,5", "1000".
    std::string text() const
    {
        std::int64_t whole = units;
        std::string fraction;
        for (int k = 0; k < places; ++k) {
            fraction.insert(fraction.begin(), static_cast<char>('0' + whole % 10));
            whole /= 10;
        }
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        return std::to_string(whole) + (fraction.empty() ? "" : "," + fraction);
    }

    // Read as the extended value nearest the decimal, then stored as a double:
    // the division by a power of ten is one correctly rounded operation.
    double value() const
    {
        long double scale = 1;
        for (int k = 0; k < places; ++k)
            scale *= 10;
        return static_cast<double>(static_cast<long double>(units) / scale);
    }
};

// What the result field shows for a held figure: its hundredths, rounded in
// extended precision halfway to even, written out digit by digit. The figures
// here stay far below 10^13, so fifteen significant digits show every hundredth.
std::string Shown(double figure)
{
    const auto hundredths = static_cast<std::int64_t>(std::nearbyintl(static_cast<long double>(figure) * 100));
    return Decimal{.units = hundredths, .places = 2}.text();
}

double Stored(long double value)
{
    return static_cast<double>(value);
}

// The generated inputs, from the engine's default seed: every run checks the
// same ones, and a failure names its input.
class Inputs {
public:
    std::int64_t pick(std::int64_t lowest, std::int64_t highest)
    {
        // The engine's numbers are the same on every platform; a distribution's are not.
        return lowest + static_cast<std::int64_t>(m_engine() % static_cast<std::uint64_t>(highest - lowest + 1));
    }

    // A positive figure of up to `places` decimals whose text has at most `length` characters.
    Decimal figure(int places, int length, std::int64_t largest)
    {
        const int chosen = static_cast<int>(pick(0, places));
        std::int64_t limit = 1;
        for (int k = 0; k < length - (chosen > 0 ? 1 : 0); ++k)
            limit *= 10;
        std::int64_t scale = 1;
        for (int k = 0; k < chosen; ++k)
            scale *= 10;
        return {.units = pick(1, std::min(limit - 1, largest * scale)), .places = chosen};
    }

private:
    std::mt19937_64 m_engine; // its default seed
};

constexpr int InputsPerMode = 50000;

struct PeriodName {
    const char* name;
    long double divisor;
};
constexpr PeriodName PeriodNames[] = {{"im Jahr", 1}, {"im Monat", 12}, {"am Tag", 365}};

std::string Describe(const ApplianceTexts& texts)
{
    const std::string days = texts.daysPerYear.empty() ? texts.daysPerWeek + " d x " + texts.weeksPerYear + " weeks"
                                                       : texts.daysPerYear + " d";
    return texts.power + " W, " + texts.hoursPerDay + " h, " + days + ", " + texts.price + " ct, " + texts.period;
}

TEST(AgainstReference, ApplianceInBothModes)
{
    Inputs inputs;
    for (int k = 0; k < 2 * InputsPerMode; ++k) {
        const bool daysMode = k % 2 == 0;
        const Decimal power = inputs.figure(1, 7, 9000);
        const Decimal hours{.units = inputs.pick(1, 48) * 5, .places = 1}; // the list's steps of one half
        const Decimal days{.units = inputs.pick(1, 365), .places = 0};
        const Decimal daysPerWeek{.units = inputs.pick(1, 7), .places = 0};
        const Decimal weeksPerYear{.units = inputs.pick(1, 52), .places = 0};
        const Decimal price = inputs.figure(1, 5, 1000);
        const PeriodName& period = PeriodNames[inputs.pick(0, 2)];

        const ApplianceTexts texts{.power = power.text(),
                                   .hoursPerDay = hours.text(),
                                   .daysPerWeek = daysPerWeek.text(),
                                   .weeksPerYear = weeksPerYear.text(),
                                   .daysPerYear = daysMode ? days.text() : "",
                                   .price = price.text(),
                                   .period = period.name};

        // Left to right in extended precision, each held figure stored as a double.
        const long double kwhPerDay = power.value() / 1000.0L * hours.value();
        const double kwh = Stored(daysMode ? kwhPerDay * days.value()
                                           : kwhPerDay * daysPerWeek.value() * weeksPerYear.value() * 1.0027472L);
        const double cost = Stored(kwh * static_cast<long double>(price.value()) / 100);
        const ResultTexts expected{.consumption = Shown(Stored(kwh / period.divisor)),
                                   .cost = Shown(Stored(cost / period.divisor))};

        ApplianceCalculator calculator;
        const ApplianceOutcome outcome = calculator.calculate(texts);
        const auto* results = std::get_if<ApplianceResults>(&outcome);
        ASSERT_TRUE(results && results->forPeriod) << Describe(texts);
        ASSERT_EQ(results->forPeriod->consumption, expected.consumption) << Describe(texts);
        ASSERT_EQ(results->forPeriod->cost, expected.cost) << Describe(texts);
    }
}

TEST(AgainstReference, Meter)
{
    Inputs inputs;
    for (int k = 0; k < InputsPerMode; ++k) {
        Decimal oldReading = inputs.figure(1, 8, 99999999);
        Decimal newReading = inputs.figure(1, 8, 99999999);
        const Decimal price = inputs.figure(1, 5, 1000);
        if (oldReading.value() == newReading.value())
            continue;
        if (oldReading.value() > newReading.value())
            std::swap(oldReading, newReading);
        const MeterTexts texts{.oldReading = oldReading.text(), .newReading = newReading.text(), .price = price.text()};

        // The cost from the readings' difference in extended precision, not from the stored consumption.
        const long double difference = static_cast<long double>(newReading.value()) - oldReading.value();
        const ResultTexts expected{.consumption = Shown(Stored(difference)),
                                   .cost = Shown(Stored(difference * price.value() / 100))};

        const MeterOutcome outcome = CalculateMeter(texts);
        const auto* results = std::get_if<ResultTexts>(&outcome);
        const std::string input = texts.oldReading + " / " + texts.newReading + " kWh, " + texts.price + " ct";
        ASSERT_TRUE(results) << input;
        ASSERT_EQ(results->consumption, expected.consumption) << input;
        ASSERT_EQ(results->cost, expected.cost) << input;
    }
}

} // namespace
} // namespace voltaro
