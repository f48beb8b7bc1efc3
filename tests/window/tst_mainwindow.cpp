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
    static void pasteInto(Window& w, const QString& field, const QString& text)
    {
        w.clickInto(field.toLatin1());
        QComboBox* combo = w.form->findChild<QComboBox*>(field);
        (combo ? combo->lineEdit() : w.edit(field.toLatin1()))->selectAll();
        QApplication::clipboard()->setText(text);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text(field.toLatin1()), text);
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
        QCOMPARE(w.focus(), w.get("Edit1"));
        QCOMPARE(w.form->windowTitle(), QStringLiteral("Voltaro"));
        for (const char* edit :
             {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit11"})
            QVERIFY2(w.text(edit).isEmpty(), edit);
        const std::pair<const char*, const char*> selectors[]
            = {{"ComboBox4", "24"}, {"ComboBox5", "7"}, {"ComboBox6", "52"}, {"ComboBox1", "im Jahr"}};
        for (const auto& [name, text] : selectors) {
            QCOMPARE(w.text(name), QString::fromUtf8(text));
            QCOMPARE(w.combo(name)->currentIndex(), -1); // no list entry chosen yet
        }
        QVERIFY(w.get("BitBtn2")->isVisible());
        QVERIFY(w.get("BitBtn3")->isVisible());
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("hours") << "ComboBox4" << 48 << "0,5" << "1" << "24" << 5;
        QTest::newRow("days per week") << "ComboBox5" << 7 << "1" << "2" << "7" << 10;
        QTest::newRow("weeks per year") << "ComboBox6" << 52 << "1" << "2" << "52" << 10;
        QTest::newRow("period") << "ComboBox1" << 3 << "im Jahr" << "im Monat" << "am Tag" << 32767;
        // clang-format on
    }
    void selectorsHoldTheirFixedLists()
    {
        QFETCH(QString, name);
        QComboBox* combo = m_window->combo(name.toLatin1());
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
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("power") << "Edit1" << 7 << false;
        QTest::newRow("price") << "Edit2" << 5 << false;
        QTest::newRow("days per year") << "Edit11" << 3 << false;
        QTest::newRow("old reading") << "Edit5" << 8 << false;
        QTest::newRow("new reading") << "Edit6" << 8 << false;
        QTest::newRow("meter price") << "Edit7" << 5 << false;
        QTest::newRow("consumption") << "Edit4" << 32767 << true;
        QTest::newRow("cost") << "Edit3" << 32767 << true;
        QTest::newRow("meter consumption") << "Edit9" << 32767 << true;
        QTest::newRow("total cost") << "Edit8" << 32767 << true;
        // clang-format on
    }
    void fieldsLimitTheirLength()
    {
        QFETCH(QString, name);
        QFETCH(int, maxLength);
        QFETCH(bool, readOnly);
        QLineEdit* edit = m_window->edit(name.toLatin1());
        QCOMPARE(edit->maxLength(), maxLength);
        QCOMPARE(edit->isReadOnly(), readOnly);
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
        QTest::newRow("page control") << "PageControl1" << QRect(8, 40, 305, 385);
        QTest::newRow("quit") << "BitBtn1" << QRect(232, 433, 81, 25);
        QTest::newRow("calculate") << "BitBtn2" << QRect(136, 433, 89, 25);
        QTest::newRow("clear") << "BitBtn3" << QRect(48, 433, 81, 25);
        QTest::newRow("logo") << "Image1" << QRect(256, 2, 48, 48);
        QTest::newRow("power") << "Edit1" << QRect(120, 16, 49, 19);
        QTest::newRow("hours") << "ComboBox4" << QRect(120, 16, 51, 21);
        QTest::newRow("days per year") << "Edit11" << QRect(110, 15, 51, 19);
        QTest::newRow("period") << "ComboBox1" << QRect(192, 36, 78, 21);
        QTest::newRow("old reading") << "Edit5" << QRect(120, 24, 65, 19);
        QTest::newRow("hint box") << "GroupBox10" << QRect(8, 269, 281, 81);
        QTest::newRow("banner") << "Image3" << QRect(21, 32, 249, 129);
        // clang-format on
    }
    void controlsSitWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QCOMPARE(m_window->get(name.toLatin1())->geometry(), geometry);
    }

    // Every label keeps its whole text inside its box and the box inside its parent.
    void noLabelIsClipped()
    {
        for (QLabel* label : m_window->form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
            QVERIFY2(label->geometry().right() < label->parentWidget()->width(), qPrintable(label->objectName()));
        }
    }

    // With results shown and a new power typed but not calculated: a Tab walk
    // through the window recalculates nothing, shows nothing, resets no
    // selector and never jumps.
    void tabMovesThroughTheFieldsInOrder()
    {
        Window& w = *m_window;
        w.showResults();
        w.type("100");
        QTabBar* tabs = w.get<QTabWidget>("PageControl1")->tabBar();
        const std::vector<QWidget*> order{w.get("ComboBox4"), w.get("ComboBox5"), w.get("ComboBox6"),
                                          w.get("Edit11"),    w.get("Edit2"),     w.get("Edit4"),
                                          w.get("Edit3"),     w.get("ComboBox1"), w.get("BitBtn1"),
                                          w.get("BitBtn2"),   w.get("BitBtn3"),   tabs};
        for (QWidget* next : order) {
            w.key(Qt::Key_Tab);
            QCOMPARE(w.focus(), next);
            QCOMPARE(w.dialogs.shown, std::vector<ShownDialog>{});
            QCOMPARE(w.text("Edit4"), QStringLiteral("525,6"));
            QCOMPARE(w.text("Edit3"), QStringLiteral("131,4"));
        }
        QCOMPARE(w.text("Edit1"), QStringLiteral("100"));
        QCOMPARE(w.text("ComboBox4"), QStringLiteral("24"));
        QCOMPARE(w.text("ComboBox5"), QStringLiteral("7"));
        QCOMPARE(w.text("ComboBox6"), QStringLiteral("52"));
    }

    void fieldsAreNamedForScreenReaders_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("power") << "Edit1" << "Label3" << "Leistung" << "Watt";
        QTest::newRow("hours") << "ComboBox4" << "Label32" << "Stunden am Tag" << "Stunden";
        QTest::newRow("price") << "Edit2" << "Label9" << "Strompreis" << "Cent pro Kilowattstunde";
        QTest::newRow("consumption") << "Edit4" << "Label5" << "Verbrauch" << "Kilowattstunden";
        QTest::newRow("cost") << "Edit3" << "Label11" << "Kosten" << "Euro";
        QTest::newRow("new reading") << "Edit6" << "Label14" << "Zählerstand neu" << "Kilowattstunden";
        QTest::newRow("total cost") << "Edit8" << "Label19" << "Gesamtkosten" << "Euro";
        // clang-format on
    }
    void fieldsAreNamedForScreenReaders()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QWidget* widget = m_window->get(field.toLatin1());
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
        w.typeInto("Edit1", "60");
        w.typeInto("Edit2", "25");
        w.click("BitBtn2");
        QCOMPARE(w.text("Edit4"), QStringLiteral("525,6"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("131,4"));
        QCOMPARE(w.focus(), w.get("Edit1"));
        QVERIFY(w.dialogs.shown.empty());
    }

    void calculatesTheMeterByClick()
    {
        Window& w = *m_window;
        w.showPage(1);
        w.typeInto("Edit5", "12345");
        w.typeInto("Edit6", "15678,5");
        w.typeInto("Edit7", "28,5");
        w.click("BitBtn2");
        QCOMPARE(w.text("Edit9"), QStringLiteral("3333,5"));
        QCOMPARE(w.text("Edit8"), QStringLiteral("950,05"));
        QCOMPARE(w.focus(), w.get("Edit5"));
        QVERIFY(w.text("Edit4").isEmpty()); // the other page is untouched
    }

    void failedCheckShowsDialogMovesFocusAndHighlights_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("typing"); // field, text, field, text, ...
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("power missing") << 0 << QStringList{} << "Die Leistung wurde nicht eingegeben!" << "Edit1"
                                       << true;
        QTest::newRow("hours out of range")
            << 0 << QStringList{"Edit1", "60", "ComboBox4", "25"}
            << "Die <Stunden am Tag> wurden falsch eingegeben!\r\rEs gelten nur Werte zwischen größer 0 und max. 24."
            << "ComboBox4" << false;
        QTest::newRow("days out of range")
            << 0 << QStringList{"Edit1", "60", "Edit11", "400", "Edit2", "25"}
            << "Die eingegebene <Tage im Jahr> gelten nicht!\r\rEs gelten nur Werte zwischwen 1 und max. 365."
            << "Edit11" << true;
        QTest::newRow("old reading missing")
            << 1 << QStringList{} << "<Zählerstand alt> wurde nicht eingegeben!" << "Edit5" << true;
        QTest::newRow("new reading not greater")
            << 1 << QStringList{"Edit5", "100", "Edit6", "100"}
            << "<Zählerstand neu> muss größer als <Zählerstand alt> sein!" << "Edit6" << true;
        // clang-format on
    }
    void failedCheckShowsDialogMovesFocusAndHighlights()
    {
        QFETCH(int, page);
        QFETCH(QStringList, typing);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QFETCH(bool, highlighted);
        Window& w = *m_window;
        w.showPage(page);
        for (int i = 0; i + 1 < typing.size(); i += 2)
            w.retype(typing[i].toLatin1(), typing[i + 1]);
        StepLog steps(*w.get(field.toLatin1()));
        w.dialogs.whenShown = [&] { steps.steps << QStringLiteral("dialog"); };
        w.click("BitBtn2");
        QCOMPARE(w.dialogs.shown, (std::vector<ShownDialog>{{ShownDialog::Error, message}}));
        QCOMPARE(w.focus()->objectName(), field);
        QCOMPARE(w.highlighted(field.toLatin1()), highlighted);
        // The dialog first, then the focus, then the highlight.
        QStringList expectedSteps{"dialog", "focus"};
        if (highlighted)
            expectedSteps << "highlight";
        QCOMPARE(steps.steps, expectedSteps);
        if (highlighted)
            QCOMPARE(w.drawnBackground(field.toLatin1()), QColor(255, 255, 0));
    }

    void unconvertibleTextEndsInTheApplicationErrorBox()
    {
        Window& w = *m_window;
        w.typeInto("Edit1", "60");
        w.typeInto("Edit2", "25");
        w.click("BitBtn2");
        w.typeInto("Edit1", ",2,3"); // "60,2,3": the key filter lets a second comma through
        w.click("BitBtn2");
        QCOMPARE(w.dialogs.shown,
                 (std::vector<ShownDialog>{{ShownDialog::ApplicationError,
                                            QStringLiteral(u"'\u2068"
                                                           "60,2,3\u2069' ist kein gültiger Gleitkommawert.")}}));
        QCOMPARE(w.text("Edit4"), QStringLiteral("525,6"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("131,4"));
        QVERIFY(!w.highlighted("Edit1"));
        QCOMPARE(w.focus(), w.get("BitBtn2")); // the click's focus, not moved
        // The program goes on: the next calculation works.
        w.typeInto("Edit1", "\b\b\b\b");
        w.click("BitBtn2");
        QCOMPARE(w.text("Edit4"), QStringLiteral("525,6"));
    }

    // The period selector's text edited into no name (Home, Delete): the next
    // calculation shows nothing rather than the figures of the power before.
    void unmatchedPeriodEmptiesBothResults()
    {
        Window& w = *m_window;
        w.typeInto("Edit1", "60");
        w.typeInto("Edit2", "25");
        w.key(Qt::Key_Return);
        QCOMPARE(w.text("Edit4"), QStringLiteral("525,6"));
        w.clickInto("ComboBox1");
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Delete);
        QCOMPARE(w.text("ComboBox1"), QStringLiteral("m Jahr"));
        w.typeInto("Edit1", "\b\b100");
        w.click("BitBtn2");
        QCOMPARE(w.text("Edit4"), QString());
        QCOMPARE(w.text("Edit3"), QString());
        QVERIFY(w.dialogs.shown.empty());
        QCOMPARE(w.focus(), w.get("BitBtn2")); // the click's focus, not moved
    }

    // Pasted values whose cost cannot be rounded: the application error box,
    // and the two results shown before stay together.
    void resultPairIsWrittenWholeOrNotAtAll_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("steps"); // field, pasted text, ...; "BitBtn2" clicks it
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<QString>("cost");
        // Leaving an edited selector may recalculate, so the selectors come
        // first, while the power and price still give figures that round.
        QTest::newRow("appliance") << 0
                                   << QStringList{"Edit1", "60", "Edit2", "25", "BitBtn2", "", "ComboBox5", "1e14",
                                                  "ComboBox6", "4", "Edit1", "1000", "Edit2", "1000"}
                                   << "Edit4" << "Edit3";
        QTest::newRow("meter") << 1
                               << QStringList{"Edit5", "12345", "Edit6", "15678,5", "Edit7", "28,5", "BitBtn2", "",
                                              "Edit5", "0", "Edit6", "1E16", "Edit7", "1000"}
                               << "Edit9" << "Edit8";
        // clang-format on
    }
    void resultPairIsWrittenWholeOrNotAtAll()
    {
        QFETCH(int, page);
        QFETCH(QStringList, steps);
        QFETCH(QString, consumption);
        QFETCH(QString, cost);
        Window& w = *m_window;
        w.showPage(page);
        for (int i = 0; i + 1 < steps.size(); i += 2) {
            if (steps[i] == QLatin1String("BitBtn2"))
                w.click("BitBtn2");
            else
                pasteInto(w, steps[i], steps[i + 1]);
        }
        const QString shownConsumption = w.text(consumption.toLatin1());
        const QString shownCost = w.text(cost.toLatin1());
        QVERIFY(!shownConsumption.isEmpty() && !shownCost.isEmpty());
        w.dialogs.shown.clear();

        w.click("BitBtn2");
        QCOMPARE(w.dialogs.shown,
                 (std::vector<ShownDialog>{
                     {ShownDialog::ApplicationError, QStringLiteral("Ungültige Gleitkommaoperation.")}}));
        QCOMPARE(w.text(consumption.toLatin1()), shownConsumption);
        QCOMPARE(w.text(cost.toLatin1()), shownCost);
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
        w.typeInto("Edit2", "25");
        w.clickInto("Edit1");
        QApplication::clipboard()->setText(pasted);
        w.key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.text("Edit1"), pasted);
        w.click("BitBtn2");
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
        w.typeInto("Edit1", "60.5");
        w.typeInto("Edit2", "25");
        w.click("BitBtn2");
        QCOMPARE(w.text("Edit1"), QStringLiteral("60,5"));
        QCOMPARE(w.text("Edit4"), QStringLiteral("529,98"));
        QCOMPARE(w.text("Edit3"), QStringLiteral("132,49"));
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
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
