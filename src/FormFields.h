#pragma once

// The calculators' window operations, carried out on the main window's widgets.

#include "Dialogs.h"
#include "WindowOps.h"

#include <QColor>

#include <map>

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

class FormFields : public WindowOps {
public:
    // Finds each field among the form's widgets by its control name.
    FormFields(const QWidget& form, Dialogs& dialogs);

    std::string text(Field field) const override;
    void setText(Field field, std::string_view text) override;
    void setErrorHighlight(Field field) override;
    void setFocus(Field field) override;
    void showError(std::string_view message) override;

    QWidget& widget(Field field) const { return *m_widgets.at(field); }

private:
    std::map<Field, QWidget*> m_widgets;
    Dialogs& m_dialogs;
};

} // namespace voltaro
