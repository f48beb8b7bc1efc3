#pragma once

// The main window's fields as the calculators name them: a rejection says
// which field it is about. What the window knows of each is its own
// (FieldTable in FormFields.h).

namespace voltaro {

// The main window's fields, by what they hold.
enum class Field {
    Power,                // W
    AppliancePrice,       // ct/kWh
    ApplianceCost,        // EUR, result
    ApplianceConsumption, // kWh, result
    OldReading,           // kWh
    NewReading,           // kWh
    MeterPrice,           // ct/kWh
    MeterCost,            // EUR, result
    MeterConsumption,     // kWh, result
    DaysPerYear,          // optional; empty: week mode
    HoursPerDay,
    DaysPerWeek,
    WeeksPerYear,
    Period, // the period the appliance results are shown for
};

} // namespace voltaro
