// The four selectors as a user meets them: what counts as a list pick, where
// the arrow keys start, which keys may change a list-only selector's text,
// composed input, and where the focus stays after a selector recalculates.

#include "WindowTest.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QWheelEvent>

using namespace voltaro;
using namespace voltaro::test;

class SelectorsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    // With results shown and a new power not calculated, leaving a selector
    // whose text equals one of its entries must not recalculate. The power is
    // set from the program: typed, it would take the results away, and a
    // recalculation would have nothing to show anew.
    void leavingASelectorPicksNothing_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QString>("leaveBy");
        QTest::addColumn<Field>("focusAfter");
        QTest::newRow("hours, Tab") << Field::HoursPerDay << "Tab" << Field::DaysPerWeek;
        QTest::newRow("days per week, Shift+Tab") << Field::DaysPerWeek << "Shift+Tab" << Field::HoursPerDay;
        QTest::newRow("weeks per year, Tab") << Field::WeeksPerYear << "Tab" << Field::DaysPerYear;
        QTest::newRow("hours, click into the price") << Field::HoursPerDay << "click appliancePriceEdit" << Field::AppliancePrice;
        QTest::newRow("weeks per year, click into the price") << Field::WeeksPerYear << "click appliancePriceEdit" << Field::AppliancePrice;
        QTest::newRow("days per week, the meter page") << Field::DaysPerWeek << "page 1" << Field::OldReading;
        QTest::newRow("hours, its own list opened and closed") << Field::HoursPerDay << "list" << Field::HoursPerDay;
        // clang-format on
    }
    void leavingASelectorPicksNothing()
    {
        QFETCH(Field, selector);
        QFETCH(QString, leaveBy);
        QFETCH(Field, focusAfter);
        Window& w = *m_window;
        w.showResults();
        w.edit(Field::Power)->setText(QStringLiteral("100"));
        w.clickInto(selector);
        if (leaveBy == QLatin1String("Tab"))
            w.key(Qt::Key_Tab);
        else if (leaveBy == QLatin1String("Shift+Tab"))
            w.key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (leaveBy == QLatin1String("click appliancePriceEdit"))
            w.clickInto(Field::AppliancePrice);
        else if (leaveBy == QLatin1String("page 1"))
            w.showPage(1);
        else {
            w.key(Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(w.combo(selector)->view()->isVisible());
            QTest::keyClick(w.combo(selector)->view(), Qt::Key_Escape);
            QTRY_VERIFY(!w.combo(selector)->view()->isVisible());
        }
        QCOMPARE(w.focus(), w.get(focusAfter));
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
        QCOMPARE(w.text(Field::Power), QStringLiteral("100"));
        QCOMPARE(w.combo(selector)->currentIndex(), -1); // the list position is left alone too
    }

    // Steps: Up, Down, PageUp, PageDown, "type <text>", "paste <text>",
    // "select all", Backspace, Löschen (then back into the selector).
    void arrowKeysMoveOnFromTheEntryShown_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("period at start, Down") << Field::Period << QStringList{"Down"} << "im Monat" << 1;
        QTest::newRow("period at start, Up: the first entry") << Field::Period << QStringList{"Up"} << "im Jahr" << -1;
        QTest::newRow("period after a pick and Löschen")
            << Field::Period << QStringList{"Down", "Down", "Löschen", "Down"} << "im Monat" << 1;
        QTest::newRow("period pasted in capitals")
            << Field::Period << QStringList{"select all", "paste AM TAG", "Up"} << "im Monat" << 1;
        QTest::newRow("hours 24, Down: the last entry") << Field::HoursPerDay << QStringList{"Down"} << "24" << -1;
        QTest::newRow("hours 24, Up") << Field::HoursPerDay << QStringList{"Up"} << "23,5" << 46;
        QTest::newRow("hours 24, Up twice") << Field::HoursPerDay << QStringList{"Up", "Up"} << "23" << 45;
        QTest::newRow("hours matching no entry, from the list position")
            << Field::HoursPerDay << QStringList{"select all", "type 75", "Down"} << "7,5" << 14;
        QTest::newRow("hours emptied, Down: the first entry")
            << Field::HoursPerDay << QStringList{"select all", "Backspace", "Down"} << "0,5" << 0;
        QTest::newRow("hours emptied, Up: nothing")
            << Field::HoursPerDay << QStringList{"select all", "Backspace", "Up"} << "" << -1;
        QTest::newRow("days per week 7, Down: the last entry") << Field::DaysPerWeek << QStringList{"Down"} << "7" << -1;
        QTest::newRow("days per week 7, Up") << Field::DaysPerWeek << QStringList{"Up"} << "6" << 5;
        QTest::newRow("weeks per year 52, PageUp") << Field::WeeksPerYear << QStringList{"PageUp"} << "51" << 50;
        QTest::newRow("weeks per year 52, PageDown: the last entry")
            << Field::WeeksPerYear << QStringList{"PageDown"} << "52" << -1;
        QTest::newRow("weeks per year, down from the first entry")
            << Field::WeeksPerYear << QStringList{"select all", "paste 1", "PageDown"} << "2" << 1;
        // clang-format on
    }
    void arrowKeysMoveOnFromTheEntryShown()
    {
        QFETCH(Field, selector);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(int, index);
        Window& w = *m_window;
        w.clickInto(selector);
        takeSteps(selector, steps);
        QCOMPARE(w.text(selector), text);
        QCOMPARE(w.combo(selector)->currentIndex(), index);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // An opened list highlights the entry the selector shows, whatever list
    // position earlier picks have left; Enter takes it, Escape changes nothing.
    // Steps as above, plus "results" (60 W, 25 ct, Enter), "days <text>" typed
    // into the days per year, and "pick <text>" typed into the selector.
    void openedListStartsOnTheEntryShown_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("openBy");
        QTest::addColumn<int>("highlighted");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("consumption");
        const QStringList dayPickedThenCleared{"results", "Down", "Down", "Löschen", "results"};
        QTest::newRow("period at start") << Field::Period << QStringList{} << "Alt+Down" << 0 << "Enter" << "im Jahr" << "";
        QTest::newRow("period after a pick and Löschen, Alt+Down")
            << Field::Period << dayPickedThenCleared << "Alt+Down" << 0 << "Enter" << "im Jahr" << "525,6";
        QTest::newRow("period after a pick and Löschen, F4")
            << Field::Period << dayPickedThenCleared << "F4" << 0 << "Enter" << "im Jahr" << "525,6";
        QTest::newRow("period after a pick and Löschen, the arrow clicked")
            << Field::Period << dayPickedThenCleared << "click" << 0 << "Enter" << "im Jahr" << "525,6";
        QTest::newRow("period after a pick and Löschen, Escape")
            << Field::Period << dayPickedThenCleared << "Alt+Down" << 0 << "Escape" << "im Jahr" << "525,6";
        QTest::newRow("period pasted in capitals")
            << Field::Period << QStringList{"select all", "paste AM TAG"} << "Alt+Down" << 2 << "Escape" << "AM TAG" << "";
        QTest::newRow("hours after a pick of 7,5 and Löschen")
            << Field::HoursPerDay << QStringList{"results", "select all", "pick 7,", "Löschen", "results"}
            << "Alt+Down" << 47 << "Enter" << "24" << "525,6";
        QTest::newRow("hours matching no entry: none")
            << Field::HoursPerDay << QStringList{"select all", "pick 75"} << "Alt+Down" << -1 << "Enter" << "75" << "";
        QTest::newRow("days per week after the days per year were emptied")
            << Field::DaysPerWeek << QStringList{"Up", "Up", "Up", "Up", "days 5", "days \b"}
            << "Alt+Down" << 6 << "Enter" << "7" << "";
        // clang-format on
    }
    void openedListStartsOnTheEntryShown()
    {
        QFETCH(Field, selector);
        QFETCH(QStringList, steps);
        QFETCH(QString, openBy);
        QFETCH(int, highlighted);
        QFETCH(QString, closeBy);
        QFETCH(QString, text);
        QFETCH(QString, consumption);
        Window& w = *m_window;
        QComboBox& combo = *w.combo(selector);
        w.clickInto(selector);
        takeSteps(selector, steps);
        const int listPosition = combo.currentIndex();

        if (openBy == QLatin1String("Alt+Down"))
            w.key(Qt::Key_Down, Qt::AltModifier);
        else if (openBy == QLatin1String("F4"))
            w.key(Qt::Key_F4);
        else
            QTest::mouseClick(&combo, Qt::LeftButton, {}, QPoint(combo.width() - 6, combo.height() / 2));
        QTRY_VERIFY(combo.view()->isVisible());
        QCOMPARE(combo.view()->currentIndex().row(), highlighted);
        QCOMPARE(combo.currentIndex(), listPosition); // opening moves no list position

        QTest::keyClick(combo.view(), closeBy == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Escape);
        if (highlighted < 0) { // nothing to pick: the list stays open
            QVERIFY(combo.view()->isVisible());
            QTest::keyClick(combo.view(), Qt::Key_Escape);
        }
        QTRY_VERIFY(!combo.view()->isVisible());
        QCOMPARE(w.text(selector), text);
        QCOMPARE(w.text(Field::ApplianceConsumption), consumption);
        if (closeBy == QLatin1String("Escape"))
            QCOMPARE(combo.currentIndex(), listPosition);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

    // The wheel moves as the arrow keys do.
    void wheelMovesOnFromTheEntryShown_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("text");
        QTest::newRow("period, down") << Field::Period << -120 << "im Monat";
        QTest::newRow("days per week, up") << Field::DaysPerWeek << 120 << "6";
        QTest::newRow("days per week, down past the end") << Field::DaysPerWeek << -120 << "7";
        // clang-format on
    }
    void wheelMovesOnFromTheEntryShown()
    {
        QFETCH(Field, selector);
        QFETCH(int, delta);
        QFETCH(QString, text);
        QComboBox* combo = m_window->combo(selector);
        const QPointF at(combo->width() / 2, combo->height() / 2);
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentText(), text);
    }

    // A move is a list pick: it recalculates, and the focus stays for the next key.
    void arrowKeyRecalculatesAndKeepsTheFocus()
    {
        Window& w = *m_window;
        w.showResults();
        w.clickInto(Field::WeeksPerYear);
        w.key(Qt::Key_Up);
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("51"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("515,49"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("128,87"));
        QCOMPARE(w.focus(), w.get(Field::WeeksPerYear));
        w.key(Qt::Key_Up);
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("50"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("505,38"));
        QCOMPARE(w.focus(), w.get(Field::WeeksPerYear));
    }

    // "1" completes and recalculates; the "2" must still go into the hours.
    void typingIntoTheHoursWithResultsShownStaysThere()
    {
        Window& w = *m_window;
        w.showResults();
        w.retype(Field::HoursPerDay, "12");
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("12"));
        QCOMPARE(w.combo(Field::HoursPerDay)->currentIndex(), 23);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("262,8"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("65,7"));
        QCOMPARE(w.text(Field::Power), QStringLiteral("60"));
        QCOMPARE(w.focus(), w.get(Field::HoursPerDay));
    }

    // A failed check still takes the focus to the field it names.
    void failedRecalculationFromASelectorMovesTheFocus()
    {
        Window& w = *m_window;
        w.showResults();
        // Set from the program, so that the results stay and the pick recalculates.
        w.edit(Field::AppliancePrice)->setText(QString());
        w.retype(Field::HoursPerDay, "8");
        QCOMPARE(
            w.dialogs.shown,
            (std::vector<ShownDialog>{{ShownDialog::Error, QStringLiteral("Der Strompreis wurde nicht eingegeben!")}}));
        QCOMPARE(w.focus(), w.get(Field::AppliancePrice));
        QVERIFY(w.highlighted(Field::AppliancePrice));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
    }

    // No key deletes text in the list-only selectors; the period keeps Delete.
    void deletingKeysInTheSelectors_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("caret"); // -1: the whole text selected
        QTest::addColumn<QString>("text");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("days per week, Delete") << Field::DaysPerWeek << int(Qt::Key_Delete) << 0 << 0 << "7";
        QTest::newRow("days per week, Backspace") << Field::DaysPerWeek << int(Qt::Key_Backspace) << 0 << 1 << "7";
        QTest::newRow("days per week, Ctrl+Backspace")
            << Field::DaysPerWeek << int(Qt::Key_Backspace) << ctrl << 1 << "7";
        QTest::newRow("days per week, Ctrl+X") << Field::DaysPerWeek << int(Qt::Key_X) << ctrl << -1 << "7";
        QTest::newRow("days per week, Shift+Delete")
            << Field::DaysPerWeek << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << -1 << "7";
        QTest::newRow("weeks per year, Delete on a selection")
            << Field::WeeksPerYear << int(Qt::Key_Delete) << 0 << -1 << "52";
        QTest::newRow("weeks per year, Ctrl+Delete") << Field::WeeksPerYear << int(Qt::Key_Delete) << ctrl << 0 << "52";
        QTest::newRow("weeks per year, Ctrl+K") << Field::WeeksPerYear << int(Qt::Key_K) << ctrl << 0 << "52";
        QTest::newRow("weeks per year, Ctrl+U") << Field::WeeksPerYear << int(Qt::Key_U) << ctrl << 2 << "52";
        QTest::newRow("weeks per year, Ctrl+Backspace")
            << Field::WeeksPerYear << int(Qt::Key_Backspace) << ctrl << 2 << "52";
        QTest::newRow("period keeps its Delete key") << Field::Period << int(Qt::Key_Delete) << 0 << 0 << "m Jahr";
        QTest::newRow("hours keep Ctrl+Backspace") << Field::HoursPerDay << int(Qt::Key_Backspace) << ctrl << 2 << "";
        // clang-format on
    }
    void deletingKeysInTheSelectors()
    {
        QFETCH(Field, selector);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, caret);
        QFETCH(QString, text);
        Window& w = *m_window;
        w.clickInto(selector);
        if (caret < 0)
            w.combo(selector)->lineEdit()->selectAll();
        else
            w.combo(selector)->lineEdit()->setCursorPosition(caret);
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.text(selector), text);
    }

    // Composed text (a dead key and a letter) goes through the field's filter.
    void composedTextGoesThroughTheFilter_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("power, 1´e2") << 0 << Field::Power << "1" << "é" << "2" << "12";
        QTest::newRow("power, a point") << 0 << Field::Power << "" << "1.5" << "" << "1,5";
        QTest::newRow("price") << 0 << Field::AppliancePrice << "2" << "ê5" << "" << "25";
        QTest::newRow("days per year take no comma") << 0 << Field::DaysPerYear << "" << "1,5" << "" << "15";
        QTest::newRow("old reading") << 1 << Field::OldReading << "7" << "à" << "" << "7";
        QTest::newRow("new reading") << 1 << Field::NewReading << "" << "-8" << "" << "8";
        QTest::newRow("meter price") << 1 << Field::MeterPrice << "" << "ñ" << "3" << "3";
        QTest::newRow("hours complete") << 0 << Field::HoursPerDay << "\b\b" << "8" << "" << "8";
        QTest::newRow("hours take no letter") << 0 << Field::HoursPerDay << "\b" << "é" << "" << "2";
        QTest::newRow("days per week") << 0 << Field::DaysPerWeek << "" << "3" << "" << "7";
        QTest::newRow("weeks per year") << 0 << Field::WeeksPerYear << "" << "1é" << "" << "52";
        QTest::newRow("period") << 0 << Field::Period << "" << "am" << "" << "im Jahr";
        // clang-format on
    }
    void composedTextGoesThroughTheFilter()
    {
        QFETCH(int, page);
        QFETCH(Field, field);
        QFETCH(QString, before);
        QFETCH(QString, composed);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        Window& w = *m_window;
        w.showPage(page);
        w.clickInto(field);
        if (auto* combo = qobject_cast<QComboBox*>(w.get(field)))
            combo->lineEdit()->end(false);
        w.type(before);
        w.commit(composed);
        w.type(after);
        QCOMPARE(w.text(field), shown);
        QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
    }

