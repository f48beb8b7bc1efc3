// The main window as it starts, its layout, and the calculate command on both
// pages through real clicks.

#include "ModalDialog.h"
#include "WindowTest.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <clocale>

using namespace voltaro;
using namespace voltaro::test;

// Notes, in order, the focus arriving at a field and its colours changing.
class StepLog : public QObject {
public:
    explicit StepLog(QWidget& field) : m_field(field) { field.installEventFilter(this); }
    ~StepLog() override { m_field.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            steps << QStringLiteral("focus");
        else if (event->type() == QEvent::PaletteChange)
            steps << QStringLiteral("highlight");
        return false;
    }

    QStringList steps;

private:
    QWidget& m_field;
};

class MainWindowTest : public WindowTestCase {
    Q_OBJECT

    // Replaces a field's whole text with a paste, as a user with Ctrl+A, Ctrl+V.
    static void pasteInto(Window& w, Field field, const QString& text)
    {
        w.clickInto(field);
        auto* combo = qobject_cast<QComboBox*>(w.get(field));
        (combo ? combo->lineEdit() : w.edit(field))->selectAll();
        QApplication::clipboard()->setText(text);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(field), text);
    }

private slots:
    // A run started under a named locale must really have it: one that is not
    // installed would leave the C library in "C" and let every test pass unseen.
    void initTestCase()
    {
        const QByteArray numeric = qgetenv("VOLTARO_EXPECT_LC_NUMERIC");
        if (numeric.isEmpty())
            return;
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), numeric);
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), qgetenv("VOLTARO_EXPECT_DECIMAL_POINT"));
        QCOMPARE(QLocale::system().decimalPoint(), QString::fromLatin1(qgetenv("VOLTARO_EXPECT_DECIMAL_POINT")));
    }

    void startsOnFirstPageWithFocusOnPower()
    {
        Window& w = *m_window;
        QCOMPARE(w.page(), 0);
        QCOMPARE(w.focus(), w.get(Field::Power));
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Voltaro"));
        for (const Field edit :
             {Field::Power, Field::AppliancePrice, Field::ApplianceCost, Field::ApplianceConsumption, Field::OldReading,
              Field::NewReading, Field::MeterPrice, Field::MeterCost, Field::MeterConsumption, Field::DaysPerYear})
            QVERIFY2(w.text(edit).isEmpty(), FactsOf(edit).objectName);
        const std::pair<Field, const char*> selectors[] = {{Field::HoursPerDay, "24"},
                                                           {Field::DaysPerWeek, "7"},
                                                           {Field::WeeksPerYear, "52"},
                                                           {Field::Period, "im Jahr"}};
        for (const auto& [selector, text] : selectors) {
            QCOMPARE(w.text(selector), QString::fromUtf8(text));
            QCOMPARE(w.combo(selector)->currentIndex(), -1); // no list entry chosen yet
        }
        QVERIFY(w.get("calculateButton")->isVisible());
        QVERIFY(w.get("clearButton")->isVisible());
    }

    void windowHasAFixedSize()
    {
        Window& w = *m_window;
        QCOMPARE(w.form->centralWidget()->size(), QSize(320, 465));
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
        QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void selectorsHoldTheirFixedLists_data()
    {
        // clang-format off
        QTest::addColumn<Field>("selector");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("hours") << Field::HoursPerDay << 48 << "0,5" << "1" << "24" << 5;
        QTest::newRow("days per week") << Field::DaysPerWeek << 7 << "1" << "2" << "7" << 10;
        QTest::newRow("weeks per year") << Field::WeeksPerYear << 52 << "1" << "2" << "52" << 10;
        QTest::newRow("period") << Field::Period << 3 << "im Jahr" << "im Monat" << "am Tag" << 32767;
        // clang-format on
    }
    void selectorsHoldTheirFixedLists()
    {
        QFETCH(Field, selector);
        QComboBox* combo = m_window->combo(selector);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, last);
        QFETCH(int, maxLength);
        QCOMPARE(combo->count(), count);
        QCOMPARE(combo->itemText(0), first);
        QCOMPARE(combo->itemText(1), second);
        QCOMPARE(combo->itemText(combo->count() - 1), last);
        QCOMPARE(combo->lineEdit()->maxLength(), maxLength);
        QVERIFY(combo->isEditable());
    }

    void fieldsLimitTheirLength_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("power") << Field::Power << 7 << false;
        QTest::newRow("price") << Field::AppliancePrice << 5 << false;
        QTest::newRow("days per year") << Field::DaysPerYear << 3 << false;
        QTest::newRow("old reading") << Field::OldReading << 8 << false;
        QTest::newRow("new reading") << Field::NewReading << 8 << false;
        QTest::newRow("meter price") << Field::MeterPrice << 5 << false;
        QTest::newRow("consumption") << Field::ApplianceConsumption << 32767 << true;
        QTest::newRow("cost") << Field::ApplianceCost << 32767 << true;
        QTest::newRow("meter consumption") << Field::MeterConsumption << 32767 << true;
        QTest::newRow("total cost") << Field::MeterCost << 32767 << true;
        // clang-format on
    }
    void fieldsLimitTheirLength()
    {
        QFETCH(Field, field);
        QFETCH(int, maxLength);
        QFETCH(bool, readOnly);
        QLineEdit* edit = m_window->edit(field);
        QCOMPARE(edit->maxLength(), maxLength);
        QCOMPARE(edit->isReadOnly(), readOnly);
        // To assistive technology too: a screen reader says of a result that
        // it is read-only, and a dictated text goes into an input only up to
        // its limit.
        const QAccessible::State state = QAccessible::queryAccessibleInterface(edit)->state();
        QCOMPARE(bool(state.readOnly), readOnly);
        QCOMPARE(bool(state.editable), !readOnly);
        m_window->setAccessibly(field, QString(maxLength + 1, QLatin1Char('1')));
        QCOMPARE(edit->text(), readOnly ? QString() : QString(maxLength, QLatin1Char('1')));
        if (readOnly) {
            QVERIFY(edit->font().bold());
            // Red, in the shade that reads on the palette's base (tst_desktop).
            QCOMPARE(edit->palette().color(QPalette::Text).hue(), 0);
            QCOMPARE(edit->palette().color(QPalette::Text).saturation(), 255);
        }
    }

    void controlsSitWhereTheLayoutPutsThem_data()
    {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("page control") << "pages" << QRect(8, 40, 305, 385);
        QTest::newRow("quit") << "quitButton" << QRect(232, 433, 81, 25);
        QTest::newRow("calculate") << "calculateButton" << QRect(136, 433, 89, 25);
        QTest::newRow("clear") << "clearButton" << QRect(48, 433, 81, 25);
        QTest::newRow("logo") << "logo" << QRect(256, 2, 48, 48);
        QTest::newRow("power") << "powerEdit" << QRect(120, 16, 49, 19);
        QTest::newRow("hours") << "hoursPerDayBox" << QRect(120, 16, 51, 21);
        QTest::newRow("days per year") << "daysPerYearEdit" << QRect(110, 15, 51, 19);
        QTest::newRow("period") << "periodBox" << QRect(192, 36, 78, 21);
        QTest::newRow("old reading") << "oldReadingEdit" << QRect(120, 24, 65, 19);
        QTest::newRow("hint box") << "noteGroup" << QRect(8, 269, 281, 81);
        QTest::newRow("banner") << "stationBanner" << QRect(21, 32, 249, 129);
        // clang-format on
    }
    void controlsSitWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(m_window->get(name.toLatin1())->geometry(), geometry);
    }

    // Every label keeps its whole text inside its box and the box inside its
    // parent, as its page shows it.
    void noLabelIsClipped()
    {
        if (qEnvironmentVariableIsSet("VOLTARO_UNDER_WINE"))
            QSKIP("Wine's fonts are not Windows': a text may come out a pixel wider than there");
        for (int page = 2; page >= 0; --page)
            m_window->showPage(page);
        for (QLabel* label : m_window->form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const int advance = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(advance <= label->width(),
                     qPrintable(QStringLiteral("%1: %2 px of text in %3 px, %4")
                                    .arg(label->objectName())
                                    .arg(advance)
                                    .arg(label->width())
                                    .arg(label->font().family())));
            QVERIFY2(label->geometry().right() < label->parentWidget()->width(), qPrintable(label->objectName()));
        }
    }

    // With results shown and a new power typed but not calculated: the typing
    // took the results away, and a Tab walk through the window recalculates
    // nothing, shows nothing, resets no selector and never jumps.
    void tabMovesThroughTheFieldsInOrder()
    {
        Window& w = *m_window;
        w.showResults();
        w.type("100");
        QTabBar* tabs = w.get<QTabWidget>("pages")->tabBar();
        const std::vector<QWidget*> order{
            w.get(Field::HoursPerDay),   w.get(Field::DaysPerWeek),    w.get(Field::WeeksPerYear),
            w.get(Field::DaysPerYear),   w.get(Field::AppliancePrice), w.get(Field::ApplianceConsumption),
            w.get(Field::ApplianceCost), w.get(Field::Period),         w.get("quitButton"),
            w.get("calculateButton"),    w.get("clearButton"),         tabs};
        for (QWidget* next : order) {
            w.key(Qt::Key_Tab);
            QCOMPARE(w.focus(), next);
            QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
            QCOMPARE(w.text(Field::ApplianceConsumption), QString());
            QCOMPARE(w.text(Field::ApplianceCost), QString());
        }
        QCOMPARE(w.text(Field::Power), QStringLiteral("100"));
        QCOMPARE(w.text(Field::HoursPerDay), QStringLiteral("24"));
        QCOMPARE(w.text(Field::DaysPerWeek), QStringLiteral("7"));
        QCOMPARE(w.text(Field::WeeksPerYear), QStringLiteral("52"));
    }

    void fieldsAreNamedForScreenReaders_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("power") << Field::Power << "powerLabel" << "Leistung" << "Watt";
        QTest::newRow("hours") << Field::HoursPerDay << "hoursPerDayLabel" << "Stunden am Tag" << "Stunden";
        QTest::newRow("price") << Field::AppliancePrice << "appliancePriceLabel" << "Strompreis" << "Cent pro Kilowattstunde";
        QTest::newRow("consumption") << Field::ApplianceConsumption << "applianceConsumptionLabel" << "Verbrauch" << "Kilowattstunden";
        QTest::newRow("cost") << Field::ApplianceCost << "applianceCostLabel" << "Kosten" << "Euro";
        QTest::newRow("new reading") << Field::NewReading << "newReadingLabel" << "Zählerstand neu" << "Kilowattstunden";
        QTest::newRow("total cost") << Field::MeterCost << "meterCostLabel" << "Gesamtkosten" << "Euro";
        // clang-format on
    }
    void fieldsAreNamedForScreenReaders()
    {
        QFETCH(Field, field);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QWidget* widget = m_window->get(field);
        QCOMPARE(m_window->get<QLabel>(label.toLatin1())->buddy(), widget);
        QCOMPARE(widget->accessibleName(), name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        // Screen readers find the label through the relation.
        bool labelled = false;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
            labelled |= other->object() == m_window->get(label.toLatin1());
        QVERIFY(labelled);
    }

    void calculatesTheApplianceByClick()
    {
        Window& w = *m_window;
        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "25");
        w.click("calculateButton");
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("131,4"));
        QCOMPARE(w.focus(), w.get(Field::Power));
        QVERIFY(w.dialogs.shown.empty());
    }

    void calculatesTheMeterByClick()
    {
        Window& w = *m_window;
        w.showPage(1);
        w.typeInto(Field::OldReading, "12345");
        w.typeInto(Field::NewReading, "15678,5");
        w.typeInto(Field::MeterPrice, "28,5");
        w.click("calculateButton");
        QCOMPARE(w.text(Field::MeterConsumption), QStringLiteral("3333,5"));
        QCOMPARE(w.text(Field::MeterCost), QStringLiteral("950,05"));
        QCOMPARE(w.focus(), w.get(Field::OldReading));
        QVERIFY(w.text(Field::ApplianceConsumption).isEmpty()); // the other page is untouched
    }

    void failedCheckShowsDialogMovesFocusAndHighlights_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Typing>("typing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<Field>("field");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("power missing") << 0 << Typing{} << "Die Leistung wurde nicht eingegeben!" << Field::Power
                                       << true;
        QTest::newRow("hours out of range")
            << 0 << Typing{{Field::Power, "60"}, {Field::HoursPerDay, "25"}}
            << "Die <Stunden am Tag> wurden falsch eingegeben!\r\rEs gelten nur Werte zwischen größer 0 und max. 24."
            << Field::HoursPerDay << false;
        QTest::newRow("days out of range")
            << 0 << Typing{{Field::Power, "60"}, {Field::DaysPerYear, "400"}, {Field::AppliancePrice, "25"}}
            << "Die eingegebene <Tage im Jahr> gelten nicht!\r\rEs gelten nur Werte zwischwen 1 und max. 365."
            << Field::DaysPerYear << true;
        QTest::newRow("old reading missing")
            << 1 << Typing{} << "<Zählerstand alt> wurde nicht eingegeben!" << Field::OldReading << true;
        QTest::newRow("new reading not greater")
            << 1 << Typing{{Field::OldReading, "100"}, {Field::NewReading, "100"}}
            << "<Zählerstand neu> muss größer als <Zählerstand alt> sein!" << Field::NewReading << true;
        // clang-format on
    }
    void failedCheckShowsDialogMovesFocusAndHighlights()
    {
        QFETCH(int, page);
        QFETCH(Typing, typing);
        QFETCH(QString, message);
        QFETCH(Field, field);
        QFETCH(bool, highlighted);
        Window& w = *m_window;
        w.showPage(page);
        for (const auto& [typedInto, text] : typing)
            w.retype(typedInto, text);
        StepLog steps(*w.get(field));
        w.dialogs.whenShown = [&] { steps.steps << QStringLiteral("dialog"); };
        w.click("calculateButton");
        QCOMPARE(w.dialogs.shown, (std::vector<ShownDialog>{{ShownDialog::Error, message}}));
        QCOMPARE(w.focus(), w.get(field));
        // The field named, if the check asks for it, and no other.
        QCOMPARE(w.highlightedFields(), highlighted ? QStringList{FactsOf(field).objectName} : QStringList{});
        // The dialog first, then the focus, then the highlight.
        QStringList expectedSteps{"dialog", "focus"};
        if (highlighted)
            expectedSteps << "highlight";
        QCOMPARE(steps.steps, expectedSteps);
        if (highlighted)
            QCOMPARE(w.drawnBackground(field), HighlightYellow);
    }

    void unconvertibleTextEndsInTheApplicationErrorBox()
    {
        Window& w = *m_window;
        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "25");
        w.click("calculateButton");
        w.typeInto(Field::Power, ",2,3"); // "60,2,3": the key filter lets a second comma through
        w.click("calculateButton");
        QCOMPARE(w.dialogs.shown,
                 (std::vector<ShownDialog>{{ShownDialog::ApplicationError,
                                            QStringLiteral(u"'\u2068"
                                                           "60,2,3\u2069' ist kein gültiger Gleitkommawert.")}}));
        // The typing took the 60 W results away; none came back.
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        QCOMPARE(w.text(Field::ApplianceCost), QString());
        QVERIFY(!w.highlighted(Field::Power));
        QCOMPARE(w.focus(), w.get("calculateButton")); // the click's focus, not moved
        // The program goes on: the next calculation works.
        w.typeInto(Field::Power, "\b\b\b\b");
        w.click("calculateButton");
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
    }

    // The period selector's text edited into no name (Home, Delete): the next
    // calculation shows nothing rather than the figures of the power before.
    void unmatchedPeriodEmptiesBothResults()
    {
        Window& w = *m_window;
        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "25");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("525,6"));
        w.clickInto(Field::Period);
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Delete);
        QCOMPARE(w.text(Field::Period), QStringLiteral("m Jahr"));
        w.typeInto(Field::Power, "\b\b100");
        w.click("calculateButton");
        QCOMPARE(w.text(Field::ApplianceConsumption), QString());
        QCOMPARE(w.text(Field::ApplianceCost), QString());
        QVERIFY(w.dialogs.shown.empty());
        QCOMPARE(w.focus(), w.get("calculateButton")); // the click's focus, not moved
    }

    // Pasted values whose cost cannot be rounded: the application error box,
    // and neither result is written. (The pastes took away the results shown
    // before.)
    void resultPairIsWrittenWholeOrNotAtAll_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Typing>("first"); // pasted, then calculated: figures that round
        QTest::addColumn<Typing>("then");  // pasted: figures too large to round
        QTest::addColumn<Field>("consumption");
        QTest::addColumn<Field>("cost");
        // Leaving an edited selector may recalculate, so the selectors come
        // first, while the power and price still give figures that round.
        QTest::newRow("appliance") << 0
                                   << Typing{{Field::Power, "60"}, {Field::AppliancePrice, "25"}}
                                   << Typing{{Field::DaysPerWeek, "1e14"}, {Field::WeeksPerYear, "4"},
                                             {Field::Power, "1000"}, {Field::AppliancePrice, "1000"}}
                                   << Field::ApplianceConsumption << Field::ApplianceCost;
        QTest::newRow("meter") << 1
                               << Typing{{Field::OldReading, "12345"}, {Field::NewReading, "15678,5"}, {Field::MeterPrice, "28,5"}}
                               << Typing{{Field::OldReading, "0"}, {Field::NewReading, "1E16"}, {Field::MeterPrice, "1000"}}
                               << Field::MeterConsumption << Field::MeterCost;
        // clang-format on
    }
    void resultPairIsWrittenWholeOrNotAtAll()
    {
        QFETCH(int, page);
        QFETCH(Typing, first);
        QFETCH(Typing, then);
        QFETCH(Field, consumption);
        QFETCH(Field, cost);
        Window& w = *m_window;
        w.showPage(page);
        for (const auto& [field, text] : first)
            pasteInto(w, field, text);
        w.click("calculateButton");
        for (const auto& [field, text] : then)
            pasteInto(w, field, text);
        const QString shownConsumption = w.text(consumption);
        const QString shownCost = w.text(cost);
        QCOMPARE(shownConsumption, QString());
        QCOMPARE(shownCost, QString());
        w.dialogs.shown.clear();

        w.click("calculateButton");
        QCOMPARE(w.dialogs.shown,
                 (std::vector<ShownDialog>{
                     {ShownDialog::ApplicationError, QStringLiteral("Ungültige Gleitkommaoperation.")}}));
        QCOMPARE(w.text(consumption), shownConsumption);
        QCOMPARE(w.text(cost), shownCost);
    }

    // A pasted text is quoted whole in the application error box, and what it
    // holds of other writing directions stays inside the quotes.
    void pastedTextIsQuotedWholeAndIsolated_data()
    {
        // clang-format off
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("message");
        QTest::newRow("NUL inside")
            << QStringLiteral(u"1\u0000" "2")
            << QStringLiteral(u"'\u2068" "1\u0000" "2\u2069' ist kein gültiger Gleitkommawert.");
        QTest::newRow("right-to-left override")
            << QStringLiteral(u"1\u202e" "2")
            << QStringLiteral(u"'\u2068" "1\u202e" "2\u2069' ist kein gültiger Gleitkommawert.");
        QTest::newRow("right-to-left embedding")
            << QStringLiteral(u"\u202b" "34")
            << QStringLiteral(u"'\u2068\u202b" "34\u2069' ist kein gültiger Gleitkommawert.");
        QTest::newRow("Hebrew letters")
            << QStringLiteral(u"\u05d0\u05d1")
            << QStringLiteral(u"'\u2068\u05d0\u05d1\u2069' ist kein gültiger Gleitkommawert.");
        // clang-format on
    }
    void pastedTextIsQuotedWholeAndIsolated()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, message);
        Window& w = *m_window;
        w.typeInto(Field::AppliancePrice, "25");
        w.clickInto(Field::Power);
        QApplication::clipboard()->setText(pasted);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(Field::Power), pasted);
        w.click("calculateButton");
        QCOMPARE(w.dialogs.shown, (std::vector<ShownDialog>{{ShownDialog::ApplicationError, message}}));

        // Laid out on one line as a label lays out plain text, its direction
        // taken from the text: the opening apostrophe stays at the left, and
        // from the closing apostrophe on every character follows the one before.
        QTextLayout layout(message, w.form->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(100000);
        layout.endLayout();
        QCOMPARE(line.textLength(), message.size());
        const auto x = [&line](qsizetype index) { return line.cursorToX(static_cast<int>(index)); };
        for (qsizetype i = 1; i < message.size(); ++i)
            QVERIFY2(x(0) < x(i), qPrintable(QStringLiteral("character %1 left of the opening apostrophe").arg(i)));
        for (qsizetype i = message.lastIndexOf(QLatin1Char('\'')); i + 1 < message.size(); ++i)
            QVERIFY2(x(i) < x(i + 1),
                     qPrintable(QStringLiteral("%1 not right of %2").arg(message[i + 1]).arg(message[i])));
    }

    // Regional settings change nothing: the process locale the run was started
    // under (see initTestCase), and Qt's default locale set to one with a
    // decimal point, which the window must leave as it is.
    void readsAndWritesWithACommaWhateverTheLocale_data()
    {
        // clang-format off
        QTest::addColumn<bool>("englishDefault");
        QTest::newRow("process locale") << false;
        QTest::newRow("English default locale") << true;
        // clang-format on
    }
    void readsAndWritesWithACommaWhateverTheLocale()
    {
        QFETCH(bool, englishDefault);
        const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        if (englishDefault)
            QLocale::setDefault(english);
        const QLocale before;
        Window w;
        QVERIFY(w.active);
        QCOMPARE(QLocale(), before);
        if (englishDefault)
            QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        w.typeInto(Field::Power, "60.5");
        w.typeInto(Field::AppliancePrice, "25");
        w.click("calculateButton");
        QCOMPARE(w.text(Field::Power), QStringLiteral("60,5"));
        QCOMPARE(w.text(Field::ApplianceConsumption), QStringLiteral("529,98"));
        QCOMPARE(w.text(Field::ApplianceCost), QStringLiteral("132,49"));
    }

    // A Hebrew text quoted in the message turns only itself around: each line
    // of the box runs left to right, as the German sentence does.
    void messageRunsLeftToRightWhateverItQuotes()
    {
        const QString message
            = QStringLiteral(u"'\u2068\u05e9\u05dc\u05d5\u05dd 12\u2069' ist kein gültiger Gleitkommawert.");
        std::vector<Qt::LayoutDirection> directions;
        const int shown = InspectModalDialog(
            [&] { MessageBoxDialogs().showApplicationError(message); },
            [&](QWidget& box) {
                auto* label = box.findChild<QLabel*>("qt_msgbox_label");
                const auto* document = label->findChild<QTextDocument*>();
                if (!document) {
                    directions.push_back(label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
                    return;
                }
                for (QTextBlock line = document->begin(); line.isValid(); line = line.next())
                    directions.push_back(line.textDirection());
                QTest::keyClick(&box, Qt::Key_Return);
            });
        QCOMPARE(shown, 1);
        QCOMPARE(directions, std::vector<Qt::LayoutDirection>{Qt::LeftToRight});
    }

    // The real message box: caption, icon, lines, and OK by Enter or Esc.
    void messageBoxClosesWithEnterAndEscape_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("escape") << int(Qt::Key_Escape);
        // clang-format on
    }
    void messageBoxClosesWithEnterAndEscape()
    {
        QFETCH(int, key);
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        bool closedByKey = false;
        const int shown
            = InspectModalDialog([] { MessageBoxDialogs().showError(QStringLiteral("Erste Zeile\r\rZweite <Zeile>")); },
                                 [&](QWidget& modal) {
                                     auto* box = qobject_cast<QMessageBox*>(&modal);
                                     if (!box)
                                         return;
                                     caption = box->windowTitle();
                                     text = box->text();
                                     icon = box->icon();
                                     buttons = static_cast<int>(box->buttons().size());
                                     QTest::keyClick(box, Qt::Key(key));
                                     closedByKey = !box->isVisible();
                                 });
        QCOMPARE(shown, 1);
        QVERIFY(closedByKey);
        QCOMPARE(caption, QStringLiteral("Fehler"));
        QCOMPARE(text, QStringLiteral("Erste Zeile\n\nZweite <Zeile>"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
    }

    // Every box keeps the size it opens with, as the main window does: no
    // maximise button and, on Windows, a frame without sizing borders; and it
    // stays modal to the whole program.
    void messageBoxesKeepTheirSize_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::newRow("error") << int(ShownDialog::Error);
        QTest::newRow("information") << int(ShownDialog::Information);
        QTest::newRow("application error") << int(ShownDialog::ApplicationError);
        // clang-format on
    }
    void messageBoxesKeepTheirSize()
    {
        QFETCH(int, kind);
        MessageBoxDialogs dialogs;
        dialogs.setWindow(m_window->form.get());
        Qt::WindowFlags flags;
        Qt::WindowModality modality = Qt::NonModal;
        QSize minimum;
        QSize maximum;
        const int shown
            = InspectModalDialog([&] { ShowDialog(dialogs, ShownDialog::Kind(kind), QStringLiteral("Eine Zeile")); },
                                 [&](QWidget& box) {
                                     flags = box.windowFlags();
                                     modality = box.windowModality();
                                     minimum = box.minimumSize();
                                     maximum = box.maximumSize();
                                 });
        QCOMPARE(shown, 1);
        QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(minimum, maximum);
    }
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
