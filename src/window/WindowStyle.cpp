#include "window/WindowStyle.h"

#include "window/Pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>

namespace voltaro {

namespace {

// The menu bar the widget is, or whose menu it is; none for a context menu.
const QMenuBar* MenuBarOf(const QWidget* widget)
{
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
        return bar;
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        for (QObject* user : menu->menuAction()->associatedObjects())
            if (const auto* bar = qobject_cast<const QMenuBar*>(user))
                return bar;
    return nullptr;
}

// The menu bar takes the focus only while it is worked by keys: after Alt
// alone, Esc out of one of its menus, or a menu opened by its access key. A
// click or the pointer leaves the focus where it was.
bool WorkedByKeys(const QMenuBar& bar)
{
    return bar.hasFocus();
}

} // namespace

void WindowStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    application->installEventFilter(this);
}

void WindowStyle::unpolish(QApplication* application)
{
    application->removeEventFilter(this);
    QProxyStyle::unpolish(application);
}

bool WindowStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Alt, alone or with Umschalt, as access keys take it. With Ctrl or
        // Meta it makes no access key (and Windows reports AltGr as Ctrl+Alt).
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const Qt::KeyboardModifiers others = key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const bool alt
            = key.key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress : key.modifiers().testFlag(Qt::AltModifier);
        setAltHeld(alt && !others);
        break;
    }
    // Its release may reach another program.
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            setAltHeld(false);
        break;
    default: break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

void WindowStyle::setAltHeld(bool held)
{
    if (held == m_altHeld)
        return;
    m_altHeld = held;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->update();
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    const QMenuBar* bar = element == CE_MenuBarItem ? MenuBarOf(widget) : nullptr;
    const auto* entry = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (bar && WorkedByKeys(*bar) && entry && (entry->state & State_Selected) && !(entry->state & State_Sunken)) {
        // Drawn as the entry of the open menu.
        QStyleOptionMenuItem current = *entry;
        current.state |= State_Sunken;
        return QProxyStyle::drawControl(element, &current, painter, widget);
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                     const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || box->text.isEmpty())
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    const int captionHeight = box->fontMetrics.height();
    const QRect caption(box->rect.left() + 8, box->rect.top(), box->fontMetrics.horizontalAdvance(box->text) + 4,
                        captionHeight);

    // A thin rounded frame from the middle of the caption down; the line stops
    // on either side of the caption.
    const QRectF frame = QRectF(box->rect.adjusted(0, captionHeight / 2, -1, -1)).translated(0.5, 0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRegion(QRegion(box->rect).subtracted(caption));
    painter->setPen(box->palette.color(QPalette::Window).darker(140));
    painter->drawRoundedRect(frame, 2, 2);
    painter->restore();

    proxy()->drawItemText(painter, caption, Qt::AlignCenter, box->palette, box->state & State_Enabled, box->text,
                          QPalette::WindowText);
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MessageBoxIconSize: return 32;
    case PM_TabBarTabHSpace: return 12;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int WindowStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const
{
    if (hint != SH_UnderlineShortcut)
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    if (m_altHeld)
        return true;
    if (const QMenuBar* bar = MenuBarOf(widget))
        return WorkedByKeys(*bar);
    // A context menu keeps Fusion's underlines, as it always had them.
    if (qobject_cast<const QMenu*>(widget))
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    return false;
}

QIcon WindowStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    switch (standardIcon) {
    case SP_MessageBoxCritical: return Picture(QStringLiteral("error32.png"));
    case SP_MessageBoxInformation: return Picture(QStringLiteral("info32.png"));
    case SP_ToolBarHorizontalExtensionButton:
        // The menu bar's overflow button, asked for as the bar is made and
        // never shown with our two menus: Qt's own three sizes of it, read by
        // their known format, from where Qt 6.4.2 and 6.8.2 keep them.
        // Otherwise Qt would ask every image plugin, and load each, for its
        // format before the first frame (QTBUG-129330, fixed for Qt 6.9).
        if (option ? option->direction == Qt::LeftToRight : QGuiApplication::isLeftToRight()) {
            QIcon icon;
            for (const int size : {8, 16, 32})
                icon.addPixmap(ReadPicture(
                    QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png").arg(size)));
            return icon;
        }
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    default: return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
}

} // namespace voltaro
