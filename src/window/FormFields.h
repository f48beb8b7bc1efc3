#pragma once

// The main window's fields by the core's names: their texts for the
// calculators, and what the calculators found, applied to the widgets.

#include "Calculators.h"
#include "window/Dialogs.h"

#include <QColor>

#include <map>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace voltaro {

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

    // UTF-8, as the core reads it.
    std::string text(Field field) const;
    // The error dialog, then the focus on the field, then its highlight.
    void apply(const Rejection& rejection);
    void showResults(Field consumption, Field cost, const ResultTexts& texts);
    // As if tabbed to: the field's whole text is selected, so typing replaces it.
    void focus(Field field);

    QWidget& widget(Field field) const { return *m_widgets.at(field); }
    // The selectors, in the order of the field table.
    std::vector<QComboBox*> selectors() const;

private:
    std::map<Field, QWidget*> m_widgets;
    Dialogs& m_dialogs;
};

} // namespace voltaro
