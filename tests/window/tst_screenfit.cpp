// The window and the tips on two screens at scale 1.5: a large one, where the
// window fits, and a small one beside it (800 x 600, 533 x 400 at this
// scale), where neither the window nor the power tip's widest line does.

#include "ModalDialog.h"
#include "WindowTest.h"
#include "desktop/ScreenFit.h"
#include "window/MessageTexts.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

using namespace voltaro;
using namespace voltaro::test;

namespace {

QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    qFatal("no screen %s", qPrintable(name));
}

// The rows a label's text takes in its own width, and whether one of them is
// wider than the label.
struct Rows {
    int count = 0;
    bool cut = false;
};

Rows LaidOut(const QLabel& label)
{
    Rows rows;
    for (const QString& line : label.text().split(QLatin1Char('\n'))) {
        QTextLayout layout(line, label.font());
        QTextOption option;
        option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(label.contentsRect().width());
            rows.cut = rows.cut || row.naturalTextWidth() > label.contentsRect().width();
            ++rows.count;
        }
        layout.endLayout();
    }
    return rows;
}

// What a message box over the window showed: its frame, its text's rows and
// whether its text scrolled.
struct Shown {
    QRect frame;
    Rows rows;
    bool scrolls = false;
};

Shown ShowTip(QWidget& window, const QString& tip)
{
    MessageBoxDialogs dialogs;
    dialogs.setWindow(&window);
    Shown shown;
    InspectModalDialog([&] { dialogs.showInformation(tip); },
                       [&](QWidget& box) {
                           shown.frame = box.frameGeometry();
                           shown.rows = LaidOut(*box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
                           shown.scrolls = box.findChild<QScrollArea*>() != nullptr;
                       });
    return shown;
}

} // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void frameOnWorkArea_data()
    {
        // clang-format off
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<QRect>("frame");
        const QMargins frame(1, 20, 1, 1);
        // A client of 320 x 483 has a frame of 322 x 504.
        QTest::newRow("fits: centred") << QSize(320, 483) << QRect(0, 0, 1024, 768) << QRect(351, 132, 322, 504);
        QTest::newRow("fits exactly") << QSize(320, 483) << QRect(0, 0, 322, 504) << QRect(0, 0, 322, 504);
        QTest::newRow("a pixel too tall: cut at the top")
            << QSize(320, 483) << QRect(0, 0, 1024, 503) << QRect(351, 0, 322, 503);
        QTest::newRow("below a panel") << QSize(334, 483) << QRect(0, 44, 911, 468) << QRect(287, 44, 336, 468);
        QTest::newRow("too wide and too tall") << QSize(320, 483) << QRect(0, 0, 300, 240) << QRect(0, 0, 300, 240);
        QTest::newRow("on a screen to the right")
            << QSize(320, 483) << QRect(1365, 0, 533, 400) << QRect(1470, 0, 322, 400);
        // clang-format on
    }
    void frameOnWorkArea()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, workArea);
        QFETCH(QRect, frame);
        QCOMPARE(FrameOnWorkArea(client, QMargins(1, 20, 1, 1), workArea), frame);
    }

    void windowOpensOnTheScreenWithThePointer_data()
    {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fits");
        QTest::newRow("large screen: centred whole") << "Large" << true;
        QTest::newRow("small screen: cut to it, scrolling") << "Small" << false;
        // clang-format on
    }
    void windowOpensOnTheScreenWithThePointer()
    {
        QFETCH(QString, screen);
        QFETCH(bool, fits);
        const QRect workArea = ScreenNamed(screen)->availableGeometry();
        QCursor::setPos(workArea.center());
        Window w;
        QVERIFY(w.active);
        QCOMPARE(w.form->screen(), ScreenNamed(screen));
        const QRect frame = w.form->frameGeometry();
        QVERIFY2(workArea.contains(frame),
                 qPrintable(QStringLiteral("window at %1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
        auto* scroll = qobject_cast<QScrollArea*>(w.form->centralWidget());
        QCOMPARE(scroll == nullptr, fits);
        if (fits) {
            QVERIFY(qAbs(frame.center().x() - workArea.center().x()) <= 1);
            QVERIFY(qAbs(frame.center().y() - workArea.center().y()) <= 1);
            QCOMPARE(w.form->centralWidget()->size(), QSize(320, 465));
            return;
        }
        QCOMPARE(scroll->widget()->size(), QSize(320, 465));
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    }

    // Taken from the large screen to the small one, the window fits the small
    // one's work area there, its content scrolling.
    void windowFitsTheScreenItIsTakenTo()
    {
        QCursor::setPos(ScreenNamed(QStringLiteral("Large"))->availableGeometry().center());
        Window w;
        QVERIFY(w.active);
        QVERIFY(!qobject_cast<QScrollArea*>(w.form->centralWidget()));
        const QRect small = ScreenNamed(QStringLiteral("Small"))->availableGeometry();
        w.form->move(small.topLeft() + QPoint(10, 10));
        QTRY_COMPARE(w.form->screen(), ScreenNamed(QStringLiteral("Small")));
        QTRY_VERIFY(qobject_cast<QScrollArea*>(w.form->centralWidget()));
        QVERIFY(small.contains(w.form->frameGeometry()));
        QCOMPARE(w.focus(), w.get(Field::Power));
    }

    // On the small screen, whatever takes the focus is scrolled into view:
    // Tab, a calculation that puts the focus back into the power field.
    void focusIsScrolledIntoView()
    {
        QCursor::setPos(ScreenNamed(QStringLiteral("Small"))->availableGeometry().center());
        Window w;
        QVERIFY(w.active);
        auto* scroll = qobject_cast<QScrollArea*>(w.form->centralWidget());
        QVERIFY(scroll);
        const auto inView = [&](QWidget* widget) {
            const QRect shown(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
            return scroll->viewport()->rect().contains(shown);
        };
        auto* clear = w.get("clearButton");
        QVERIFY(!inView(clear));
        for (int tabs = 0; tabs < 20 && w.focus() != clear; ++tabs)
            w.key(Qt::Key_Tab);
        QVERIFY(inView(clear));
        w.showResults();
        QCOMPARE(w.focus(), w.get(Field::Power));
        QVERIFY(inView(w.get(Field::Power)));
    }

    void tipLinesStayWholeOrWrap_data()
    {
        // clang-format off
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("rows");  // 0: more than its lines
        QTest::newRow("power tip, large screen") << "Large" << PowerTip() << 11;
        QTest::newRow("days-per-year tip, large screen") << "Large" << DaysPerYearTip() << 5;
        QTest::newRow("power tip, small screen") << "Small" << PowerTip() << 0;
        QTest::newRow("days-per-year tip, small screen") << "Small" << DaysPerYearTip() << 0;
        // clang-format on
    }
    void tipLinesStayWholeOrWrap()
    {
        QFETCH(QString, screen);
        QFETCH(QString, tip);
        QFETCH(int, rows);
        const QRect workArea = ScreenNamed(screen)->availableGeometry();
        QCursor::setPos(workArea.center());
        Window w;
        QVERIFY(w.active);
        const Shown shown = ShowTip(*w.form, tip);
        QVERIFY2(workArea.contains(shown.frame),
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                .arg(shown.frame.x())
                                .arg(shown.frame.y())
                                .arg(shown.frame.width())
                                .arg(shown.frame.height())));
        QVERIFY(!shown.rows.cut);
        QVERIFY(!shown.scrolls);
        if (rows)
            QCOMPARE(shown.rows.count, rows);
        else
            QCOMPARE_GT(shown.rows.count, int(tip.count(QLatin1Char('\r'))) + 1);
    }
};

QTEST_MAIN(ScreenFitTest)
#include "tst_screenfit.moc"
