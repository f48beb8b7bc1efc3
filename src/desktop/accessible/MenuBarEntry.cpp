#include "desktop/accessible/Interfaces.h"

#include <QAccessibleObject>
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace voltaro {

namespace {

// A menu bar entry named by its menu's accessible name; otherwise as Qt's own.
// Qt names it by its text ("?" says nothing when read aloud), and its own class
// for it is private to Qt, not to be derived from: so the whole entry is
// written out here.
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

} // namespace

QAccessibleInterface* MenuBarEntryInterface(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    QMenuBar* bar = action ? MenuBarOfNamedMenu(action) : nullptr;
    return bar ? new MenuBarEntryAccessible(action, bar) : nullptr;
}

} // namespace voltaro
