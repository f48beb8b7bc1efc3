#pragma once

// The two calculators behind "Ausrechnen": the checks in their order, the
// formulas in extended precision, and the results written back as text.

#include "WindowOps.h"

namespace voltaro {

// First tab: one appliance's consumption and cost for a year, a month or a day.
class ApplianceCalculator {
public:
    // The appliance branch of the calculate command.
    void calculate(WindowOps& window);
    // A new period picked: shows the held values again, nothing is re-read.
    void periodChanged(WindowOps& window) const;

    // The last successful calculation, for the whole operating period.
    double annualKwh() const { return m_annualKwh; }
    double annualCost() const { return m_annualCost; }

private:
    // Returns whether the period name matched; with no match both results are emptied.
    bool showPeriod(WindowOps& window) const;

    double m_annualKwh = 0;
    double m_annualCost = 0;
};

// Second tab: consumption and cost between two meter readings.
void CalculateMeter(WindowOps& window);

} // namespace voltaro
