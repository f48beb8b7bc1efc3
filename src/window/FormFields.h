#pragma once

// The main window's fields by the core's names: the one table of what the
// window knows of each, the one way to their widgets (a field's line edit or
// selector, the inputs, a page's results), their texts for the calculators,
// and what the calculators found, applied to the widgets.

#include "Calculators.h"
#include "window/Dialogs.h"
#include "window/FieldKeys.h"

#include <QColor>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace voltaro {

enum class Page { Appliance, Meter };

enum class Role {
    Input,    // typed into
    Selector, // typed into or picked from a list
    Result,   // written by a calculation only
};

struct FieldFacts {
    Field field;
    // The control's object name in the form.
    const char* objectName;
    Page page;
    Role role;
    // UTF-8; shown at start and again after "Löschen" (the week selectors: in
    // week mode).
    std::string_view startText = "";
    // What typing in it may do (FieldKeys); results are not typed into.
    FilterKind filter = FilterKind::NoTyping;
    // How long its text may grow; 0: as long as Qt lets it.
    int maxLength = 0;
};

// In the order of the enum; "Löschen" clears a page's inputs in this order.
inline constexpr std::array<FieldFacts, 14> FieldTable{{
    {.field = Field::Power,
     .objectName = "powerEdit",
     .page = Page::Appliance,
     .role = Role::Input,
     .filter = FilterKind::Decimal,
     .maxLength = 7},
    {.field = Field::AppliancePrice,
     .objectName = "appliancePriceEdit",
     .page = Page::Appliance,
     .role = Role::Input,
     .filter = FilterKind::Decimal,
     .maxLength = 5},
    {.field = Field::ApplianceCost, .objectName = "applianceCostEdit", .page = Page::Appliance, .role = Role::Result},
    {.field = Field::ApplianceConsumption,
     .objectName = "applianceConsumptionEdit",
     .page = Page::Appliance,
     .role = Role::Result},
    {.field = Field::OldReading,
     .objectName = "oldReadingEdit",
     .page = Page::Meter,
     .role = Role::Input,
     .filter = FilterKind::Decimal,
     .maxLength = 8},
    {.field = Field::NewReading,
     .objectName = "newReadingEdit",
     .page = Page::Meter,
     .role = Role::Input,
     .filter = FilterKind::Decimal,
     .maxLength = 8},
    {.field = Field::MeterPrice,
     .objectName = "meterPriceEdit",
     .page = Page::Meter,
     .role = Role::Input,
     .filter = FilterKind::Decimal,
     .maxLength = 5},
    {.field = Field::MeterCost, .objectName = "meterCostEdit", .page = Page::Meter, .role = Role::Result},
    {.field = Field::MeterConsumption, .objectName = "meterConsumptionEdit", .page = Page::Meter, .role = Role::Result},
    {.field = Field::DaysPerYear,
     .objectName = "daysPerYearEdit",
     .page = Page::Appliance,
     .role = Role::Input,
     .filter = FilterKind::WholeNumber,
     .maxLength = 3},
    {.field = Field::HoursPerDay,
     .objectName = "hoursPerDayBox",
     .page = Page::Appliance,
     .role = Role::Selector,
     .startText = "24",
     .filter = FilterKind::Decimal,
     .maxLength = 5},
    {.field = Field::DaysPerWeek,
     .objectName = "daysPerWeekBox",
     .page = Page::Appliance,
     .role = Role::Selector,
     .startText = "7",
     .filter = FilterKind::ListOnly,
     .maxLength = 10},
    {.field = Field::WeeksPerYear,
     .objectName = "weeksPerYearBox",
     .page = Page::Appliance,
     .role = Role::Selector,
     .startText = "52",
     .filter = FilterKind::ListOnly,
     .maxLength = 10},
    {.field = Field::Period,
     .objectName = "periodBox",
     .page = Page::Appliance,
     .role = Role::Selector,
     .startText = "im Jahr"},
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

// The fields the user types into or picks from, the results left out, in the
// table's order.
std::vector<Field> Inputs();
// The selectors: typed into or picked from a list, in the table's order.
std::vector<Field> Selectors();

// The page's field that takes the focus after "Löschen" and after results.
constexpr Field FirstInput(Page page)
{
    return page == Page::Appliance ? Field::Power : Field::OldReading;
}

// A page's two results, always written together.
struct ResultPair {
    Field consumption;
    Field cost;
};

constexpr ResultPair ResultsOf(Page page)
{
    return page == Page::Appliance ? ResultPair{Field::ApplianceConsumption, Field::ApplianceCost}
                                   : ResultPair{Field::MeterConsumption, Field::MeterCost};
}

// The yellow a failed check leaves on a field, with a text that reads on it,
// and the field's normal colours.
inline const QColor ErrorHighlight(255, 255, 0);
inline const QColor ErrorHighlightText(0, 0, 0);
void SetErrorHighlight(QWidget& field);
void SetNormalColour(QWidget& field);

// A result, shown from its first digit; one wider than its field carries the
// whole number in its tooltip.
void ShowResult(QLineEdit& result, const QString& text);

class FormFields {
public:
    // Finds each field among the form's widgets by its control name.
    FormFields(const QWidget& form, Dialogs& dialogs);

    QWidget& widget(Field field) const { return *m_widgets[Index(field)].widget; }
    // The line edit behind the field: the field itself, or a selector's text part.
    QLineEdit& line(Field field) const { return *m_widgets[Index(field)].line; }
    // Only for a selector.
    QComboBox& selector(Field field) const;

    // UTF-8, as the core reads it.
    std::string text(Field field) const;
    // The error dialog, then the focus on the field, then its highlight if
    // the rejection asks for one: the core knows which check failed.
    void apply(const Rejection& rejection);
    void showResults(Page page, const ResultTexts& texts);
    // The page's results, if both are shown.
    std::optional<ResultTexts> resultsShown(Page page) const;
    // A selector's text at start; its list position stays.
    void showStartText(Field selector);
    // Each field of the page as it started, without a highlight.
    void clear(Page page);
    // As if tabbed to: the field's whole text is selected, so typing replaces it.
    void focus(Field field);

private:
    struct Widgets {
        QWidget* widget;
        QLineEdit* line;
        QComboBox* selector; // none for a field that is not one
    };
    static constexpr std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

    std::array<Widgets, FieldTable.size()> m_widgets;
    Dialogs& m_dialogs;
};

} // namespace voltaro
