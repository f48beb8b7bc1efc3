#include "Fields.h"

namespace voltaro {

std::string_view FieldName(Field field)
{
    switch (field) {
    case Field::Edit1: return "Edit1";
    case Field::Edit2: return "Edit2";
    case Field::Edit3: return "Edit3";
    case Field::Edit4: return "Edit4";
    case Field::Edit5: return "Edit5";
    case Field::Edit6: return "Edit6";
    case Field::Edit7: return "Edit7";
    case Field::Edit8: return "Edit8";
    case Field::Edit9: return "Edit9";
    case Field::Edit11: return "Edit11";
    case Field::ComboBox1: return "ComboBox1";
    case Field::ComboBox4: return "ComboBox4";
    case Field::ComboBox5: return "ComboBox5";
    case Field::ComboBox6: return "ComboBox6";
    }
    return {};
}

} // namespace voltaro
