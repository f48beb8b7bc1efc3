#pragma once

// The few things the calculators ask of the main window. The Qt window
// implements them; the core's tests record them.

#include <string>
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

class WindowOps {
public:
    virtual ~WindowOps() = default;

    // Texts are UTF-8.
    virtual std::string text(Field field) const = 0;
    virtual void setText(Field field, std::string_view text) = 0;
    // The yellow background a failed check leaves on a field.
    virtual void setErrorHighlight(Field field) = 0;
    virtual void setFocus(Field field) = 0;
    // Modal; lines are separated by carriage returns.
    virtual void showError(std::string_view message) = 0;
};

} // namespace voltaro
