#pragma once

// The two calculators behind "Ausrechnen": they take the fields' texts, run
// the checks in their order and the formulas in extended precision, and
// return what they found as a value: the results as text, the first failed
// check, or a text that is not a number. No error of the numbers leaves them
// by an exception.

#include "Fields.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace voltaro {

// A failed check, for the window to apply: the dialog first, then the focus
// on the field, then the highlight.
struct Rejection {
    Field field;
    // UTF-8; lines are separated by carriage returns.
    std::string message;
    // Whether the field gets the yellow background of a failed check.
    bool highlighted;

    bool operator==(const Rejection&) const = default;
};

// A text that is not a number, or a figure beyond what the platform's floats
// hold (only pasted values reach those): the calculation ends there and the
// window reports it in the application error box.
struct NumberError {
    // UTF-8, as the box shows it.
    std::string message;

    bool operator==(const NumberError&) const = default;
};

// The two result fields' texts, consumption and cost, always written together.
struct ResultTexts {
    std::string consumption;
    std::string cost;

    bool operator==(const ResultTexts&) const = default;
};

// The appliance fields' texts (UTF-8), as the window shows them.
struct ApplianceTexts {
    std::string power;
    std::string hoursPerDay;
    std::string daysPerWeek;
    std::string weeksPerYear;
    std::string daysPerYear; // empty: week mode
    std::string price;
    std::string period;
};

struct ApplianceResults {
    // The figures for the period picked; none when the period text names no
    // period, and then both result fields are emptied, since figures shown
    // may belong to other inputs.
    std::optional<ResultTexts> forPeriod;
};

using ApplianceOutcome = std::variant<ApplianceResults, Rejection, NumberError>;
// No texts when the consumption field shows nothing: there is nothing to redo.
using PeriodOutcome = std::variant<std::optional<ResultTexts>, NumberError>;

// First tab: one appliance's consumption and cost for a year, a month or a day.
class ApplianceCalculator {
public:
    // The appliance branch of the calculate command. The annual figures are
    // held from here on, even when their texts then cannot be made.
    ApplianceOutcome calculate(const ApplianceTexts& texts);
    // A new period picked: the held figures for it, nothing is re-read.
    PeriodOutcome periodChanged(std::string_view consumptionShown, std::string_view period) const;

private:
    // Holds the annual figures once both fit a double, and makes the texts for the period.
    ApplianceOutcome hold(long double annualKwh, double price, std::string_view period);
    // Both texts for the held figures divided by a period's divisor; none when
    // a figure cannot be rounded.
    std::optional<ResultTexts> textsFor(long double divisor) const;

    // The last successful calculation, for the whole operating period.
    double m_annualKwh = 0;
    double m_annualCost = 0;
};

// Second tab: consumption and cost between two meter readings.
struct MeterTexts {
    std::string oldReading;
    std::string newReading;
    std::string price;
};

using MeterOutcome = std::variant<ResultTexts, Rejection, NumberError>;

MeterOutcome CalculateMeter(const MeterTexts& texts);

} // namespace voltaro
