#pragma once

// The main window's fields as the calculators name them: a rejection says
// which field it is about.

#include <string_view>

namespace voltaro {

// The main window's fields, by their control names.
enum class Field {
    Edit1,     // power, W
    Edit2,     // price, ct/kWh (appliance)
    Edit3,     // cost, EUR (appliance result)
    Edit4,     // consumption, kWh (appliance result)
    Edit5,     // old meter reading, kWh
    Edit6,     // new meter reading, kWh
    Edit7,     // price, ct/kWh (meter)
    Edit8,     // total cost, EUR (meter result)
    Edit9,     // consumption, kWh (meter result)
    Edit11,    // optional days per year
    ComboBox1, // period shown
    ComboBox4, // hours per day
    ComboBox5, // days per week
    ComboBox6, // weeks per year
};

std::string_view FieldName(Field field);

} // namespace voltaro
