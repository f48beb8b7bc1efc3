// Keys, selectors, the days switch, clearing, pages and quitting, driven with
// real key and mouse events on the main window.

#include "WindowTest.h"

#include "BuildInfo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabBar>

#include <map>

using namespace voltaro;
using namespace voltaro::test;

class KeysTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // 60 W, 24 h, 7 days, 52 weeks, 25 ct, Enter in the price field.
    void enterInThePriceCalculatesAndLeavesNoCharacter()
    {
        Window& w = *m_window;
        w.type("60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
        QCOMPARE(w.text(Field::AppliancePrice), QStringLiteral("25"));
        QCOMPARE(w.focus(), w.get(Field::Power));
        // The whole power is selected, so typing replaces it.
        w.type("100");
        QCOMPARE(w.text(Field::Power), QStringLiteral("100"));
    }

    void decimalFieldsTakeDigitsAndOneKindOfComma_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("point becomes comma in power") << 0 << Field::Power << "1.5" << "1,5";
        QTest::newRow("letters, blanks and minus never appear") << 0 << Field::Power << "a -b1x+2" << "12";
        QTest::newRow("price") << 0 << Field::AppliancePrice << "28.5e" << "28,5";
        QTest::newRow("old reading") << 1 << Field::OldReading << "1 234.5" << "1234,5";
        QTest::newRow("new reading") << 1 << Field::NewReading << "-7.25" << "7,25";
        QTest::newRow("meter price") << 1 << Field::MeterPrice << "3,,1" << "3,,1";
        QTest::newRow("length limit") << 0 << Field::AppliancePrice << "1234567" << "12345";
        QTest::newRow("days take no comma or point") << 0 << Field::DaysPerYear << "1,2.3" << "123";
        QTest::newRow("backspace") << 0 << Field::Power << "12\b3" << "13";
        // clang-format on
    }
    void decimalFieldsTakeDigitsAndOneKindOfComma()
    {
        QFETCH(int, page);
        QFETCH(Field, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        m_window->showPage(page);
        m_window->typeInto(field, typed);
        QCOMPARE(m_window->text(field), shown);
    }

    void highlightGoesWithTheNextKeyInTheField_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("stillHighlighted");
        QTest::newRow("digit") << int(Qt::Key_5) << int(Qt::NoModifier) << false;
        QTest::newRow("discarded letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("arrow") << int(Qt::Key_Left) << int(Qt::NoModifier) << false;
        QTest::newRow("undo") << int(Qt::Key_Z) << int(Qt::ControlModifier) << false;
        QTest::newRow("tab moves on first") << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
        // clang-format on
    }
    void highlightGoesWithTheNextKeyInTheField()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, stillHighlighted);
        Window& w = *m_window;
        w.key(Qt::Key_Return); // empty power: dialog, focus and highlight on powerEdit
        QVERIFY(w.highlighted(Field::Power));
        QCOMPARE(w.focus(), w.get(Field::Power));
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.highlighted(Field::Power), stillHighlighted);
        QCOMPARE(w.drawnBackground(Field::Power) == HighlightYellow, stillHighlighted);
    }

    void enterThatFailsAgainLeavesTheHighlight()
    {
        Window& w = *m_window;
        w.key(Qt::Key_Return);
        w.key(Qt::Key_Return);
        QCOMPARE(w.dialogs.shown.size(), size_t(2));
        QVERIFY(w.highlighted(Field::Power));
    }

    // A removal and the typing after it are two undo steps, the typing taken
    // back first, as when nothing was selected; undo and redo change the
    // days per year through the same switch as typing.
    void undoTakesBackTheTypingFirst_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("removeBy");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("afterOneUndo");
        QTest::newRow("power, all selected, Backspace") << Field::Power << "1" << "select all, Backspace" << "60" << "60" << "";
        QTest::newRow("power, all selected, Delete") << Field::Power << "1" << "select all, Delete" << "60" << "60" << "";
        QTest::newRow("price, the last digit selected, a point typed")
            << Field::AppliancePrice << "125" << "Shift+Left, Backspace" << ".5" << "12,5" << "12";
        QTest::newRow("meter, nothing selected, Backspace") << Field::OldReading << "12" << "Backspace" << "5" << "15" << "1";
        QTest::newRow("days per year, all selected, Backspace") << Field::DaysPerYear << "30" << "select all, Backspace" << "5" << "5" << "";
        // clang-format on
    }
    void undoTakesBackTheTypingFirst()
    {
        QFETCH(Field, field);
        QFETCH(QString, before);
        QFETCH(QString, removeBy);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, afterOneUndo);
        Window& w = *m_window;
        w.typeInto(field, before);
        for (const QString& step : removeBy.split(QStringLiteral(", "))) {
            if (step == QLatin1String("select all"))
                w.key(Qt::Key_A, Qt::ControlModifier);
            else if (step == QLatin1String("Shift+Left"))
                w.key(Qt::Key_Left, Qt::ShiftModifier);
            else
                w.key(step == QLatin1String("Delete") ? Qt::Key_Delete : Qt::Key_Backspace);
        }
        w.type(typed);
        QCOMPARE(w.text(field), shown);

        // The week selectors follow the days per year at each step.
        const auto weekSelectorsFollow = [&] {
            QCOMPARE(w.combo(Field::DaysPerWeek)->isEnabled(), w.text(Field::DaysPerYear).isEmpty());
            QCOMPARE(w.text(Field::WeeksPerYear),
                     w.text(Field::DaysPerYear).isEmpty() ? QStringLiteral("52") : QStringLiteral("--"));
        };
        press(QKeySequence::Undo);
        QCOMPARE(w.text(field), afterOneUndo);
        weekSelectorsFollow();
        press(QKeySequence::Undo);
        QCOMPARE(w.text(field), before);
        weekSelectorsFollow();
        press(QKeySequence::Redo);
        QCOMPARE(w.text(field), afterOneUndo);
        press(QKeySequence::Redo);
        QCOMPARE(w.text(field), shown);
        weekSelectorsFollow();
    }

    // The switch follows the field's emptiness: the first character turns the
    // week selectors off, the last one gone turns them on. Each change of the
    // days takes the results away.
    void daysPerYearSwitchesTheWeekSelectors()
    {
        Window& w = *m_window;
        w.showResults();
        w.typeInto(Field::DaysPerYear, "3");
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("--"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("--"));
        QVERIFY(!w.combo(Field::DaysPerWeek)->isEnabled());
        QVERIFY(!w.combo(Field::WeeksPerYear)->isEnabled());
        QCOMPARE(w.text(Field::ApplianceConsumption), QString()); // week-mode figures
        QCOMPARE(w.text(Field::ApplianceCost), QString());
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("4,32"));
        w.clickInto(Field::DaysPerYear);
        w.key(Qt::Key_End);
        w.type("0");
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        w.key(Qt::Key_Return);
        w.clickInto(Field::DaysPerYear);
        w.key(Qt::Key_End);
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("--"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("7"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("52"));
        QVERIFY(w.combo(Field::DaysPerWeek)->isEnabled());
        QVERIFY(w.combo(Field::WeeksPerYear)->isEnabled());
        QVERIFY(w.text(Field::ApplianceConsumption).isEmpty());
        QVERIFY(w.text(Field::ApplianceCost).isEmpty());
    }

    // Emptied without a key (its context menu), the field still returns to week mode.
    void emptyingTheDaysFieldThroughItsMenuReturnsToWeekMode()
    {
        Window& w = *m_window;
        w.showResults();
        w.typeInto(Field::DaysPerYear, "3");
        QLineEdit* days = w.edit(Field::DaysPerYear);
        days->selectAll();
        const std::unique_ptr<QMenu> menu(days->createStandardContextMenu());
        QAction* remove = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Delete"))
                remove = action;
        QVERIFY(remove);
        remove->trigger();
        QVERIFY(days->text().isEmpty());
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("7"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("52"));
        QVERIFY(w.combo(Field::DaysPerWeek)->isEnabled());
        QVERIFY(w.text(Field::ApplianceConsumption).isEmpty());
        w.clickInto(Field::AppliancePrice);
        w.key(Qt::Key_Return);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
    }

    void daysModeCalculatesWithTheGivenDays()
    {
        Window& w = *m_window;
        w.type("100");
        w.retype(Field::HoursPerDay, "\b2");
        w.typeInto(Field::DaysPerYear, "200");
        w.typeInto(Field::AppliancePrice, "30");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("40"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("12"));
    }

    // Tabbing through the empty days field changes nothing: the week choice
    // and the results stay, and the next Enter uses them.
    void tabThroughTheEmptyDaysFieldKeepsTheWeekChoice()
    {
        Window& w = *m_window;
        w.showResults();
        w.clickInto(Field::DaysPerWeek);
        pickWithMouse(Field::DaysPerWeek, 4); // "5"
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("375,43"));
        QCOMPARE(w.focus(), w.get(Field::DaysPerWeek));
        w.key(Qt::Key_Tab);
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focus(), w.get(Field::DaysPerYear));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focus(), w.get(Field::AppliancePrice));
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("5"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("52"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("375,43"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("93,86"));
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("375,43"));
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // Enter changes no text in the days field, so the switch does not run.
    void enterInEmptyDaysFieldKeepsTheResults()
    {
        Window& w = *m_window;
        w.type("60");
        w.typeInto(Field::AppliancePrice, "25");
        w.clickInto(Field::DaysPerYear);
        w.key(Qt::Key_Return);
        QCOMPARE(w.focus(), w.get(Field::Power));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
    }

    void hoursCompleteToTheFirstMatchingEntry_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("index");
        QTest::newRow("zero completes to half") << "0" << "0,5" << ",5" << 0;
        QTest::newRow("point typed as comma completes") << "0." << "0,5" << "5" << 0;
        QTest::newRow("seven then five matches nothing") << "75" << "75" << "" << 13;
        QTest::newRow("one completes to one") << "1" << "1" << "" << 1;
        QTest::newRow("two completes to two, then four") << "24" << "24" << "" << 47;
        QTest::newRow("letter only searches") << "2x" << "2" << "" << 3;
        // clang-format on
    }
    void hoursCompleteToTheFirstMatchingEntry()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, index);
        Window& w = *m_window;
        w.key(Qt::Key_Tab); // into the hours, whole text selected
        QCOMPARE(w.focus(), w.get(Field::HoursPerDay));
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.text(Field::HoursPerDay), QString());
        w.type(typed);
        QCOMPARE(w.text(Field::HoursPerDay), text);
        QCOMPARE(w.combo(Field::HoursPerDay)->lineEdit()->selectedText(), selected);
        QCOMPARE(w.combo(Field::HoursPerDay)->currentIndex(), index);
    }

    void completedHoursRecalculateWhenResultsAreShown()
    {
        Window& w = *m_window;
        w.showResults();
        w.retype(Field::HoursPerDay, "5"); // completes to "5", a new list position: recalculates
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("5"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("109,5"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("27,37"));
        QCOMPARE(w.focus(), w.get(Field::HoursPerDay));
    }

    void backspaceInHoursClearsTheListPosition()
    {
        Window& w = *m_window;
        w.key(Qt::Key_Tab);
        w.type("8");
        QCOMPARE(w.combo(Field::HoursPerDay)->currentIndex(), 15);
        w.key(Qt::Key_Backspace);
        QCOMPARE(w.combo(Field::HoursPerDay)->currentIndex(), -1);
        QCOMPARE(w.text(Field::HoursPerDay), QString());
    }

    // Enter in "7" with no list position: the filter calculates, then the
    // completion finds "7", moves there and the pick calculates again. A text
    // that is no number ends the key's work in its one box. The inputs are set
    // through the accessible interface, as dictation sets them: no key takes
    // the results away, so the pick has something to recalculate.
    void enterInDaysPerWeekWithNoListPosition_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("index");
        QTest::newRow("a failed check: the pick calculates again")
            << Field::AppliancePrice << "" << int(ShownDialog::Error) << "Der Strompreis wurde nicht eingegeben!" << 2 << 6;
        QTest::newRow("no number: nothing after the box")
            << Field::Power << "sechzig" << int(ShownDialog::ApplicationError)
            << QStringLiteral(u"'\u2068sechzig\u2069' ist kein gültiger Gleitkommawert.") << 1 << -1;
        // clang-format on
    }
    void enterInDaysPerWeekWithNoListPosition()
    {
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(int, boxes);
        QFETCH(int, index);
        Window& w = *m_window;
        w.showResults();
        w.setAccessibly(field, text);
        w.clickInto(Field::DaysPerWeek);
        w.combo(Field::DaysPerWeek)->lineEdit()->deselect();
        w.key(Qt::Key_Return);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>(boxes, {ShownDialog::Kind(kind), message}));
        QCOMPARE(w.combo(Field::DaysPerWeek)->currentIndex(), index);
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("7"));
    }

    void listSelectorsTakeNoTyping_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("days per week") << Field::DaysPerWeek << "3a." << "7";
        QTest::newRow("weeks per year") << Field::WeeksPerYear << "1" << "52";
        QTest::newRow("period") << Field::Period << "am" << "im Jahr";
        // clang-format on
    }
    void listSelectorsTakeNoTyping()
    {
        QFETCH(Field, selector);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        m_window->typeInto(selector, typed);
        QCOMPARE(m_window->text(selector), text);
        QVERIFY(m_window->dialogs.shown.empty());
    }

    void enterInThePeriodDoesNotCalculate()
    {
        Window& w = *m_window;
        w.clickInto(Field::Period);
        w.key(Qt::Key_Return);
        QVERIFY(w.dialogs.shown.empty());
    }

    void periodPickRewritesFromHeldValues()
    {
        Window& w = *m_window;
        w.type("60");
        w.retype(Field::HoursPerDay, "5");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        w.get<QLineEdit>(Field::Power)->setText(QStringLiteral("1")); // edited meanwhile: not re-read
        w.clickInto(Field::Period);
        w.key(Qt::Key_Down); // on from the entry shown, "im Jahr"
        QCOMPARE(w.text(Field::Period), QStringLiteral("im Monat"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("9,12"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("2,28"));
        w.key(Qt::Key_Down);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("0,3"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("0,07"));
        QCOMPARE(w.focus(), w.get(Field::Period));
    }

    void listPickWithTheMouseRecalculatesOnlyWithResults()
    {
        Window& w = *m_window;
        pickWithMouse(Field::HoursPerDay, 15); // "8", nothing shown yet
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("8"));
        QVERIFY(w.dialogs.shown.empty());
        QVERIFY(w.text(Field::ApplianceConsumption).isEmpty());

        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("175,2"));
        pickWithMouse(Field::HoursPerDay, 47); // "24"
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
    }

    // The days switch sets the week selectors' texts with results shown; were
    // that taken for a pick, the results would be recalculated in days mode,
    // or the missing price reported.
    void settingTextsFromTheProgramPicksNothing_data()
    {
        // clang-format off
        QTest::addColumn<bool>("priceEmptied");
        QTest::addColumn<QString>("typedInDays");
        QTest::addColumn<QString>("selectors");
        QTest::newRow("into days mode: dashes") << false << "3" << "--";
        QTest::newRow("back to week mode: 7 and 52") << true << "3\b" << "7";
        // clang-format on
    }
    void settingTextsFromTheProgramPicksNothing()
    {
        QFETCH(bool, priceEmptied);
        QFETCH(QString, typedInDays);
        QFETCH(QString, selectors);
        Window& w = *m_window;
        w.showResults();
        if (priceEmptied)
            w.retype(Field::AppliancePrice, "\b");
        w.typeInto(Field::DaysPerYear, typedInDays);
        QCOMPARE(w.text(Field::DaysPerWeek), selectors);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
        QCOMPARE(w.focus(), w.get(Field::DaysPerYear));
        // Nothing recalculated: the typing took the results away.
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
    }

    // Ctrl+Tab, Ctrl+Shift+Tab or a click on a tab: the focus goes from the
    // old page straight to the new one, to a stop with a name.
    void pageChangeTakesTheFocusStraightToTheNewPage_data()
    {
        // clang-format off
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Ctrl+Tab to the meter") << 0 << "Ctrl+Tab" << 1 << "oldReadingEdit";
        QTest::newRow("Ctrl+Tab to the station") << 1 << "Ctrl+Tab" << 2 << "stationBanner";
        QTest::newRow("Ctrl+Shift+Tab back to the appliance") << 1 << "Ctrl+Shift+Tab" << 0 << "powerEdit";
        QTest::newRow("Ctrl+Shift+Tab from the appliance to the station")
            << 0 << "Ctrl+Shift+Tab" << 2 << "stationBanner";
        QTest::newRow("Ctrl+PageDown to the meter") << 0 << "Ctrl+PageDown" << 1 << "oldReadingEdit";
        QTest::newRow("Ctrl+PageUp from the appliance to the station") << 0 << "Ctrl+PageUp" << 2 << "stationBanner";
        QTest::newRow("click on the meter tab") << 0 << "click" << 1 << "oldReadingEdit";
        QTest::newRow("click on the station tab") << 1 << "click" << 2 << "stationBanner";
        // clang-format on
    }
    void pageChangeTakesTheFocusStraightToTheNewPage()
    {
        QFETCH(int, startPage);
        QFETCH(QString, change);
        QFETCH(int, page);
        QFETCH(QString, focus);
        Window& w = *m_window;
        if (startPage == 1)
            w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.page(), startPage);
        QWidget* before = w.focus();
        std::vector<QWidget*> stops;
        const QMetaObject::Connection watch = connect(qApp, &QApplication::focusChanged, this,
                                                      [&stops](QWidget*, QWidget* now) { stops.push_back(now); });
        if (change == QLatin1String("click"))
            w.showPage(page);
        else
            pressPageKey(change);
        disconnect(watch);
        QCOMPARE(w.page(), page);
        QCOMPARE(w.focus()->objectName(), focus);
        QVERIFY(w.focus() != before);
        // One move: no other control takes the focus on the way, and the old
        // field does not let go of it first (a screen reader would announce it again).
        QCOMPARE(stops, std::vector<QWidget*>{w.focus()});
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.focus());
        QVERIFY(accessible);
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
    }

    // Tab visits every stop on each page; each has a name a screen reader can say.
    void everyFocusStopHasAName_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::newRow("appliance") << 0;
        QTest::newRow("meter") << 1;
        QTest::newRow("station") << 2;
        // clang-format on
    }
    void everyFocusStopHasAName()
    {
        QFETCH(int, page);
        Window& w = *m_window;
        for (int i = 0; i < page; ++i)
            w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.page(), page);
        std::set<QWidget*> visited;
        while (visited.insert(w.focus()).second) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.focus());
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(w.focus()->objectName()));
            w.key(Qt::Key_Tab);
        }
    }

    void clearingTheFirstPage()
    {
        Window& w = *m_window;
        w.showPage(1);
        w.typeInto(Field::OldReading, "1");
        w.showPage(0);
        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        w.typeInto(Field::DaysPerYear, "400");
        w.key(Qt::Key_Return); // days out of range: highlighted
        w.clickInto(Field::Period);
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Down);
        w.click("clearButton");

        for (const Field edit : {Field::Power, Field::AppliancePrice, Field::ApplianceCost, Field::ApplianceConsumption,
                                 Field::DaysPerYear}) {
            QVERIFY2(w.text(edit).isEmpty(), FactsOf(edit).objectName);
            QVERIFY2(!w.highlighted(edit), FactsOf(edit).objectName);
        }
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("24"));
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("7"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("52"));
        QVERIFY(w.combo(Field::DaysPerWeek)->isEnabled());
        QVERIFY(w.combo(Field::WeeksPerYear)->isEnabled());
        QCOMPARE(w.text(Field::Period), QStringLiteral("im Jahr"));
        QCOMPARE(w.focus(), w.get(Field::Power));
        QCOMPARE(w.text(Field::OldReading), QStringLiteral("1"));
    }

    void clearingTheSecondPageLeavesTheFirstAndTheHeldValues()
    {
        Window& w = *m_window;
        w.type("60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        w.showPage(1);
        w.typeInto(Field::OldReading, "5");
        w.key(Qt::Key_Return); // new reading missing: highlighted
        w.typeInto(Field::MeterPrice, "3");
        w.click("clearButton");
        for (const Field edit :
             {Field::OldReading, Field::NewReading, Field::MeterPrice, Field::MeterCost, Field::MeterConsumption}) {
            QVERIFY2(w.text(edit).isEmpty(), FactsOf(edit).objectName);
            QVERIFY2(!w.highlighted(edit), FactsOf(edit).objectName);
        }
        QCOMPARE(w.focus(), w.get(Field::OldReading));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        // The held values survive: a period change still shows them.
        w.showPage(0);
        w.clickInto(Field::Period);
        w.key(Qt::Key_Down);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("43,8"));
    }

    void thirdPageHidesCalculateAndClear()
    {
        Window& w = *m_window;
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.page(), 1);
        QVERIFY(w.get("calculateButton")->isVisible());
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.page(), 2);
        QVERIFY(!w.get("calculateButton")->isVisible());
        QVERIFY(!w.get("clearButton")->isVisible());
        QVERIFY(w.get("quitButton")->isVisible());
        w.key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.page(), 1);
        QVERIFY(w.get("calculateButton")->isVisible());
        QVERIFY(w.get("clearButton")->isVisible());
        w.showPage(2);
        QVERIFY(!w.get("clearButton")->isVisible());
        w.showPage(0);
        QVERIFY(w.get("clearButton")->isVisible());
    }

    // Alt (with Shift too) and Meta with a key type nothing in any field or
    // selector: Qt's line edit would insert the key's text past the filters.
    void modifiedKeysTypeNothing_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("shown");
        QTest::newRow("power") << 0 << Field::Power << "1";
        QTest::newRow("hours") << 0 << Field::HoursPerDay << "24";
        QTest::newRow("days per week") << 0 << Field::DaysPerWeek << "7";
        QTest::newRow("weeks per year") << 0 << Field::WeeksPerYear << "52";
        QTest::newRow("days per year") << 0 << Field::DaysPerYear << "1";
        QTest::newRow("appliance price") << 0 << Field::AppliancePrice << "1";
        QTest::newRow("period") << 0 << Field::Period << "im Jahr";
        QTest::newRow("old reading") << 1 << Field::OldReading << "1";
        QTest::newRow("new reading") << 1 << Field::NewReading << "1";
        QTest::newRow("meter price") << 1 << Field::MeterPrice << "1";
        // clang-format on
    }
    void modifiedKeysTypeNothing()
    {
        QFETCH(int, page);
        QFETCH(Field, field);
        QFETCH(QString, shown);
        Window& w = *m_window;
        w.showPage(page);
        if (shown == QLatin1String("1"))
            w.typeInto(field, "1");
        else
            w.clickInto(field);
        w.key(Qt::Key_End);
        w.key(Qt::Key_X, Qt::AltModifier);
        w.key(Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier);
        w.key(Qt::Key_Period, Qt::AltModifier);
        w.key(Qt::Key_D, Qt::AltModifier);
        w.key(Qt::Key_5, Qt::MetaModifier);
        QCOMPARE(w.text(field), shown);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // Any change of an input's text takes its page's results away; they
    // would stand beside inputs they were not computed from.
    void editingAnInputTakesThePageResultsAway_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("edit");
        QTest::newRow("power typed") << 0 << Field::Power << "type";
        QTest::newRow("power pasted") << 0 << Field::Power << "paste";
        QTest::newRow("power cut") << 0 << Field::Power << "cut";
        QTest::newRow("power's typing taken back") << 0 << Field::Power << "undo";
        QTest::newRow("price deleted") << 0 << Field::AppliancePrice << "delete";
        QTest::newRow("hours typed past the list") << 0 << Field::HoursPerDay << "type";
        QTest::newRow("hours pasted") << 0 << Field::HoursPerDay << "paste";
        QTest::newRow("days per year typed") << 0 << Field::DaysPerYear << "type";
        QTest::newRow("period deleted") << 0 << Field::Period << "delete";
        QTest::newRow("old reading typed") << 1 << Field::OldReading << "type";
        QTest::newRow("new reading pasted") << 1 << Field::NewReading << "paste";
        QTest::newRow("meter price cut") << 1 << Field::MeterPrice << "cut";
        // clang-format on
    }
    void editingAnInputTakesThePageResultsAway()
    {
        QFETCH(int, page);
        QFETCH(Field, field);
        QFETCH(QString, edit);
        Window& w = *m_window;
        const Field consumption = page == 0 ? Field::ApplianceConsumption : Field::MeterConsumption;
        const Field cost = page == 0 ? Field::ApplianceCost : Field::MeterCost;
        w.showResults();
        if (page == 1) {
            w.showPage(1);
            w.typeInto(Field::OldReading, "12345");
            w.typeInto(Field::NewReading, "15678,5");
            w.typeInto(Field::MeterPrice, "28,5");
            w.key(Qt::Key_Return);
        }
        const QString shown = w.text(consumption);
        QVERIFY(!shown.isEmpty());
        w.clickInto(field);
        w.key(Qt::Key_End);
        if (edit == QLatin1String("type") || edit == QLatin1String("undo")) {
            w.type("5");
            if (edit == QLatin1String("undo")) {
                QVERIFY(w.text(consumption).isEmpty());
                w.key(Qt::Key_Return);
                QCOMPARE(w.text(consumption).isEmpty(), false);
                w.clickInto(field);
                w.key(Qt::Key_Z, Qt::ControlModifier);
            }
        } else if (edit == QLatin1String("paste")) {
            QApplication::clipboard()->setText(QStringLiteral("1"));
            w.key(Qt::Key_V, Qt::ControlModifier);
        } else if (edit == QLatin1String("cut")) {
            w.key(Qt::Key_A, Qt::ControlModifier);
            w.key(Qt::Key_X, Qt::ControlModifier);
        } else {
            w.key(Qt::Key_Home);
            w.key(Qt::Key_Delete);
        }
        QCOMPARE(w.text(consumption), QString());
        QCOMPARE(w.text(cost), QString());
        // The period picked next has nothing to show anew.
        if (page == 0) {
            w.clickInto(Field::Period);
            w.key(Qt::Key_Down);
            QCOMPARE(w.text(consumption), QString());
        }
    }

    // 100 W, 2 h, 30 ct: 73 / 21,9 a year. The power changed to 200 and
    // "im Monat" picked: no 100 W figures beside "200". Calculating again
    // shows the 200 W month.
    void periodPickAfterAnEditShowsNoOldFigures()
    {
        Window& w = *m_window;
        w.type("100");
        w.retype(Field::HoursPerDay, "2");
        w.typeInto(Field::AppliancePrice, "30");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("73"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("21,9"));
        w.retype(Field::Power, "200");
        w.clickInto(Field::Period);
        w.key(Qt::Key_Down);
        QCOMPARE(w.text(Field::Period), QStringLiteral("im Monat"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        QCOMPARE(w.text(Field::ApplianceCost), QString());
        w.click("calculateButton");
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("12,17"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("3,65"));
    }

    // A pick in a selector is no edit: it still recalculates at once.
    void selectorPickStillRecalculates()
    {
        Window& w = *m_window;
        w.showResults();
        w.clickInto(Field::HoursPerDay);
        w.key(Qt::Key_Up); // the entry before "24"
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("23,5"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("514,65"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("128,66"));
    }

    // A paste keeps the text up to its first line break; the length limit
    // applies after that. A tab is shown, and the text stays no number.
    void pasteKeepsTheFirstLine_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("60 and a line break") << Field::Power << "60\n" << "60";
        QTest::newRow("Windows line end") << Field::AppliancePrice << "25\r\n" << "25";
        QTest::newRow("two lines, the first too long") << Field::Power << "123456789\n2" << "1234567";
        QTest::newRow("into a selector") << Field::HoursPerDay << "5\n" << "5";
        QTest::newRow("a tab shown") << Field::OldReading << "1\t2" << "1\u2192" "2";
        // clang-format on
    }
    void pasteKeepsTheFirstLine()
    {
        QFETCH(Field, field);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Window& w = *m_window;
        if (field == Field::OldReading)
            w.showPage(1);
        w.clickInto(field);
        w.key(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(pasted);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(field), kept);
    }

    // The context menu's "Einfügen" and a drop go past the keys: the field
    // itself keeps the first line.
    void pasteFromTheMenuOrADropKeepsTheFirstLine()
    {
        Window& w = *m_window;
        QLineEdit* power = w.edit(Field::Power);
        QApplication::clipboard()->setText(QStringLiteral("60\n"));
        QVERIFY(QMetaObject::invokeMethod(power, "paste"));
        QCOMPARE(w.text(Field::Power), QStringLiteral("60"));
        QLineEdit* price = w.edit(Field::AppliancePrice);
        QMimeData dropped;
        dropped.setText(QStringLiteral("2\t5\r\n"));
        const QPoint at = price->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(price, &enter);
        QDropEvent drop(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(price, &drop);
        QCOMPARE(w.text(Field::AppliancePrice),
                 QStringLiteral(u"2\u2192"
                                "5"));
    }

    // Ctrl+Z takes back a paste of several lines, and only the paste.
    void undoTakesBackAPasteOfSeveralLines()
    {
        Window& w = *m_window;
        w.type("1");
        QApplication::clipboard()->setText(QStringLiteral("2\n3"));
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(Field::Power), QStringLiteral("12"));
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text(Field::Power), QStringLiteral("1"));
        w.key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(w.text(Field::Power), QStringLiteral("12"));
        // Over a selection: the paste and the removal it made go back together.
        w.key(Qt::Key_A, Qt::ControlModifier);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(Field::Power), QStringLiteral("2"));
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.text(Field::Power), QStringLiteral("12"));
    }

    // The page keys change the page from the three buttons too.
    void pageKeysWorkOnTheButtons_data()
    {
        // clang-format off
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pageKey");
        QTest::addColumn<int>("page");
        QTest::newRow("Ctrl+Tab on Beenden") << "quitButton" << "Ctrl+Tab" << 1;
        QTest::newRow("Ctrl+Tab on Ausrechnen") << "calculateButton" << "Ctrl+Tab" << 1;
        QTest::newRow("Ctrl+Shift+Tab on Löschen") << "clearButton" << "Ctrl+Shift+Tab" << 2;
        QTest::newRow("Ctrl+PageDown on Beenden") << "quitButton" << "Ctrl+PageDown" << 1;
        QTest::newRow("Ctrl+PageUp on Löschen") << "clearButton" << "Ctrl+PageUp" << 2;
        // clang-format on
    }
    void pageKeysWorkOnTheButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, pageKey);
        QFETCH(int, page);
        Window& w = *m_window;
        QWidget* target = w.get(button.toLatin1());
        target->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.focus(), target);
        pressPageKey(pageKey);
        QCOMPARE(w.page(), page);
    }

    // In a selector, Ctrl+PageUp and Ctrl+PageDown change the page, as
    // elsewhere: they take no step through the list, so nothing is recalculated.
    void ctrlPageKeysTakeNoStepInASelector_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QString>("pageKey");
        QTest::addColumn<int>("page");
        QTest::newRow("Ctrl+PageUp in the hours") << Field::HoursPerDay << "Ctrl+PageUp" << 2;
        QTest::newRow("Ctrl+PageDown in the period") << Field::Period << "Ctrl+PageDown" << 1;
        // clang-format on
    }
    void ctrlPageKeysTakeNoStepInASelector()
    {
        QFETCH(Field, selector);
        QFETCH(QString, pageKey);
        QFETCH(int, page);
        Window& w = *m_window;
        w.showResults();
        const QString shown = w.text(selector);
        w.clickInto(selector);
        pressPageKey(pageKey);
        QCOMPARE(w.page(), page);
        QCOMPARE(w.text(selector), shown);
        QCOMPARE(w.combo(selector)->currentIndex(), -1);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // On the station page Tab reaches the banner and then the address, each
    // with a visible focus; Enter or Space opens the station's address, and
    // with Ctrl, Alt or Shift held neither does anything.
    void stationLinksAreTabStops_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier) << false;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
        // clang-format on
    }
    void stationLinksAreTabStops()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Window& w = *m_window;
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.page(), 2);
        QCOMPARE(w.focus(), w.get("stationBanner"));
        const QImage focusedBanner = w.get("stationBanner")->grab().toImage();
        const QImage unfocusedLink = w.get("stationLink")->grab().toImage();
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focus(), w.get("stationLink"));
        QVERIFY2(w.get("stationLink")->grab().toImage() != unfocusedLink, "the address shows no focus");
        QVERIFY2(w.get("stationBanner")->grab().toImage() != focusedBanner, "the banner showed no focus");
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(w.focus(), w.get("stationBanner"));
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QUrl station(QString::fromUtf8(build::StationUrl));
        QCOMPARE(w.desktop.opened, opens ? std::vector<QUrl>(2, station) : std::vector<QUrl>());
        w.key(Qt::Key_Tab);
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focus(), w.get("quitButton"));
    }

    // A key held down on the banner opens the page once: its repeats are no
    // new presses.
    void aHeldKeyOnTheBannerOpensThePageOnce()
    {
        Window& w = *m_window;
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        w.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.focus(), w.get("stationBanner"));
        for (const bool repeat : {false, true, true, true}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QApplication::sendEvent(w.focus(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w.focus(), &release);
        QCOMPARE(w.desktop.opened.size(), size_t(1));
    }

    // The calculator's key works from every field of the appliance page, and
    // only there: not on the buttons below the pages, nor on the tab bar.
    void calculatorKeyWorksFromTheApplianceFieldsOnly_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("tabs"); // Tab presses after the click into the field
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("starts");
        QTest::newRow("power") << Field::Power << 0 << "powerEdit" << true;
        QTest::newRow("hours") << Field::HoursPerDay << 0 << "hoursPerDayBox" << true;
        QTest::newRow("days per year") << Field::DaysPerYear << 0 << "daysPerYearEdit" << true;
        QTest::newRow("price") << Field::AppliancePrice << 0 << "appliancePriceEdit" << true;
        QTest::newRow("a result") << Field::ApplianceCost << 0 << "applianceCostEdit" << true;
        QTest::newRow("period") << Field::Period << 0 << "periodBox" << true;
        QTest::newRow("Beenden") << Field::Period << 1 << "quitButton" << false;
        QTest::newRow("the tab bar") << Field::Period << 4 << "qt_tabwidget_tabbar" << false;
        // clang-format on
    }
    void calculatorKeyWorksFromTheApplianceFieldsOnly()
    {
        QFETCH(Field, field);
        QFETCH(int, tabs);
        QFETCH(QString, focus);
        QFETCH(bool, starts);
        Window& w = *m_window;
        const QString calculator = QString::fromUtf8(build::Calculators.front());
        w.desktop.installed.insert(calculator);
        w.clickInto(field);
        for (int i = 0; i < tabs; ++i)
            w.key(Qt::Key_Tab);
        QCOMPARE(w.focus()->objectName(), focus);
        w.key(Qt::Key_R, Qt::ControlModifier);
        const std::vector<QString> started{QStringLiteral("/usr/bin/") + calculator};
        QCOMPARE(w.desktop.started, starts ? started : std::vector<QString>{});
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // What a screen reader names with the pictures' press action.
    void picturesNameTheirKeys_data()
    {
        // clang-format off
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("calculator") << "calculatorIcon" << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("power tip") << "powerTip" << QKeySequence(Qt::Key_F1);
        QTest::newRow("days tip") << "daysPerYearTip" << QKeySequence(Qt::Key_F1);
        // clang-format on
    }
    void picturesNameTheirKeys()
    {
        QFETCH(QString, picture);
        QFETCH(QKeySequence, key);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(m_window->get(picture.toLatin1()));
        QVERIFY(accessible && accessible->actionInterface());
        QAccessibleActionInterface& actions = *accessible->actionInterface();
        const QString press = QAccessibleActionInterface::pressAction();
        QVERIFY(actions.actionNames().contains(press));
        QCOMPARE(actions.keyBindingsForAction(press), QStringList{key.toString(QKeySequence::NativeText)});
    }

    // F10 opens the menu, from a field or a button.
    void f10OpensTheMenu()
    {
        Window& w = *m_window;
        for (const char* from : {"powerEdit", "quitButton"}) {
            w.get(from)->setFocus(Qt::TabFocusReason);
            w.key(Qt::Key_F10);
            auto* fileMenu = w.form->menuBar()->actions().front()->menu();
            QTRY_VERIFY(fileMenu->isVisible());
            QCOMPARE(w.form->menuBar()->activeAction(), fileMenu->menuAction());
            fileMenu->close();
            QTRY_VERIFY(!fileMenu->isVisible());
        }
    }

    // Every menu title, menu entry and button has an access key, and those
    // that act together differ: the titles and the buttons among themselves,
    // and each menu's entries.
    void accessKeysDifferWhereTheyActTogether()
    {
        Window& w = *m_window;
        const auto differ = [](const QStringList& texts) {
            QList<QKeySequence> keys;
            for (const QString& text : texts) {
                const QKeySequence key = QKeySequence::mnemonic(text);
                QVERIFY2(!key.isEmpty(), qPrintable(text + QStringLiteral(" has no access key")));
                QVERIFY2(!keys.contains(key), qPrintable(text + QStringLiteral(" shares its access key")));
                keys << key;
            }
        };
        QStringList titlesAndButtons;
        for (QAction* title : w.form->menuBar()->actions())
            titlesAndButtons << title->text();
        for (const char* button : {"quitButton", "calculateButton", "clearButton"})
            titlesAndButtons << w.get<QPushButton>(button)->text();
        differ(titlesAndButtons);
        for (QAction* title : w.form->menuBar()->actions()) {
            QStringList entries;
            for (QAction* entry : title->menu()->actions())
                if (!entry->isSeparator())
                    entries << entry->text();
            differ(entries);
        }
    }

    // Alt and a button's underlined letter press it, from a field, and type
    // nothing there.
    void buttonsAnswerTheirAccessKeys()
    {
        Window& w = *m_window;
        w.type("60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_A, Qt::AltModifier); // "Ausrechnen"
        QTRY_COMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
        QCOMPARE(w.text(Field::AppliancePrice), QStringLiteral("25"));
        QCOMPARE(w.focus(), w.get(Field::Power));
        w.key(Qt::Key_L, Qt::AltModifier); // "Löschen"
        QTRY_COMPARE(w.text(Field::ApplianceConsumption), QString());
        QCOMPARE(w.text(Field::Power), QString());
        w.key(Qt::Key_B, Qt::AltModifier); // "Beenden"
        QTRY_VERIFY(!w.form->isVisible());
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // Alt and a menu's underlined letter open it on its first entry. "?" is
    // Umschalt+ß on a German keyboard, so Alt+ß opens its menu too.
    void menusAnswerTheirAccessKeys_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("firstEntry");
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "fileMenu" << "quitAction";
        QTest::newRow("Alt+ß") << int(Qt::Key_ssharp) << int(Qt::AltModifier) << "helpMenu" << "makerWebsiteAction";
        QTest::newRow("Alt+Umschalt+ß, Alt+?")
            << int(Qt::Key_Question) << int(Qt::AltModifier | Qt::ShiftModifier) << "helpMenu" << "makerWebsiteAction";
        // clang-format on
    }
    void menusAnswerTheirAccessKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        QFETCH(QString, firstEntry);
        Window& w = *m_window;
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        auto* opened = w.get<QMenu>(menu.toLatin1());
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(opened->activeAction(), w.form->findChild<QAction*>(firstEntry));
        QCOMPARE(w.text(Field::Power), QString());
        // Esc leaves the menu for the menu bar, and Esc again the menu bar.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QVERIFY(w.form->menuBar()->hasFocus());
        w.key(Qt::Key_Escape);
        QCOMPARE(w.focus(), w.get(Field::Power));
    }

    // In an open menu its entries' letters pick them.
    void menuEntriesAnswerTheirLetters()
    {
        Window& w = *m_window;
        w.key(Qt::Key_ssharp, Qt::AltModifier);
        auto* help = w.get<QMenu>("helpMenu");
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_W); // "Webseite"
        QTRY_COMPARE(w.desktop.opened, std::vector<QUrl>{QUrl(QString::fromUtf8(build::MakerUrl))});
        QTRY_VERIFY(!help->isVisible());
        w.key(Qt::Key_D, Qt::AltModifier);
        auto* file = w.get<QMenu>("fileMenu");
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_B); // "Beenden"
        QTRY_VERIFY(!w.form->isVisible());
    }

    void quitButtonClosesTheWindow()
    {
        m_window->click("quitButton");
        QVERIFY(!m_window->form->isVisible());
    }

    void quitMenuClosesTheWindow()
    {
        Window& w = *m_window;
        auto* menuBar = w.form->menuBar();
        auto* file = w.get<QMenu>("fileMenu");
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(file->menuAction()).center());
        QTRY_VERIFY(file->isVisible());
        QAction* quit = w.form->findChild<QAction*>(QStringLiteral("quitAction"));
        ClickInMenu(*file, quit);
        QTRY_VERIFY(!w.form->isVisible());
    }

private:
    // A key that changes the page, by its name.
    void pressPageKey(const QString& name)
    {
        const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys{
            {QStringLiteral("Ctrl+Tab"), {Qt::Key_Tab, Qt::ControlModifier}},
            {QStringLiteral("Ctrl+Shift+Tab"), {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}},
            {QStringLiteral("Ctrl+PageDown"), {Qt::Key_PageDown, Qt::ControlModifier}},
            {QStringLiteral("Ctrl+PageUp"), {Qt::Key_PageUp, Qt::ControlModifier}},
        };
        const auto& [key, modifiers] = keys.at(name);
        m_window->key(key, modifiers);
    }
    // The platform's first binding of a standard key, such as Ctrl+Z for undo.
    void press(QKeySequence::StandardKey standard)
    {
        const QKeyCombination keys = QKeySequence::keyBindings(standard).value(0)[0];
        m_window->key(keys.key(), keys.keyboardModifiers());
    }
    void pickWithMouse(Field selector, int index)
    {
        QComboBox* combo = m_window->combo(selector);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex entry = view->model()->index(index, 0);
        view->scrollTo(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
        QTRY_VERIFY(!view->isVisible());
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
