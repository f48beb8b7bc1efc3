// Timings of the calculation core: the number conversions every field goes
// through and one full calculation per tab against a window that only keeps
// texts, so the figures are the core's own.

#include "Calculators.h"
#include "Numbers.h"
#include "WindowOps.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using namespace voltaro;

// Keeps field texts in place, so a repeated calculation reuses their storage.
class TextWindow : public WindowOps {
public:
    std::string text(Field field) const override { return m_texts[Index(field)]; }
    void setText(Field field, std::string_view text) override { m_texts[Index(field)] = text; }
    void setErrorHighlight(Field) override { ++m_errors; }
    void setFocus(Field field) override { m_focus = field; }
    void showError(std::string_view) override { ++m_errors; }

    void set(Field field, std::string_view text) { m_texts[Index(field)] = std::string(text); }
    int errors() const { return m_errors; }

private:
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<std::string, static_cast<std::size_t>(Field::ComboBox6) + 1> m_texts;
    Field m_focus = Field::Edit1;
    int m_errors = 0;
};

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
    TextWindow window;
    window.set(Field::Edit1, "60");
    window.set(Field::ComboBox4, "5");
    window.set(Field::ComboBox5, "7");
    window.set(Field::ComboBox6, "52");
    window.set(Field::Edit2, "25");
    window.set(Field::ComboBox1, "im Jahr");
    ApplianceCalculator calculator;
    for (auto _ : state) {
        calculator.calculate(window);
        benchmark::DoNotOptimize(calculator.annualCost());
    }
    if (window.errors() != 0 || window.text(Field::Edit3) != "27,37")
        state.SkipWithError("the appliance calculation did not give its result");
}
BENCHMARK(ApplianceCalculation);

void MeterCalculation(benchmark::State& state)
{
    TextWindow window;
    window.set(Field::Edit5, "12345,6");
    window.set(Field::Edit6, "15678,9");
    window.set(Field::Edit7, "32,5");
    for (auto _ : state) {
        CalculateMeter(window);
        benchmark::ClobberMemory();
    }
    if (window.errors() != 0 || window.text(Field::Edit9) != "3333,3")
        state.SkipWithError("the meter calculation did not give its result");
}
BENCHMARK(MeterCalculation);

} // namespace

BENCHMARK_MAIN();
