#include "FormFields.h"

#include "Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace voltaro {

namespace {

void SetBase(QWidget& field, const QColor& colour)
{
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, colour);
    field.setPalette(palette);
}

} // namespace

void SetErrorHighlight(QWidget& field)
{
    SetBase(field, ErrorHighlight);
}

void SetNormalColour(QWidget& field)
{
    SetBase(field, QApplication::palette(&field).color(QPalette::Base));
}

FormFields::FormFields(std::map<Field, QWidget*> widgets, Dialogs& dialogs)
    : m_widgets(std::move(widgets)), m_dialogs(dialogs)
{
}

std::string FormFields::text(Field field) const
{
    QWidget& w = widget(field);
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        return combo->currentText().toStdString();
    return static_cast<QLineEdit&>(w).text().toStdString();
}

void FormFields::setText(Field field, std::string_view text)
{
    QWidget& w = widget(field);
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        combo->setEditText(FromUtf8(text));
    else
        static_cast<QLineEdit&>(w).setText(FromUtf8(text));
}

void FormFields::setErrorHighlight(Field field)
{
    SetErrorHighlight(widget(field));
}

void FormFields::setFocus(Field field)
{
    // As if tabbed to: the field's whole text is selected, so typing replaces it.
    widget(field).setFocus(Qt::TabFocusReason);
}

void FormFields::showError(std::string_view message)
{
    m_dialogs.showError(FromUtf8(message));
}

} // namespace voltaro