private:
    // Keys and clicks in the selector with the focus: Up, Down, PageUp,
    // PageDown, Backspace, "select all", "type <text>", "paste <text>",
    // "pick <text>" (typed as a user types over the selector's text),
    // "results", "days <text>" and Löschen, each of the last three followed by
    // a click back into the selector.
    void takeSteps(Field selector, const QStringList& steps)
    {
        Window& w = *m_window;
        for (const QString& step : steps) {
            if (step == QLatin1String("Down"))
                w.key(Qt::Key_Down);
            else if (step == QLatin1String("Up"))
                w.key(Qt::Key_Up);
            else if (step == QLatin1String("PageDown"))
                w.key(Qt::Key_PageDown);
            else if (step == QLatin1String("PageUp"))
                w.key(Qt::Key_PageUp);
            else if (step == QLatin1String("Backspace"))
                w.key(Qt::Key_Backspace);
            else if (step == QLatin1String("select all"))
                w.key(Qt::Key_A, Qt::ControlModifier);
            else if (step.startsWith(QLatin1String("type ")) || step.startsWith(QLatin1String("pick ")))
                w.type(step.mid(5));
            else if (step.startsWith(QLatin1String("paste "))) {
                QApplication::clipboard()->setText(step.mid(6));
                w.key(Qt::Key_V, Qt::ControlModifier);
            } else if (step == QLatin1String("results")) {
                w.retype(Field::Power, "60");
                w.retype(Field::AppliancePrice, "25");
                w.key(Qt::Key_Return);
                w.clickInto(selector);
            } else if (step.startsWith(QLatin1String("days "))) {
                w.typeInto(Field::DaysPerYear, step.mid(5));
                w.clickInto(selector);
            } else if (step == QStringLiteral("Löschen")) {
                w.click("clearButton");
                w.clickInto(selector);
            } else
                QFAIL(qPrintable(step));
        }
    }
};

QTEST_MAIN(SelectorsTest)
#include "tst_selectors.moc"
