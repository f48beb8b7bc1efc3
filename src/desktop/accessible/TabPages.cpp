#include "desktop/accessible/Interfaces.h"

#include <QAccessibleWidget>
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

// The page stack inside a tab widget is layout only (a client area, a
// "filler" to AT-SPI); as the layered pane Qt makes it, it would be read out
// on every page change (Qt 6.4.2 and 6.8.2).
class PageStackAccessible : public QAccessibleWidget {
public:
    explicit PageStackAccessible(QStackedWidget* stack) : QAccessibleWidget(stack, QAccessible::Client) {}
};

// A tab page as a panel named after its tab, so that moving into another page
// (Ctrl+Tab) announces the page; Qt presents a page as an unnamed part of the
// window.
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

} // namespace

QAccessibleInterface* PageStackInterface(QObject* object)
{
    auto* stack = qobject_cast<QStackedWidget*>(object);
    return stack && qobject_cast<QTabWidget*>(stack->parent()) ? new PageStackAccessible(stack) : nullptr;
}

QAccessibleInterface* TabPageInterface(QObject* object)
{
    QTabWidget* tabs = TabWidgetOfPage(object);
    return tabs ? new TabPageAccessible(static_cast<QWidget*>(object), tabs) : nullptr;
}

} // namespace voltaro
