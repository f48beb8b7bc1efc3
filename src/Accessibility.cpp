#include "Accessibility.h"

#include "ClickableLabel.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace voltaro {

namespace {

// Drops the "&" that marks a mnemonic; "&&" stands for a plain "&".
QString WithoutMnemonic(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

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

// Qt's own combo box interface, but named by its accessible name, as every
// other field is, instead of by its value.
class SelectorAccessible : public QAccessibleWidget {
public:
    explicit SelectorAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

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

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("voltaro::ClickableLabel"))
        return new ClickableAccessible(static_cast<ClickableLabel*>(object));
    if (className == QLatin1String("QComboBox"))
        return new SelectorAccessible(static_cast<QComboBox*>(object));
    if (className == QLatin1String("QWidget"))
        if (QTabWidget* tabs = TabWidgetOfPage(object))
            return new TabPageAccessible(static_cast<QWidget*>(object), tabs);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace voltaro
