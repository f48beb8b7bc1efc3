// Timings of single keystrokes through the real main window, from the key
// press handed to the focused field to the repainted results: Enter in the
// price field, a new period picked with the arrow keys, and the first Ctrl+Tab
// to the meter's and to the station's page. Run on the offscreen platform;
// take the median with -median, e.g.
//   QT_QPA_PLATFORM=offscreen bench_keystroke -median 9
// Meaningful only in a Release build.

#include "WindowTest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>

#include <algorithm>
#include <functional>
#include <vector>

using namespace voltaro;
using namespace voltaro::test;

class KeystrokeBench : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_window = std::make_unique<Window>();
        QVERIFY(m_window->active);
        m_power = m_window->edit(Field::Power);
        m_price = m_window->edit(Field::AppliancePrice);
    }
    void cleanup() { m_window.reset(); }

    // The first Ctrl+Tab to the station's page, to the painted page: its
    // banner, and with it the JPEG reader, is read then. First in this file,
    // so that nothing before has loaded that reader; the result is that one
    // keystroke, and a later one to the page, already read, is printed beside.
    // With -median, only the first run in the process loads the JPEG reader.
    void firstCtrlTabToStation()
    {
        Window& w = *m_window;
        auto* banner = w.get<QLabel>("stationBanner");
        w.showPage(1);
        firstCtrlTab("station", banner, [&] { w.showPage(1); });
        // Read on the first showing and kept.
        QVERIFY(!banner->pixmap().isNull());
    }

    // The first Ctrl+Tab to the meter's page, to the painted page: its labels
    // are fitted then. A later Ctrl+Tab to the page is printed beside.
    void firstCtrlTabToMeter()
    {
        firstCtrlTab("meter", m_window->get(Field::OldReading), [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        });
    }

    // Enter in the price field: all checks, the calculation, both results
    // written and painted, the focus moved to the power field. Power and
    // price alternate, so both results change every round; setting them and
    // putting the focus back into the price are part of each round
    // (inputsSetUp below times that alone), so this figure is an upper bound.
    void enterInPrice_data() { repaintRows(); }
    void enterInPrice()
    {
        QFETCH(bool, repaint);
        m_repaint = repaint;
        Window& w = *m_window;
        bool other = false;
        QBENCHMARK {
            setInputs(other);
            keystroke(Qt::Key_Return);
            other = !other;
        }
        // The last round had the values before the final switch.
        QCOMPARE(w.text(Field::ApplianceConsumption), other ? QStringLiteral("525,6") : QStringLiteral("657"));
        QCOMPARE(w.text(Field::ApplianceCost), other ? QStringLiteral("149,8") : QStringLiteral("197,1"));
        QCOMPARE(w.focus(), w.get(Field::Power));
        QVERIFY(w.dialogs.shown.empty());
    }

    // The same keystroke timed alone: each round sets the inputs and puts
    // the focus back untimed, with their repaint done, then times Enter to
    // its repainted results. The result is the median of the rounds.
    void enterInPriceAlone()
    {
        Window& w = *m_window;
        m_repaint = true;
        std::vector<qint64> nanoseconds;
        QElapsedTimer clock;
        for (int round = 0; round < 1001; ++round) {
            const bool other = round % 2;
            setInputs(other);
            QCoreApplication::processEvents();
            clock.start();
            keystroke(Qt::Key_Return);
            nanoseconds.push_back(clock.nsecsElapsed());
            QCOMPARE(w.text(Field::ApplianceCost), other ? QStringLiteral("197,1") : QStringLiteral("149,8"));
        }
        std::nth_element(nanoseconds.begin(), nanoseconds.begin() + 500, nanoseconds.end());
        QTest::setBenchmarkResult(qreal(nanoseconds[500]), QTest::WalltimeNanoseconds);
        QCOMPARE(w.focus(), w.get(Field::Power));
        QVERIFY(w.dialogs.shown.empty());
    }

    // The part of enterInPrice that is not the keystroke, with the focus
    // moved back as the calculation would.
    void inputsSetUp_data() { repaintRows(); }
    void inputsSetUp()
    {
        QFETCH(bool, repaint);
        Window& w = *m_window;
        bool other = false;
        QBENCHMARK {
            setInputs(other);
            m_power->setFocus(Qt::TabFocusReason);
            if (repaint)
                QCoreApplication::processEvents();
            other = !other;
        }
        QVERIFY(w.dialogs.shown.empty());
    }

    // Down and Up in turn in the period selector: each is a list pick that
    // rewrites both results from the held values.
    void periodChangeWithArrowKeys_data() { repaintRows(); }
    void periodChangeWithArrowKeys()
    {
        QFETCH(bool, repaint);
        m_repaint = repaint;
        Window& w = *m_window;
        w.typeInto(Field::Power, "60");
        w.typeInto(Field::AppliancePrice, "28,5");
        w.key(Qt::Key_Return);
        w.clickInto(Field::Period);
        w.key(Qt::Key_Down); // on from "im Jahr", the entry shown
        w.key(Qt::Key_Up);
        QComboBox* period = w.combo(Field::Period);
        QCOMPARE(period->currentIndex(), 0);
        QCOMPARE(w.focus(), w.get(Field::Period));
        QBENCHMARK {
            keystroke(period->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        }
        QVERIFY(period->currentIndex() == 0 || period->currentIndex() == 1);
        QCOMPARE(w.text(Field::ApplianceConsumption),
                 period->currentIndex() == 0 ? QStringLiteral("525,6") : QStringLiteral("43,8"));
        QVERIFY(w.dialogs.shown.empty());
    }

    // The toolkit's floor for showing a result: a plain line edit in a plain
    // window gets a new text and is repainted.
    void bareLineEditRepaint()
    {
        QMainWindow window;
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(104, 16, 65, 19);
        window.setFixedSize(320, 480);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool other = false;
        QBENCHMARK {
            edit->setText(other ? QStringLiteral("657") : QStringLiteral("525,6"));
            QCoreApplication::processEvents();
            other = !other;
        }
    }

private:
    // The first Ctrl+Tab to a page from the page before, timed to the painted
    // page with the focus on `expected`; then `back` to the page before and
    // the Ctrl+Tab timed again. The first is the result; both are printed.
    void firstCtrlTab(const char* page, QWidget* expected, const std::function<void()>& back)
    {
        const auto timed = [] {
            QCoreApplication::processEvents();
            QElapsedTimer clock;
            clock.start();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::processEvents();
            return clock.nsecsElapsed();
        };
        const qint64 first = timed();
        QCOMPARE(m_window->focus(), expected);

        back();
        const qint64 again = timed();
        QCOMPARE(m_window->focus(), expected);
        qInfo("first Ctrl+Tab to the %s %.2f ms, again %.2f ms", page, first / 1e6, again / 1e6);
        QTest::setBenchmarkResult(qreal(first), QTest::WalltimeNanoseconds);
    }

    // One of two sets of power and price, so both results change every
    // round, and the focus back in the price field.
    void setInputs(bool other)
    {
        m_power->setText(other ? QStringLiteral("75") : QStringLiteral("60"));
        m_price->setText(other ? QStringLiteral("30") : QStringLiteral("28,5"));
        m_price->setFocus(Qt::MouseFocusReason);
    }

    // The key event as handled by the window alone, and with the repaint
    // that shows its outcome.
    static void repaintRows()
    {
        QTest::addColumn<bool>("repaint");
        QTest::newRow("handled") << false;
        QTest::newRow("handled and painted") << true;
    }

    // Pressed and released where the keyboard focus is, then, when asked,
    // every posted event handled: the repaint that shows the outcome. (Keys
    // sent to the window instead would always repaint: Qt Test handles the
    // posted events after each of them.)
    void keystroke(Qt::Key key)
    {
        QTest::keyPress(QApplication::focusWidget(), key);
        QTest::keyRelease(QApplication::focusWidget(), key);
        if (m_repaint)
            QCoreApplication::processEvents();
    }

    bool m_repaint = true;

    std::unique_ptr<Window> m_window;
    QLineEdit* m_power = nullptr;
    QLineEdit* m_price = nullptr;
};

QTEST_MAIN(KeystrokeBench)
#include "bench_keystroke.moc"
