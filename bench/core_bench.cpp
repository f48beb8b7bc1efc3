// Timings of the calculation core: the number conversions every field goes
// through and one full calculation per tab, from texts to result texts, so
// the figures are the core's own.

#include "Calculators.h"
#include "Numbers.h"

#include <benchmark/benchmark.h>

#include <string_view>
#include <variant>

namespace {

using namespace voltaro;

void TextToNumberBench(benchmark::State& state, std::string_view text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TextToNumber(text));
}
BENCHMARK_CAPTURE(TextToNumberBench, whole, std::string_view("60"));
BENCHMARK_CAPTURE(TextToNumberBench, price, std::string_view("28,5"));
BENCHMARK_CAPTURE(TextToNumberBench, reading, std::string_view("  12345,6  "));
BENCHMARK_CAPTURE(TextToNumberBench, cost, std::string_view("788399,96"));
BENCHMARK_CAPTURE(TextToNumberBench, exponent, std::string_view("-1,5e-3"));

// The rejection path: what a mistyped field costs, exception included.
void TextToNumberRejected(benchmark::State& state)
{
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(TextToNumber("12a"));
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(TextToNumberRejected);

void NumberToTextBench(benchmark::State& state, double x)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberToText(x));
}
BENCHMARK_CAPTURE(NumberToTextBench, whole, 40.0);
BENCHMARK_CAPTURE(NumberToTextBench, cents, 0.07);
BENCHMARK_CAPTURE(NumberToTextBench, cost, 788399.96);
BENCHMARK_CAPTURE(NumberToTextBench, scientific, 1.5e-5);

void RoundHundredthsBench(benchmark::State& state, double x)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(RoundHundredths(1, x));
    }
}
BENCHMARK_CAPTURE(RoundHundredthsBench, cost, 27.37499856);
BENCHMARK_CAPTURE(RoundHundredthsBench, consumption, 109.49999424);

void ApplianceCalculation(benchmark::State& state)
{
    const ApplianceTexts texts{.power = "60",
                               .hoursPerDay = "5",
                               .daysPerWeek = "7",
                               .weeksPerYear = "52",
                               .daysPerYear = "",
                               .price = "25",
                               .period = "im Jahr"};
    ApplianceCalculator calculator;
    ApplianceOutcome outcome;
    for (auto _ : state) {
        outcome = calculator.calculate(texts);
        benchmark::ClobberMemory();
    }
    const auto* results = std::get_if<ApplianceResults>(&outcome);
    if (!results || !results->forPeriod || results->forPeriod->cost != "27,37")
        state.SkipWithError("the appliance calculation did not give its result");
}
BENCHMARK(ApplianceCalculation);

void MeterCalculation(benchmark::State& state)
{
    const MeterTexts texts{.oldReading = "12345,6", .newReading = "15678,9", .price = "32,5"};
    MeterOutcome outcome;
    for (auto _ : state) {
        outcome = CalculateMeter(texts);
        benchmark::ClobberMemory();
    }
    const auto* results = std::get_if<ResultTexts>(&outcome);
    if (!results || results->consumption != "3333,3")
        state.SkipWithError("the meter calculation did not give its result");
}
BENCHMARK(MeterCalculation);

// A reading that is not a number: what a mistyped field costs a calculation,
// from the texts to the application error box's text.
void MeterCalculationNotANumber(benchmark::State& state)
{
    const MeterTexts texts{.oldReading = "12345,6", .newReading = "1,2,3", .price = "32,5"};
    MeterOutcome outcome;
    for (auto _ : state) {
        outcome = CalculateMeter(texts);
        benchmark::ClobberMemory();
    }
    if (!std::holds_alternative<NumberError>(outcome))
        state.SkipWithError("the meter calculation did not end in the application error box");
}
BENCHMARK(MeterCalculationNotANumber);

} // namespace

BENCHMARK_MAIN();
