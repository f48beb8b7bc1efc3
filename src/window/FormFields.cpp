#include "window/FormFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace voltaro {

// A result reads from its first digit: a line edit shows the end of a text
// that is set, and a cut-off number would look many times smaller.
void ShowResult(QLineEdit& line, const QString& text)
{
    line.setText(text);
    line.setCursorPosition(0);
    QStyleOptionFrame frame;
    frame.initFrom(&line);
    frame.lineWidth = line.hasFrame() ? line.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &line) : 0;
    const QRect contents
        = line.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &line).marginsRemoved(line.textMargins());
    // The line edit keeps two pixels free on either side of its text.
    const bool cutOff = line.fontMetrics().horizontalAdvance(text) + 1 > contents.width() - 4;
    line.setToolTip(cutOff ? text : QString());
}

void SetErrorHighlight(QWidget& field)
{
    // Dark text: a dark palette's light text would vanish on the yellow.
    QPalette palette = field.palette();
    palette.setColor(QPalette::Base, ErrorHighlight);
    palette.setColor(QPalette::Text, ErrorHighlightText);
    field.setPalette(palette);
}

void SetNormalColour(QWidget& field)
{
    // No colours of its own: the field follows the palette in use, now and
    // after any later change of it.
    field.setPalette(QPalette());
}

FormFields::FormFields(const QWidget& form, Dialogs& dialogs) : m_dialogs(dialogs)
{
    for (const FieldFacts& facts : FieldTable) {
        auto* widget = form.findChild<QWidget*>(QLatin1String(facts.objectName));
        if (!widget)
            qFatal("The form has no field %s", facts.objectName);
        m_widgets.emplace(facts.field, widget);
    }
}

std::vector<QComboBox*> FormFields::selectors() const
{
    std::vector<QComboBox*> found;
    for (const FieldFacts& facts : FieldTable)
        if (facts.role == Role::Selector)
            found.push_back(static_cast<QComboBox*>(&widget(facts.field)));
    return found;
}

std::string FormFields::text(Field field) const
{
    QWidget& w = widget(field);
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        return combo->currentText().toStdString();
    return static_cast<QLineEdit&>(w).text().toStdString();
}

void FormFields::apply(const Rejection& rejection)
{
    m_dialogs.showError(QString::fromUtf8(rejection.message));
    focus(rejection.field);
    if (rejection.highlighted)
        SetErrorHighlight(widget(rejection.field));
}

void FormFields::showResults(Field consumption, Field cost, const ResultTexts& texts)
{
    ShowResult(static_cast<QLineEdit&>(widget(consumption)), QString::fromUtf8(texts.consumption));
    ShowResult(static_cast<QLineEdit&>(widget(cost)), QString::fromUtf8(texts.cost));
}

void FormFields::focus(Field field)
{
    widget(field).setFocus(Qt::TabFocusReason);
}

} // namespace voltaro
