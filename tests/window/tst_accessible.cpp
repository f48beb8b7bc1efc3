// What assistive technology finds in the window: names, roles, actions, text
// runs and announcements, and F1 for the tips.

#include "ModalDialog.h"
#include "Tips.h"
#include "WindowTest.h"

#include "BuildInfo.h"
#include "window/Dialogs.h"
#include "window/InfoDialog.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QMenuBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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

// Every name, value and description in the tree below an interface.
QStringList TextsBelow(QAccessibleInterface* root)
{
    QStringList texts;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        if (const QString text = root->text(kind); !text.isEmpty())
            texts << text;
    for (int i = 0; i < root->childCount(); ++i)
        texts << TextsBelow(root->child(i));
    return texts;
}

// What a screen reader reads of a dialog as it opens: the names of its plain
// labels of three words or more, each name once (Orca's rule).
QStringList DialogReading(QAccessibleInterface* root)
{
    QStringList read;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        const QString name = child->text(QAccessible::Name);
        if (child->role() == QAccessible::StaticText && name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3
            && !read.contains(name))
            read << name;
        for (const QString& below : DialogReading(child))
            if (!read.contains(below))
                read << below;
    }
    return read;
}

// Records the accessibility events the window sends, as the platform bridge
// receives them, while an assistive technology is listening (as far as Qt
// knows: the platform's accessibility is switched on as a reader would).
class EventRecorder {
public:
    struct Event {
        QAccessible::Event type;
        QObject* object;
        QString name;
    };

    EventRecorder()
    {
        s_events.clear();
        m_previous = QAccessible::installUpdateHandler(&record);
        Platform()->setActive(true);
    }
    ~EventRecorder()
    {
        Platform()->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
    }
    const std::vector<Event>& events() const { return s_events; }
    void clear() { s_events.clear(); }

private:
    static QPlatformAccessibility* Platform()
    {
        QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
        if (!platform)
            qFatal("the platform has no accessibility");
        return platform;
    }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* source = event->accessibleInterface();
        QString name = source ? source->text(QAccessible::Name) : QString();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            name = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
        s_events.push_back({event->type(), event->object(), name});
    }
    static inline std::vector<Event> s_events;
    QAccessible::UpdateHandler m_previous;
};

// The window's notification for announcements, if it has one.
QWidget* Notice(QWidget* form)
{
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (Accessible(widget)->role() == QAccessible::Notification)
            return widget;
    return nullptr;
}

// The texts announced, in order: Qt's own announcements where Qt has them,
// else the names of the notifications shown.
QStringList Announced(const std::vector<EventRecorder::Event>& events)
{
    QStringList names;
    for (const EventRecorder::Event& event : events) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event.type == QAccessible::Announcement)
            names << event.name;
#else
        QAccessibleInterface* source = event.object ? QAccessible::queryAccessibleInterface(event.object) : nullptr;
        if (event.type == QAccessible::ObjectShow && source && source->role() == QAccessible::Notification)
            names << event.name;
