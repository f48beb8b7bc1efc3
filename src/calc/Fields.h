#pragma once

// The main window's fields as the calculators name them, and what is known
// about each apart from how the window draws it: a rejection says which field
// it is about, and the window sets up its fields from the table.

#include <array>
#include <cstddef>
#include <string_view>

namespace voltaro {

// The main window's fields, by what they hold; in the order of FieldTable.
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

enum class Page { Appliance, Meter };

enum class Role {
    Input,    // typed into
    Selector, // typed into or picked from a list
    Result,   // written by a calculation only
};

struct FieldFacts {
    Field field;
    // The control's object name in the window.
    std::string_view name;
    Page page;
    Role role;
    // Shown at start and again after "Löschen" (the week selectors: in week mode).
    std::string_view startText;
};

inline constexpr std::array<FieldFacts, 14> FieldTable{{
    {Field::Power, "powerEdit", Page::Appliance, Role::Input, ""},
    {Field::AppliancePrice, "appliancePriceEdit", Page::Appliance, Role::Input, ""},
    {Field::ApplianceCost, "applianceCostEdit", Page::Appliance, Role::Result, ""},
    {Field::ApplianceConsumption, "applianceConsumptionEdit", Page::Appliance, Role::Result, ""},
    {Field::OldReading, "oldReadingEdit", Page::Meter, Role::Input, ""},
    {Field::NewReading, "newReadingEdit", Page::Meter, Role::Input, ""},
    {Field::MeterPrice, "meterPriceEdit", Page::Meter, Role::Input, ""},
    {Field::MeterCost, "meterCostEdit", Page::Meter, Role::Result, ""},
    {Field::MeterConsumption, "meterConsumptionEdit", Page::Meter, Role::Result, ""},
    {Field::DaysPerYear, "daysPerYearEdit", Page::Appliance, Role::Input, ""},
    {Field::HoursPerDay, "hoursPerDayBox", Page::Appliance, Role::Selector, "24"},
    {Field::DaysPerWeek, "daysPerWeekBox", Page::Appliance, Role::Selector, "7"},
    {Field::WeeksPerYear, "weeksPerYearBox", Page::Appliance, Role::Selector, "52"},
    {Field::Period, "periodBox", Page::Appliance, Role::Selector, "im Jahr"},
}};

constexpr bool TableFollowsEnum()
{
    for (std::size_t i = 0; i < FieldTable.size(); ++i)
        if (static_cast<std::size_t>(FieldTable[i].field) != i)
            return false;
    return true;
}
static_assert(TableFollowsEnum(), "FieldTable lists the fields in the order of the enum");

constexpr const FieldFacts& FactsOf(Field field)
{
    return FieldTable[static_cast<std::size_t>(field)];
}

// The field's control name in the window.
constexpr std::string_view FieldName(Field field)
{
    return FactsOf(field).name;
}

} // namespace voltaro
