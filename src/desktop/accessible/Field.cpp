#include "desktop/accessible/Interfaces.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace voltaro {

namespace {

// Qt's own line edit interface, but with its text as one run of attributes:
// Qt reports an empty run at every offset, and a screen reader that reads a
// value run by run then drops its last character ("200" for "2000"; Qt 6.4.2
// and 6.8.2). Qt's own interface for it is a class private to Qt, which can
// be neither derived from nor made to hand its answers on, and Qt asks one
// object all of a text's questions: so the whole text and editing interface
// is written out here, not only the one answer that differs.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* line) : QAccessibleWidget(line, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return line()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::setText(t, text);
        if (Acceptable(text))
            line()->setText(text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = line()->isReadOnly();
        state.editable = !line()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !line()->hasSelectedText())
            return;
        *startOffset = line()->selectionStart();
        *endOffset = line()->selectionEnd();
    }
    int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            line()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            line()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return line()->cursorPosition(); }
    void setCursorPosition(int position) override { line()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return line()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(line()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return {};
        // Measured from the caret, whose place already takes the scrolling
        // and the alignment into account.
        const QFontMetrics metrics = line()->fontMetrics();
        const QString shown = line()->text();
        const QRect caret = line()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() - metrics.horizontalAdvance(shown.left(line()->cursorPosition()))
            + metrics.horizontalAdvance(shown.left(offset));
        const QRect rect(x, caret.top(), metrics.horizontalAdvance(character), metrics.height());
        return rect.translated(line()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return line()->cursorPositionAt(line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        line()->setCursorPosition(endIndex);
        line()->setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const QString changed = line()->text().replace(startOffset, endOffset - startOffset, text);
        if (Acceptable(changed))
            line()->setText(changed);
    }

private:
    QLineEdit* line() const { return static_cast<QLineEdit*>(widget()); }
    bool Acceptable(QString text) const
    {
        if (line()->isReadOnly())
            return false;
        int position = 0;
        return !line()->validator() || line()->validator()->validate(text, position) == QValidator::Acceptable;
    }
};

} // namespace

QAccessibleInterface* FieldInterface(QObject* object)
{
    auto* field = qobject_cast<QLineEdit*>(object);
    return field ? new FieldAccessible(field) : nullptr;
}

} // namespace voltaro
