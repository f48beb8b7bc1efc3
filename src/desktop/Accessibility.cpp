#include "desktop/Accessibility.h"

#include "desktop/MessageLabel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace voltaro {

namespace {

// Drops the "&" that marks a mnemonic; "&&" stands for a plain "&".
QString WithoutMnemonic(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// Qt 6.8 reports the focus in a selector itself, and a screen reader looks for
// its value in an edit part that is editable and single-line, a state Qt's
// bridge never sets: the reader finds none and reads the name twice. The value
// as text, an attribute the reader takes before it looks, it reads instead.
// (Qt 6.4 reports the focus in the edit part, whose text the reader reads.
// No report of this; related: QTBUG-117644, a value missed on focus.)
class ValueText : public QAccessibleAttributesInterface {
public:
    explicit ValueText(const QComboBox& box) : m_box(box) {}

    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), m_box.currentText()}});
    }

private:
    const QComboBox& m_box;
};
#endif

// Qt's own combo box interface, but named by its accessible name, as every
// other field is, instead of by its value (Qt 6.4.2 and 6.8.2 on Unix).
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override;

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value || (t == QAccessible::Name && combo()->accessibleName().isEmpty()))
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* line = combo()->lineEdit();
        if (line && QRect(line->mapToGlobal(QPoint(0, 0)), line->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ValueText m_valueText{*combo()};
#endif
};

void* SelectorAccessible::interface_cast(QAccessible::InterfaceType type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (type == QAccessible::AttributesInterface)
        return static_cast<QAccessibleAttributesInterface*>(&m_valueText);
#endif
    return QAccessibleWidget::interface_cast(type);
}

// Qt's own line edit interface, but with its text as one run of attributes:
// Qt reports an empty run at every offset, and a screen reader that reads a
// value run by run then drops its last character ("200" for "2000"; Qt 6.4.2
// and 6.8.2).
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

// The page stack inside a tab widget is layout only (a client area, a
// "filler" to AT-SPI); as the layered pane Qt makes it, it would be read out
// on every page change (Qt 6.4.2 and 6.8.2).
class PageStackAccessible : public QAccessibleWidget {
public:
    explicit PageStackAccessible(QStackedWidget* stack) : QAccessibleWidget(stack, QAccessible::Client) {}
};

// A menu bar entry named by its menu's accessible name; otherwise as Qt's own.
class MenuBarEntryAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    MenuBarEntryAccessible(QAction* action, QMenuBar* bar) : QAccessibleObject(action), m_bar(bar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QWindow* window() const override { return m_bar->window()->windowHandle(); }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return menu()->accessibleName();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QRect local = m_bar->actionGeometry(action());
        return local.translated(m_bar->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_bar->isVisible() || !action()->isVisible();
        state.disabled = !action()->isEnabled();
        state.focusable = true;
        state.focused = m_bar->activeAction() == action();
        state.hasPopup = true;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == showMenuAction() && action()->isEnabled())
            m_bar->setActiveAction(action());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAction* action() const { return static_cast<QAction*>(object()); }
    QMenu* menu() const { return action()->menu<QMenu*>(); }
    QMenuBar* m_bar;
};

QMenuBar* MenuBarOfNamedMenu(QAction* action)
{
    auto* menu = action->menu<QMenu*>();
    if (!menu || menu->accessibleName().isEmpty())
        return nullptr;
    for (QObject* user : action->associatedObjects())
        if (auto* bar = qobject_cast<QMenuBar*>(user))
            return bar;
    return nullptr;
}

// Qt's message box interface gives the box's text as its value (since
// QTBUG-101585); ours gives what its label says aloud, which may leave out
// marks meant for the eye.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        auto* box = static_cast<QMessageBox*>(widget());
        if (t == QAccessible::Value) {
            const QLabel* label = MessageLabel(*box);
            return label && !label->accessibleName().isEmpty() ? label->accessibleName() : box->text();
        }
        if (t == QAccessible::Help)
            return box->informativeText();
        return QAccessibleWidget::text(t);
    }
};

class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

class TabPageAccessible : public QAccessibleWidget {
public:
    TabPageAccessible(QWidget* page, QTabWidget* tabs) : QAccessibleWidget(page, QAccessible::Pane), m_tabs(tabs) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return WithoutMnemonic(m_tabs->tabText(m_tabs->indexOf(widget())));
        return QAccessibleWidget::text(t);
    }

