#include "window/ClickableLabel.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QStyleHints>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <utility>

namespace voltaro {

namespace {

// Qt presents a label as a text or a picture, which nothing can press; a
// clickable one is a link or a button with a "press" action, and the key that
// does the same from elsewhere in the window.
class ClickableAccessible : public QAccessibleWidget {
public:
    explicit ClickableAccessible(ClickableLabel* label) : QAccessibleWidget(label) {}

    QAccessible::Role role() const override
    {
        const bool picture = label()->text().isEmpty();
        if (!label()->hasClickHandler())
            return picture ? QAccessible::Graphic : QAccessible::StaticText;
        return picture ? QAccessible::Button : QAccessible::Link;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (label()->hasClickHandler())
            names.prepend(pressAction());
        return names;
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction() && !label()->keyBinding().isEmpty())
            return {label()->keyBinding().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

    void doAction(const QString& actionName) override
    {
        // Later, not now: a click may open a modal dialog, and the assistive
        // technology waits for this call to return.
        if (actionName == pressAction() && label()->hasClickHandler())
            QMetaObject::invokeMethod(label(), &ClickableLabel::click, Qt::QueuedConnection);
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }
};

// Qt asks for an object's interface once for each class it derives from, most
// derived first; a clickable label's is ours at the first question.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto* label = qobject_cast<ClickableLabel*>(object);
    return label ? new ClickableAccessible(label) : nullptr;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent)
{
    // Before Qt is first asked about one.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// Quick clicks in a row act once, as one click does: a double click, which
// many people give pictures and links out of habit (a touchpad's double tap is
// one), and a third click after it. A press within the double-click interval
// of the one before goes on with the row. Qt hands a double click over as a
// press, a release, a double-click event for the second press, and a release.
void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const quint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // A press stamped before the last one starts a row as well.
        if (!m_lastPress || event->timestamp() - *m_lastPress >= interval)
            m_rowActed = false;
        m_lastPress = event->timestamp();
    }
    QLabel::mousePressEvent(event);
}

// A double click's second press goes on with the row, whatever its time stamp.
void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_lastPress = event->timestamp();
    // What QWidget's own handler does, but without mousePressEvent above.
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A click counts only if the button is released over the label, and once
    // in its row. The row has acted before the handler runs, which may hold a
    // dialog open meanwhile.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
        && !std::exchange(m_rowActed, true))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// Enter, the keypad's Enter or Space, with no other modifier: once per press,
// as a held key's repeats are no new presses.
void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
        && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

// A label shows no focus by itself; one reached with Tab must.
void ClickableLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    if (const QPixmap picture = pixmap(); !picture.isNull()) {
        // A style's thin focus line is lost on a picture's colours; a frame
        // in the highlight colour is not.
        const QRect shown = QStyle::alignedRect(layoutDirection(), alignment(),
                                                picture.deviceIndependentSize().toSize(), contentsRect());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.drawRect(shown.adjusted(1, 1, -2, -2));
        return;
    }
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

} // namespace voltaro
