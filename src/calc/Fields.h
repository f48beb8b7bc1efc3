#pragma once

// The main window's fields as the calculators name them: a rejection says
// which field it is about.

#include <string_view>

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
    Period,               // the period the appliance results are shown for
    HoursPerDay,
    DaysPerWeek,
    WeeksPerYear,
};

// The field's control name in the window.
std::string_view FieldName(Field field);

} // namespace voltaro
