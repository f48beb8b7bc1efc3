#pragma once

// Shared by the window tests: dialogs and desktop that only record, and a main
// window driven as a user drives it, with key presses and releases going to
// whichever widget has the focus.

#include "desktop/Desktop.h"
#include "window/Dialogs.h"
#include "window/MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace voltaro::test {

// Texts typed into fields, in order.
using Typing = QList<std::pair<Field, QString>>;

// The yellow a failed check leaves on a field.
inline const QColor HighlightYellow(255, 255, 0);

struct ShownDialog {
    enum Kind { Error, Information, ApplicationError } kind;
    QString text;
    bool operator==(const ShownDialog&) const = default;
};

inline char* toString(const ShownDialog& dialog)
{
    static const char* const kinds[] = {"Error", "Information", "ApplicationError"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(kinds[dialog.kind]), dialog.text));
}

// Shows a box of the given kind, as the window asks for each.
inline void ShowDialog(Dialogs& dialogs, ShownDialog::Kind kind, const QString& text)
{
    switch (kind) {
    case ShownDialog::Error: dialogs.showError(text); break;
    case ShownDialog::Information: dialogs.showInformation(text); break;
    case ShownDialog::ApplicationError: dialogs.showApplicationError(text); break;
    }
}

// Clicks an entry of an open menu as a hand does: the pointer moves down the
// menu onto it first, in small steps. Qt 6.8's menus trigger no entry by a
// click while the pointer has not moved since the menu opened (a few motions
// or more than the drag distance; QTBUG-128359, related: QTBUG-57849).
inline void ClickInMenu(QMenu& menu, QAction* entry)
{
    const QPoint spot = menu.actionGeometry(entry).center();
    constexpr int Steps = 8;
    for (int step = 0; step <= Steps; ++step)
        QTest::mouseMove(&menu, QPoint(spot.x(), spot.y() * step / Steps));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, spot);
}

class RecordingDialogs : public Dialogs {
public:
    void showError(const QString& text) override { record({ShownDialog::Error, text}); }
    void showInformation(const QString& text) override { record({ShownDialog::Information, text}); }
    void showApplicationError(const QString& text) override { record({ShownDialog::ApplicationError, text}); }
    std::vector<ShownDialog> shown;
    // Called as each dialog would be shown, for a case that needs the moment.
    std::function<void()> whenShown;

private:
    void record(ShownDialog dialog)
    {
        shown.push_back(std::move(dialog));
        if (whenShown)
            whenShown();
    }
};

class FakeDesktop : public Desktop {
public:
    void openUrl(const QUrl& url) override { opened.push_back(url); }
    QString findProgram(const QString& name) const override
    {
        return installed.count(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    bool startDetached(const QString& path) override
    {
        started.push_back(path);
        return startSucceeds;
    }

    std::set<QString> installed;
    bool startSucceeds = true;
    std::vector<QUrl> opened;
    std::vector<QString> started;
};

// A fresh main window, shown and active, for each test case.
class Window {
public:
    Window() : form(std::make_unique<MainWindow>(dialogs, desktop))
    {
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }

    template <typename T = QWidget>
    T* get(const char* name) const
    {
        auto* widget = form->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    // The fields by the core's names; other widgets by their object names.
    template <typename T = QWidget>
    T* get(Field field) const
    {
        return get<T>(FactsOf(field).objectName);
    }
    QLineEdit* edit(Field field) const { return get<QLineEdit>(field); }
    QComboBox* combo(Field field) const { return get<QComboBox>(field); }
    QString text(Field field) const
    {
        return FactsOf(field).role == Role::Selector ? combo(field)->currentText() : edit(field)->text();
    }
    bool highlighted(Field field) const { return get(field)->palette().color(QPalette::Base) == HighlightYellow; }
    // The names of the fields left yellow, in the table's order.
    QStringList highlightedFields() const
    {
        QStringList names;
        for (const FieldFacts& facts : FieldTable)
            if (highlighted(facts.field))
                names << QLatin1String(facts.objectName);
        return names;
    }
    // The colour the field is drawn with on screen, right of any short text.
    QColor drawnBackground(Field field) const
    {
        QWidget* widget = get(field);
        return widget->grab().toImage().pixelColor(widget->width() - 5, widget->height() / 2);
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    int page() const { return get<QTabWidget>("pages")->currentIndex(); }

    // One key, pressed and released where the keyboard focus is at each moment.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyPress(focus(), key, modifiers);
        QTest::keyRelease(focus(), key, modifiers);
    }
    void type(const QString& text)
    {
        for (QChar c : text) {
            QTest::keyPress(focus(), c.toLatin1());
            QTest::keyRelease(focus(), c.toLatin1());
        }
    }
    // Clicks into a field and types: an edit takes the caret at its end, a
    // selector is clicked beside its arrow and keeps its caret.
    void typeInto(Field field, const QString& text)
    {
        clickInto(field);
        type(text);
    }
    // Replaces a field's whole text by typing, as a user does: click into it,
    // Ctrl+A, then the keys ("\b" empties it).
    void retype(Field field, const QString& text)
    {
        clickInto(field);
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
    }
    void clickInto(Field field)
    {
        QWidget* widget = get(field);
        const bool selector = qobject_cast<QComboBox*>(widget) != nullptr;
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(selector ? 8 : widget->width() - 4, widget->height() / 2));
    }
    // Text composed by the input method (a dead key and a letter, say), as it
    // reaches the field with the focus.
    void commit(const QString& text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(focus(), &event);
    }
    // Sets a field's whole text as dictation or switch access does: as its
    // value, through its accessible interface, with no key pressed.
    void setAccessibly(Field field, const QString& text)
    {
        auto* combo = qobject_cast<QComboBox*>(get(field));
        QObject* line = combo ? static_cast<QObject*>(combo->lineEdit()) : get(field);
        QAccessible::queryAccessibleInterface(line)->setText(QAccessible::Value, text);
    }
    // 60 W, 24 h, 7 days, 52 weeks, 25 ct, Enter: 525,6 kWh and 131,4 EUR a year.
    void showResults()
    {
        typeInto(Field::Power, "60");
        typeInto(Field::AppliancePrice, "25");
        key(Qt::Key_Return);
    }
    void click(const char* button) { QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton); }
    void showPage(int index)
    {
        auto* tabs = get<QTabWidget>("pages");
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    }

    RecordingDialogs dialogs;
    FakeDesktop desktop;
    std::unique_ptr<MainWindow> form;
    bool active = false;
};

// A Qt Test case with a fresh window for each test function.
class WindowTestCase : public QObject {
    Q_OBJECT

protected slots:
    void init()
    {
        m_window = std::make_unique<Window>();
        QVERIFY(m_window->active);
    }
    void cleanup() { m_window.reset(); }

protected:
    std::unique_ptr<Window> m_window;
};

} // namespace voltaro::test

Q_DECLARE_METATYPE(voltaro::Field)
Q_DECLARE_METATYPE(voltaro::test::Typing)
