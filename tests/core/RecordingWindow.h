#pragma once

// A window that only remembers: field texts, highlights, focus and dialogs, in
// the order the calculators asked for them.

#include "WindowOps.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace voltaro::test {

class RecordingWindow : public WindowOps {
public:
    // The first tab's selectors as the window starts.
    RecordingWindow()
        : texts{
            {Field::ComboBox4, "24"}, {Field::ComboBox5, "7"}, {Field::ComboBox6, "52"}, {Field::ComboBox1, "im Jahr"}}
    {
    }

    std::string text(Field field) const override
    {
        const auto it = texts.find(field);
        return it == texts.end() ? std::string() : it->second;
    }
    void setText(Field field, std::string_view text) override
    {
        texts[field] = std::string(text);
        log.push_back("text " + std::string(FieldName(field)) + " " + std::string(text));
    }
    void setErrorHighlight(Field field) override
    {
        highlighted.insert(field);
        log.push_back("highlight " + std::string(FieldName(field)));
    }
    void setFocus(Field field) override
    {
        focus = field;
        log.push_back("focus " + std::string(FieldName(field)));
    }
    void showError(std::string_view message) override
    {
        errors.emplace_back(message);
        log.push_back("error " + std::string(message));
    }

    std::map<Field, std::string> texts;
    std::set<Field> highlighted;
    std::optional<Field> focus;
    std::vector<std::string> errors;
    std::vector<std::string> log;
};

} // namespace voltaro::test
