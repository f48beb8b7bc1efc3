#include "desktop/accessible/Interfaces.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace voltaro {

namespace {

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
// other field is, instead of by its value (Qt 6.4.2 and 6.8.2 on Unix). Qt's
// own class for it is private to Qt, not to be derived from, so the children
// and actions a selector has are given here as well.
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

} // namespace

QAccessibleInterface* SelectorInterface(QObject* object)
{
    auto* selector = qobject_cast<QComboBox*>(object);
    return selector ? new SelectorAccessible(selector) : nullptr;
}

} // namespace voltaro