#endif
    }
    return names;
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
        QTest::newRow("outer group") << "operatingTimeGroup" << "2. Schritt";
        QTest::newRow("group inside a group") << "daysPerYearGroup" << "Optional";
        QTest::newRow("results") << "applianceResultGroup" << "Ergebnis";
        QTest::newRow("station") << "stationGroup" << QString::fromUtf8(build::StationName.data());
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
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("hours") << Field::HoursPerDay << "Stunden am Tag" << "24";
        QTest::newRow("days") << Field::DaysPerWeek << "Tage in der Woche" << "7";
        QTest::newRow("weeks") << Field::WeeksPerYear << "Wochen im Jahr" << "52";
        QTest::newRow("period") << Field::Period << "Zeitraum" << "im Jahr";
        // clang-format on
    }
    void selectorsAreNamedByTheirLabel()
    {
        QFETCH(Field, selector);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QComboBox* combo = m_window->combo(selector);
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The value as text, where a reader finds it on the box itself, also
        // once the user has picked another entry.
        const auto valueText = [&] {
            return accessible->attributesInterface()
                ->attributeValue(QAccessible::Attribute::Custom)
                .value<QHash<QString, QString>>()
                .value(QStringLiteral("valuetext"));
        };
        QCOMPARE(valueText(), value);
        combo->setCurrentIndex(0);
        QCOMPARE(valueText(), combo->itemText(0));
#endif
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
        for (QAccessibleInterface* at = Accessible(m_window->focus()); at; at = at->parent()) {
            if (at->role() == QAccessible::Pane)
                containers << at->text(QAccessible::Name);
            // The page stack between page and tab widget is layout, not a place to announce.
            QVERIFY(at->role() != QAccessible::LayeredPane);
        }
        QVERIFY2(containers.contains(page), qPrintable(containers.join(QLatin1String(", "))));
        auto* tabs = m_window->get<QTabWidget>("pages");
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
        QTest::newRow("power tip") << "powerTip" << "Tipps" << QAccessible::Button << "information";
        QTest::newRow("days-per-year tip") << "daysPerYearTip" << "Tipp" << QAccessible::Button << "information";
        QTest::newRow("calculator") << "calculatorIcon" << "Taschenrechner" << QAccessible::Button << "error";
        QTest::newRow("station banner") << "stationBanner" << QString::fromUtf8(build::StationName.data())
                                        << QAccessible::Button << station;
        QTest::newRow("station address") << "stationLink" << station << QAccessible::Link << station;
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
        QAccessibleInterface* logo = Accessible(m_window->get("logo"));
        QCOMPARE(logo->text(QAccessible::Name), QStringLiteral("Voltaro"));
        QCOMPARE(logo->role(), QAccessible::Graphic);
        QVERIFY(!logo->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void infoDialogPictureAndAddressAreNamed()
    {
        InfoDialog about(m_window->desktop);
        QCOMPARE(Name(about.findChild<QWidget*>(QStringLiteral("programIcon"))), QStringLiteral("Voltaro"));
        QAccessibleInterface* address = Accessible(about.findChild<QWidget*>(QStringLiteral("websiteLink")));
        QCOMPARE(address->text(QAccessible::Name), QStringLiteral("voltaro.example"));
        QCOMPARE(address->role(), QAccessible::Link);
        address->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_window->desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
    }

    void everyFieldIsOneTextRun_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("page");
        QTest::newRow("power") << Field::Power << 0;
        QTest::newRow("price") << Field::AppliancePrice << 0;
        QTest::newRow("days per year") << Field::DaysPerYear << 0;
        QTest::newRow("hours, text part") << Field::HoursPerDay << 0;
        QTest::newRow("days a week, text part") << Field::DaysPerWeek << 0;
        QTest::newRow("weeks, text part") << Field::WeeksPerYear << 0;
        QTest::newRow("period, text part") << Field::Period << 0;
        QTest::newRow("old reading") << Field::OldReading << 1;
        QTest::newRow("new reading") << Field::NewReading << 1;
        QTest::newRow("meter price") << Field::MeterPrice << 1;
        QTest::newRow("cost") << Field::ApplianceCost << 0;
        QTest::newRow("consumption") << Field::ApplianceConsumption << 0;
        QTest::newRow("meter cost") << Field::MeterCost << 1;
        QTest::newRow("meter consumption") << Field::MeterConsumption << 1;
        // clang-format on
    }
    void everyFieldIsOneTextRun()
    {
        QFETCH(Field, field);
        QFETCH(int, page);
        m_window->showPage(page);
        QWidget* widget = m_window->get(field);
        auto* combo = qobject_cast<QComboBox*>(widget);
        QLineEdit* line = combo ? combo->lineEdit() : static_cast<QLineEdit*>(widget);
        // Short enough for every field's length limit.
        for (const QString& value : {QStringLiteral("219"), QStringLiteral("1,5"), QString()}) {
            line->setText(value);
            QAccessibleTextInterface* text = Accessible(line)->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), value);
            // A reader asking at any offset, the end included, gets the whole text.
            for (int offset = 0; offset <= value.size(); ++offset) {
                int start = -1;
                int end = -1;
                text->attributes(offset, &start, &end);
                QCOMPARE(start, 0);
                QCOMPARE(end, int(value.size()));
            }
        }
    }

    // The days per year set as dictation or switch access sets them, through
    // the accessible interface: as a value (Windows' way) or as text (AT-SPI's).
    // The week selectors follow, and the results shown go with the mode they
    // were computed in.
    void daysSetAccessiblySwitchTheWeekSelectors_data()
    {
        // clang-format off
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("selectors");
        QTest::newRow("given as the value") << "" << "value 200" << "--";
        QTest::newRow("text replaced") << "" << "replace 200" << "--";
        QTest::newRow("text deleted") << "200" << "delete" << "7";
        // clang-format on
    }
    void daysSetAccessiblySwitchTheWeekSelectors()
    {
        QFETCH(QString, before);
        QFETCH(QString, change);
        QFETCH(QString, selectors);
        Window& w = *m_window;
        w.typeInto(Field::DaysPerYear, before);
        w.showResults();
        QVERIFY(!w.text(Field::ApplianceConsumption).isEmpty());
        QAccessibleInterface* days = Accessible(w.edit(Field::DaysPerYear));
        const QString text = change.section(QLatin1Char(' '), 1);
        const int length = days->textInterface()->characterCount();
        if (change.startsWith(QLatin1String("value")))
            days->setText(QAccessible::Value, text);
        else if (change.startsWith(QLatin1String("replace")))
            days->editableTextInterface()->replaceText(0, length, text);
        else
            days->editableTextInterface()->deleteText(0, length);
        QCOMPARE(w.text(Field::DaysPerYear), text);
        QCOMPARE(w.text(Field::DaysPerWeek), selectors);
        QCOMPARE(w.combo(Field::WeeksPerYear)->isEnabled(), text.isEmpty());
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        QCOMPARE(w.text(Field::ApplianceCost), QString());
    }

    void messagesAreReadWithoutBrackets_data()
    {
        // clang-format off
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("field named in brackets") << "<Zählerstand alt> wurde nicht eingegeben!"
                                                 << "Zählerstand alt wurde nicht eingegeben!";
        QTest::newRow("two fields") << "<Zählerstand neu> muss größer als <Zählerstand alt> sein!"
                                    << "Zählerstand neu muss größer als Zählerstand alt sein!";
        QTest::newRow("no brackets") << "Die Leistung wurde nicht eingegeben!"
                                     << "Die Leistung wurde nicht eingegeben!";
        // clang-format on
    }
    void messagesAreReadWithoutBrackets()
    {
        QFETCH(QString, message);
        QFETCH(QString, spoken);
        MessageBoxDialogs dialogs;
        QStringList texts;
        QString shown;
        const int seen = test::InspectModalDialog([&] { dialogs.showError(message); },
                                                  [&](QWidget& box) {
                                                      texts = TextsBelow(Accessible(&box));
                                                      shown = box.findChild<QLabel*>("qt_msgbox_label")->text();
                                                  });
        QCOMPARE(seen, 1);
        // The box shows the text as it stands.
        QCOMPARE(shown, message);
        QVERIFY2(texts.contains(spoken), qPrintable(texts.join(QLatin1String(" | "))));
        for (const QString& text : texts)
            QVERIFY2(!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('>')), qPrintable(text));
    }

    void infoDialogIsReadWhole()
    {
        InfoDialog about(m_window->desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        const QString read = DialogReading(Accessible(&about)).join(QLatin1String(" "));
        for (const char* part : {"Voltaro", "Version 2.0.2", "Copyright", "Gewähr", "Webseite", "voltaro.example"})
            QVERIFY2(read.contains(QString::fromUtf8(part)), qPrintable(read));
        // The address is a link that Tab reaches and Enter opens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* link = QApplication::focusWidget();
        QCOMPARE(link, about.findChild<QWidget*>(QStringLiteral("websiteLink")));
        QCOMPARE(Accessible(link)->role(), QAccessible::Link);
        QCOMPARE(Name(link), QStringLiteral("voltaro.example"));
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(m_window->desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
        QVERIFY(about.isVisible());
        // And Tab goes round to the button again.
        QTest::keyClick(link, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about.findChild<QWidget*>(QStringLiteral("okButton")));
    }

    void menusHaveSpokenNames_data()
    {
        // clang-format off
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << 0 << "Datei";
        QTest::newRow("question mark") << 1 << "Hilfe";
        // clang-format on
    }
    void menusHaveSpokenNames()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QMenuBar* bar = m_window->form->menuBar();
        QAccessibleInterface* item = Accessible(bar)->child(entry);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->parent()->object(), bar);
        QCOMPARE(Accessible(bar)->indexOfChild(item), entry);
        QCOMPARE(item->child(0)->object(), static_cast<QObject*>(bar->actions().at(entry)->menu()));
    }

    // Access keys are for the eye: a screen reader hears the names as they
    // read, without the marks of the keys.
    void accessKeysStayOutOfTheNames_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("entry"); // of a menu; -1 for a button
        QTest::addColumn<QString>("name");
        QTest::newRow("Beenden") << "quitButton" << -1 << "Beenden";
        QTest::newRow("Ausrechnen") << "calculateButton" << -1 << "Ausrechnen";
        QTest::newRow("Löschen") << "clearButton" << -1 << "Löschen";
        QTest::newRow("Beenden in Datei") << "fileMenu" << 0 << "Beenden";
        QTest::newRow("Webseite in ?") << "helpMenu" << 0 << "Webseite";
        QTest::newRow("Info... in ?") << "helpMenu" << 2 << "Info...";
        // clang-format on
    }
    void accessKeysStayOutOfTheNames()
    {
        QFETCH(QString, control);
        QFETCH(int, entry);
        QFETCH(QString, name);
        QAccessibleInterface* accessible = Accessible(m_window->get(control.toLatin1()));
        if (entry >= 0)
            accessible = accessible->child(entry);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // A screen reader names a button's access key with its press action.
    void buttonsNameTheirAccessKeys_data()
    {
        // clang-format off
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::newRow("Beenden") << "quitButton" << "Alt+B";
        QTest::newRow("Ausrechnen") << "calculateButton" << "Alt+A";
        QTest::newRow("Löschen") << "clearButton" << "Alt+L";
        // clang-format on
    }
    void buttonsNameTheirAccessKeys()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QAccessibleActionInterface* actions = Accessible(m_window->get(button.toLatin1()))->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{key});
    }

    void resultsAreAnnouncedWithoutMovingTheFocus_data()
    {
        // clang-format off
        QTest::addColumn<QString>("steps");
        QTest::addColumn<Field>("focus");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("Enter") << "Enter" << Field::Power
            << QStringList{"Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr"};
        QTest::newRow("the period changed") << "Enter, period down" << Field::Period
            << QStringList{"Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr",
                           "Verbrauch 182,5 Kilowattstunden, Kosten 54,75 Euro im Monat"};
        QTest::newRow("Enter again") << "Enter, Enter" << Field::Power
            << QStringList{"Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr",
                           "Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr"};
        // The hours stay on the entry they show: the completion picks nothing anew.
        QTest::newRow("Enter in the hours") << "Enter, Enter in the hours" << Field::Power
            << QStringList{"Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr",
                           "Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr"};
        QTest::newRow("a failed check") << "no power, Enter" << Field::Power << QStringList{};
        QTest::newRow("meter") << "meter" << Field::OldReading
            << QStringList{"Verbrauch 150 Kilowattstunden, Kosten 45 Euro"};
        // clang-format on
    }
    void resultsAreAnnouncedWithoutMovingTheFocus()
    {
        QFETCH(QString, steps);
        QFETCH(Field, focus);
        QFETCH(QStringList, announced);
        Window& w = *m_window;
        EventRecorder recorder;
        if (steps == QLatin1String("meter")) {
            w.showPage(1);
            w.typeInto(Field::OldReading, "1000");
            w.typeInto(Field::NewReading, "1150");
            w.typeInto(Field::MeterPrice, "30");
            w.key(Qt::Key_Return);
        } else {
            if (!steps.startsWith(QLatin1String("no power")))
                w.typeInto(Field::Power, "2000");
            w.retype(Field::HoursPerDay, "3");
            w.typeInto(Field::AppliancePrice, "30");
            w.key(Qt::Key_Return);
            if (steps.endsWith(QLatin1String("Enter, Enter"))) {
                w.get(Field::AppliancePrice)->setFocus(Qt::TabFocusReason);
                w.key(Qt::Key_Return);
            }
            if (steps.endsWith(QLatin1String("Enter in the hours"))) {
                w.clickInto(Field::HoursPerDay);
                w.key(Qt::Key_Return);
            }
            if (steps.endsWith(QLatin1String("period down"))) {
                w.clickInto(Field::Period);
                w.key(Qt::Key_Down);
            }
        }
        QCOMPARE(Announced(recorder.events()), announced);
        QCOMPARE(w.focus(), w.get(focus));
        // The notification takes no room and no focus.
        QWidget* notice = Notice(w.form.get());
        QVERIFY(notice);
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
    }

    // A field selects its text as Tab brings the focus and deselects it as the
    // focus leaves; a reader is told of the selection in the field the focus
    // reaches, not of the one it leaves.
    void tabTellsOnlyOfTheSelectionInTheFieldItReaches_data()
    {
        // clang-format off
        QTest::addColumn<Field>("from");
        QTest::addColumn<Field>("to");
        QTest::addColumn<QStringList>("selections");
        QTest::newRow("field to selector") << Field::Power << Field::HoursPerDay << QStringList{"hoursPerDayBox's line edit"};
        QTest::newRow("selector to selector") << Field::HoursPerDay << Field::DaysPerWeek << QStringList{"daysPerWeekBox's line edit"};
        QTest::newRow("field to field") << Field::DaysPerYear << Field::AppliancePrice << QStringList{"appliancePriceEdit"};
        // clang-format on
    }
    void tabTellsOnlyOfTheSelectionInTheFieldItReaches()
    {
        QFETCH(Field, from);
        QFETCH(Field, to);
        QFETCH(QStringList, selections);
        Window& w = *m_window;
        // (A days count per year would switch the other selectors off.)
        for (const Field field : {Field::Power, Field::AppliancePrice})
            w.typeInto(field, "12");
        // Tab into the field the Tab leaves, so that its text is selected.
        w.get(from)->setFocus(Qt::TabFocusReason);
        EventRecorder recorder;
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focus(), w.get(to));
        QStringList told;
        bool focused = false;
        for (const EventRecorder::Event& event : recorder.events()) {
            focused = focused || (event.type == QAccessible::Focus && event.object == w.focus());
            if (event.type == QAccessible::TextSelectionChanged && event.object->objectName().isEmpty())
                told << event.object->parent()->objectName() + QStringLiteral("'s line edit");
            else if (event.type == QAccessible::TextSelectionChanged)
                told << event.object->objectName();
        }
        QVERIFY(focused);
        QCOMPARE(told, selections);
    }

    void nothingIsAnnouncedWithoutAScreenReader()
    {
        Window& w = *m_window;
        QVERIFY(!QAccessible::isActive());
        w.typeInto(Field::Power, "2000");
        w.typeInto(Field::AppliancePrice, "30");
        w.key(Qt::Key_Return);
        QVERIFY(!w.text(Field::ApplianceConsumption).isEmpty());
        QWidget* notice = Notice(w.form.get());
        QVERIFY(notice);
        QVERIFY(notice->isHidden());
        QVERIFY(notice->accessibleName().isEmpty());
    }

    void f1OpensTheTipOfItsField_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("firstLine"); // empty: no tip
        QTest::newRow("power") << Field::Power << QString::fromUtf8(PowerTip[0]);
        QTest::newRow("days per year") << Field::DaysPerYear << QString::fromUtf8(DaysPerYearTip[0]);
        QTest::newRow("price has no tip") << Field::AppliancePrice << QString();
        // clang-format on
    }
    void f1OpensTheTipOfItsField()
    {
        QFETCH(Field, field);
        QFETCH(QString, firstLine);
        Window& w = *m_window;
        w.typeInto(field, QStringLiteral("1"));
        w.key(Qt::Key_F1);
        if (firstLine.isEmpty()) {
            QVERIFY(w.dialogs.shown.empty());
        } else {
            QCOMPARE(w.dialogs.shown.size(), size_t(1));
            QCOMPARE(w.dialogs.shown[0].kind, ShownDialog::Information);
            QCOMPARE(w.dialogs.shown[0].text.section(QLatin1Char('\r'), 0, 0), firstLine);
        }
        // The field keeps the focus and its text.
        QCOMPARE(w.focus(), w.get(field));
        QCOMPARE(w.text(field), QStringLiteral("1"));
    }
};

QTEST_MAIN(AccessibleTest)
#include "tst_accessible.moc"
