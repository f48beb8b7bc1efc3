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

std::vector<Field> Inputs()
{
    std::vector<Field> inputs;
    for (const FieldFacts& facts : FieldTable)
        if (facts.role != Role::Result)
            inputs.push_back(facts.field);
    return inputs;
}

std::vector<Field> Selectors()
{
    std::vector<Field> selectors;
    for (const FieldFacts& facts : FieldTable)
        if (facts.role == Role::Selector)
            selectors.push_back(facts.field);
    return selectors;
}

FormFields::FormFields(const QWidget& form, Dialogs& dialogs) : m_dialogs(dialogs)
{
    for (const FieldFacts& facts : FieldTable) {
        auto* widget = form.findChild<QWidget*>(QLatin1String(facts.objectName));
        auto* selector = qobject_cast<QComboBox*>(widget);
        QLineEdit* line = selector ? selector->lineEdit() : qobject_cast<QLineEdit*>(widget);
        if (!line || (facts.role == Role::Selector) != (selector != nullptr))
            qFatal("The form has no field %s of the kind the table names", facts.objectName);
        m_widgets[Index(facts.field)] = {widget, line, selector};
    }
}

QComboBox& FormFields::selector(Field field) const
{
    Q_ASSERT(FactsOf(field).role == Role::Selector);
    return *m_widgets[Index(field)].selector;
}

std::string FormFields::text(Field field) const
{
    return line(field).text().toStdString();
}

void FormFields::apply(const Rejection& rejection)
{
    m_dialogs.showError(QString::fromUtf8(rejection.message));
    focus(rejection.field);
    if (rejection.highlighted)
        SetErrorHighlight(widget(rejection.field));
}

void FormFields::showResults(Page page, const ResultTexts& texts)
{
    const ResultPair results = ResultsOf(page);
    ShowResult(line(results.consumption), QString::fromUtf8(texts.consumption));
    ShowResult(line(results.cost), QString::fromUtf8(texts.cost));
}

std::optional<ResultTexts> FormFields::resultsShown(Page page) const
{
    const ResultPair results = ResultsOf(page);
    ResultTexts shown{.consumption = text(results.consumption), .cost = text(results.cost)};
    if (shown.consumption.empty() || shown.cost.empty())
        return std::nullopt;
    return shown;
}

void FormFields::showStartText(Field field)
{
    selector(field).setEditText(QString::fromUtf8(FactsOf(field).startText));
}

// The results first: they belong to the inputs about to go. Emptying the days
// per year turns the week selectors on again (the window's days switch).
void FormFields::clear(Page page)
{
    showResults(page, {});
    for (const FieldFacts& facts : FieldTable) {
        if (facts.page != page)
            continue;
        switch (facts.role) {
        case Role::Input:
            // setText(), unlike clear(), leaves nothing to undo.
            line(facts.field).setText(QString());
            SetNormalColour(widget(facts.field));
            break;
        case Role::Selector: showStartText(facts.field); break;
        case Role::Result: break; // emptied first
        }
    }
}

void FormFields::focus(Field field)
{
    widget(field).setFocus(Qt::TabFocusReason);
}

} // namespace voltaro
