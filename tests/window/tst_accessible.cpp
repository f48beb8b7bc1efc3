// What assistive technology finds in the window: names, roles and actions,
// and F1 for the tips.

#include "WindowTest.h"

#include "BuildInfo.h"
#include "Unit2.h"

#include <QAbstractItemView>
#include <QAccessible>

using namespace voltaro;
using namespace voltaro::test;

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("no accessible interface");
    return accessible;
}

QString Name(QObject* object)
{
    return Accessible(object)->text(QAccessible::Name);
}

} // namespace

class AccessibleTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void groupsAreNamedByTheirOwnCaption_data()
    {
        // clang-format off
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("outer group") << "GroupBox2" << "2. Schritt";
        QTest::newRow("group inside a group") << "GroupBox9" << "Optional";
        QTest::newRow("results") << "GroupBox4" << "Ergebnis";
        QTest::newRow("station") << "GroupBox8" << QString::fromUtf8(build::StationName.data());
        // clang-format on
    }
    void groupsAreNamedByTheirOwnCaption()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QCOMPARE(Name(m_window->get(group.toLatin1())), name);
    }

    void selectorsAreNamedByTheirLabel_data()
    {
        // clang-format off
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("hours") << "ComboBox4" << "Stunden am Tag" << "24";
        QTest::newRow("days") << "ComboBox5" << "Tage in der Woche" << "7";
        QTest::newRow("weeks") << "ComboBox6" << "Wochen im Jahr" << "52";
        QTest::newRow("period") << "ComboBox1" << "Zeitraum" << "im Jahr";
        // clang-format on
    }
    void selectorsAreNamedByTheirLabel()
    {
        QFETCH(QString, selector);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QComboBox* combo = m_window->combo(selector.toLatin1());
        QAccessibleInterface* accessible = Accessible(combo);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Value), value);
        // Its text part, a child of its own, carries the same name.
        QAccessibleInterface* text = Accessible(combo->lineEdit());
        QCOMPARE(text->text(QAccessible::Name), name);
        QCOMPARE(accessible->indexOfChild(text), 1);
        QCOMPARE(accessible->child(1)->object(), combo->lineEdit());
        QCOMPARE(accessible->child(0)->object(), static_cast<QObject*>(combo->view()));
        // The list opens on request.
        QVERIFY(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }

    void ctrlTabMovesIntoAPageNamedAfterItsTab_data()
    {
        // clang-format off
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("page");
        QTest::newRow("next page") << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << "Stromzähler";
        QTest::newRow("third page") << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << "Empfehlenswert";
        QTest::newRow("back to the third page")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 1 << "Empfehlenswert";
        QTest::newRow("round to the first page") << Qt::KeyboardModifiers(Qt::ControlModifier) << 3 << "Elektrogerät";
        // clang-format on
    }
    void ctrlTabMovesIntoAPageNamedAfterItsTab()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, presses);
        QFETCH(QString, page);
        for (int i = 0; i < presses; ++i)
            m_window->key(Qt::Key_Tab, modifiers);
        // A screen reader names the containers that the focus has entered:
        // among them is the page, named after its tab.
        QStringList containers;
        for (QAccessibleInterface* at = Accessible(m_window->focus()); at; at = at->parent())
            if (at->role() == QAccessible::Pane)
                containers << at->text(QAccessible::Name);
        QVERIFY2(containers.contains(page), qPrintable(containers.join(QLatin1String(", "))));
        auto* tabs = m_window->get<QTabWidget>("PageControl1");
        QCOMPARE(tabs->tabText(tabs->currentIndex()), page);
    }

    void mouseOnlyControlsCanBePressed_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("outcome");
        const QString station = QString::fromUtf8(build::StationUrl.data());
        QTest::newRow("power tip") << "Image2" << "Tipps" << QAccessible::Button << "information";
        QTest::newRow("days-per-year tip") << "Image4" << "Tipp" << QAccessible::Button << "information";
        QTest::newRow("calculator") << "Image5" << "Taschenrechner" << QAccessible::Button << "error";
        QTest::newRow("station banner") << "Image3" << QString::fromUtf8(build::StationName.data())
                                        << QAccessible::Button << station;
        QTest::newRow("station address") << "Label20" << station << QAccessible::Link << station;
        // clang-format on
    }
    void mouseOnlyControlsCanBePressed()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, outcome);
        QAccessibleInterface* accessible = Accessible(m_window->get(control.toLatin1()));
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->role(), role);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The press runs after the call has returned.
        QTRY_COMPARE(m_window->dialogs.shown.size() + m_window->desktop.opened.size(), size_t(1));
        if (outcome == QLatin1String("information") || outcome == QLatin1String("error")) {
            QCOMPARE(m_window->dialogs.shown[0].kind,
                     outcome == QLatin1String("error") ? ShownDialog::Error : ShownDialog::Information);
        } else {
            QCOMPARE(m_window->desktop.opened, std::vector<QUrl>{QUrl(outcome)});
        }
    }

    void theLogoIsAPictureWithoutAction()
    {
        QAccessibleInterface* logo = Accessible(m_window->get("Image1"));
        QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Voltaro"));
        QCOMPARE(logo->role(), QAccessible::Graphic);
        QVERIFY(!logo->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void infoDialogPictureAndAddressAreNamed()
    {
        TAboutBox about(m_window->desktop);
        QCOMPARE(Name(about.findChild<QWidget*>(QStringLiteral("ProgramIcon"))), QStringLiteral("Voltaro"));
        QAccessibleInterface* address = Accessible(about.findChild<QWidget*>(QStringLiteral("Label3")));
        QCOMPARE(address->text(QAccessible::Name), QStringLiteral("voltaro.example"));
        QCOMPARE(address->role(), QAccessible::Link);
        address->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_window->desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
    }

    void f1OpensTheTipOfItsField_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("firstLine"); // empty: no tip
        QTest::newRow("power") << "Edit1"
                               << "Auf den Glüh- oder Sparlampen ist der Stromverbrauch bzw. die Leistung (in Watt) "
                                  "aufgedruckt.";
        QTest::newRow("days per year") << "Edit11" << "Diese Eingabe ist nicht erforderlich.";
        QTest::newRow("price has no tip") << "Edit2" << QString();
        // clang-format on
    }
    void f1OpensTheTipOfItsField()
    {
        QFETCH(QString, field);
        QFETCH(QString, firstLine);
        Window& w = *m_window;
        w.typeInto(field.toLatin1(), QStringLiteral("1"));
        w.key(Qt::Key_F1);
        if (firstLine.isEmpty()) {
            QVERIFY(w.dialogs.shown.empty());
        } else {
            QCOMPARE(w.dialogs.shown.size(), size_t(1));
            QCOMPARE(w.dialogs.shown[0].kind, ShownDialog::Information);
            QCOMPARE(w.dialogs.shown[0].text.section(QLatin1Char('\r'), 0, 0), firstLine);
        }
        // The field keeps the focus and its text.
        QCOMPARE(w.focus(), w.get(field.toLatin1()));
        QCOMPARE(w.text(field.toLatin1()), QStringLiteral("1"));
    }
};

QTEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"
