#include "Fields.h"

namespace voltaro {

std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::Power: return "powerEdit";
    case Field::AppliancePrice: return "appliancePriceEdit";
    case Field::ApplianceCost: return "applianceCostEdit";
    case Field::ApplianceConsumption: return "applianceConsumptionEdit";
    case Field::OldReading: return "oldReadingEdit";
    case Field::NewReading: return "newReadingEdit";
    case Field::MeterPrice: return "meterPriceEdit";
    case Field::MeterCost: return "meterCostEdit";
    case Field::MeterConsumption: return "meterConsumptionEdit";
    case Field::DaysPerYear: return "daysPerYearEdit";
    case Field::Period: return "periodBox";
    case Field::HoursPerDay: return "hoursPerDayBox";
    case Field::DaysPerWeek: return "daysPerWeekBox";
    case Field::WeeksPerYear: return "weeksPerYearBox";
    }
    return {};
}

} // namespace voltaro