private:
    QTabWidget* m_tabs;
};

QTabWidget* TabWidgetOfPage(QObject* object)
{
    auto* page = qobject_cast<QWidget*>(object);
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// Qt's line edit deselects its text as the focus leaves it, after the focus
// has gone to the next field and before Qt tells of that. A screen reader
// takes it for news about the field it reads and says "Text ist nicht mehr
// ausgewählt" after nearly every Tab. So while the focus changes hands, until
// the focus event itself, the selection events of line edits that no longer
// have the focus are held back; every other event passes on as Qt sends it.
// (The field the focus reaches keeps its own: without them a reader may not
// read a selector's value at all.) Seen with Qt 6.4.2 and 6.8.2.
class FocusChangeQuieter : public QObject {
public:
    explicit FocusChangeQuieter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType()
            && QAccessible::isActive())
            Begin();
        return false;
    }

private:
    // A selector's line edit shares the selector's focus.
    static bool LostTheFocus(const QLineEdit* line)
    {
        QWidget* focus = QApplication::focusWidget();
        return line != focus && !(focus && focus->isAncestorOf(line));
    }
    static void Begin()
    {
        if (s_quiet)
            return;
        s_quiet = true;
        s_previous = QAccessible::installUpdateHandler(&Update);
        // A focus change that sends no focus event (menus do not) ends here.
        QTimer::singleShot(0, qApp, &End);
    }
    static void End()
    {
        if (!s_quiet)
            return;
        s_quiet = false;
        QAccessible::installUpdateHandler(s_previous);
    }
    static void Update(QAccessibleEvent* event)
    {
        const QAccessible::Event type = event->type();
        const auto* line = qobject_cast<QLineEdit*>(event->object());
        if (type == QAccessible::TextSelectionChanged && line && LostTheFocus(line))
            return;
        const QAccessible::UpdateHandler previous = s_previous;
        if (type == QAccessible::Focus)
            End();
        if (previous) {
            previous(event);
            return;
        }
        // Qt's own way on, through the platform bridge. A table's model change
        // stays behind: Qt has applied it to the table already, and would apply
        // it twice; the bridge finds out as it reads the table anew.
        if (type == QAccessible::TableModelChanged)
            return;
        const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(self);
    }

    static inline bool s_quiet = false;
    static inline QAccessible::UpdateHandler s_previous = nullptr;
};

// Qt asks for an object's interface once for each class it derives from, most
// derived first, until an answer comes. Ours are chosen by the object's type,
// at the first question; the others are left to Qt.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* selector = qobject_cast<QComboBox*>(object))
        return new SelectorAccessible(selector);
    if (auto* field = qobject_cast<QLineEdit*>(object))
        return new FieldAccessible(field);
    if (auto* stack = qobject_cast<QStackedWidget*>(object); stack && qobject_cast<QTabWidget*>(stack->parent()))
        return new PageStackAccessible(stack);
    if (auto* action = qobject_cast<QAction*>(object))
        if (QMenuBar* bar = MenuBarOfNamedMenu(action))
            return new MenuBarEntryAccessible(action, bar);
    if (auto* box = qobject_cast<QMessageBox*>(object))
        return new MessageAccessible(box);
    if (auto* announcement = qobject_cast<Announcement*>(object))
        return new AnnouncementAccessible(announcement);
    if (QTabWidget* tabs = TabWidgetOfPage(object))
        return new TabPageAccessible(static_cast<QWidget*>(object), tabs);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        qApp->installEventFilter(new FocusChangeQuieter(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

Announcement::Announcement(QWidget* parent) : QWidget(parent)
{
    InstallAccessibleInterfaces();
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcement::announce(const QString& text)
{
    if (!QAccessible::isActive())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, spoken after what the reader is saying (the field
    // the focus moved to).
    QAccessibleAnnouncementEvent event(window(), text);
    QAccessible::updateAccessibility(&event);
#else
    // Qt has no announcement yet (QTBUG-75003, answered in Qt 6.8). The
    // notification appears anew for each text: a screen reader speaks a
    // notification when it appears, not when its name changes.
    hide();
    setAccessibleName(text);
    show();
#endif
}

} // namespace voltaro
