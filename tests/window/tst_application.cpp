// The real application object, as the program starts it: its title, style and
// fonts, the start-up of both windows, and the application error box as a real
// message box. The other window tests build the main window on their own.

#include "ModalDialog.h"
#include "app/Application.h"
#include "desktop/Fonts.h"
#include "window/FormFields.h"
#include "window/InfoDialog.h"
#include "window/MainWindow.h"
#include "window/WindowStyle.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace voltaro;

namespace {

// What a message box showed before it was answered.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QWidget* parent = nullptr;
    bool windowIcon = false;
};

// Ends a run that waits on something that never comes, so the test fails
// instead of hanging.
class Watchdog : public QObject {
public:
    explicit Watchdog(int milliseconds)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            fired = true;
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            QApplication::closeAllWindows();
        });
        m_timer.start(milliseconds);
    }
    bool fired = false;

private:
    QTimer m_timer;
};

// The fonts drawn with: Tahoma and Georgia where the system has them (Windows
// does), else the stand-ins the window's layout was checked with.
QString InterfaceFamily()
{
    return QFontDatabase::hasFamily(QStringLiteral("Tahoma")) ? QStringLiteral("Tahoma")
                                                              : QStringLiteral("DejaVu Sans Condensed");
}

QString HeadingFamily()
{
    return QFontDatabase::hasFamily(QStringLiteral("Georgia")) ? QStringLiteral("Georgia")
                                                               : QStringLiteral("DejaVu Serif");
}

template <typename T = QWidget>
T* Child(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QLatin1String(name)) : nullptr;
}

// The fields by the core's names.
template <typename T = QWidget>
T* Child(QWidget* window, Field field)
{
    return Child<T>(window, FactsOf(field).objectName);
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void setsTitleStyleAndFonts()
    {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Voltaro"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Voltaro"));
        // Group box captions sit on the frame line, drawn by the window's own style.
        QVERIFY(qobject_cast<WindowStyle*>(QApplication::style()));
        const QFont font = QApplication::font();
        QCOMPARE(font.pixelSize(), 11);
        QCOMPARE(QFontInfo(font).family(), InterfaceFamily());
        const QFont heading = HeadingFont();
        QCOMPARE(QFontInfo(heading).family(), HeadingFamily());
        QVERIFY(QFontInfo(heading).bold());
        QVERIFY(QFontInfo(heading).italic());
        // Set once for every window and dialog.
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // run() creates the main window, shows it and returns when it is closed.
    // Meanwhile a text that is not a number ends the calculation in the real
    // application error box, and "Info..." opens the info dialog over it.
    void runsTheWindowsAndReportsErrorsInItsOwnBox()
    {
        struct Seen {
            bool active = false;
            QString title;
            int page = -1;
            QString focus;
            int editFontPixels = 0;
            bool captionsByWindowStyle = false;
            bool aboutBoxBeforeAsked = false;
            bool aboutBoxOpened = false;
            bool aboutBoxOfTheWindow = false;
        } seen;
        std::vector<SeenBox> boxes;
        Watchdog watchdog(20000);

        QTimer::singleShot(0, this, [&] {
            QWidget* form = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<MainWindow*>(widget))
                    form = widget;
                if (qobject_cast<InfoDialog*>(widget))
                    seen.aboutBoxBeforeAsked = true;
            }
            if (!form)
                return QApplication::closeAllWindows();
            seen.active = QTest::qWaitForWindowActive(form);
            seen.title = form->windowTitle();
            seen.page = Child<QTabWidget>(form, "pages")->currentIndex();
            seen.focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            seen.editFontPixels = Child(form, Field::Power)->font().pixelSize();
            seen.captionsByWindowStyle = qobject_cast<WindowStyle*>(Child<QGroupBox>(form, "powerGroup")->style());

            Child<QLineEdit>(form, Field::Power)->setText(QStringLiteral("1,2,3"));
            Child<QLineEdit>(form, Field::AppliancePrice)->setText(QStringLiteral("25"));
            test::InspectModalDialog(
                [&] { QTest::mouseClick(Child<QPushButton>(form, "calculateButton"), Qt::LeftButton); },
                [&](QWidget& modal) {
                    SeenBox box{modal.windowTitle(), QStringLiteral("(not a message box)")};
                    box.parent = modal.parentWidget();
                    box.windowIcon = !modal.windowIcon().isNull();
                    if (auto* message = qobject_cast<QMessageBox*>(&modal)) {
                        box.text = message->text();
                        box.icon = message->icon();
                        box.buttons = static_cast<int>(message->buttons().size());
                    }
                    boxes.push_back(box);
                });
            // The info dialog is made when "Info..." first opens it.
            test::InspectModalDialog([&] { Child<QAction>(form, "infoAction")->trigger(); },
                                     [&](QWidget& modal) {
                                         seen.aboutBoxOpened = qobject_cast<InfoDialog*>(&modal);
                                         seen.aboutBoxOfTheWindow = modal.parentWidget() == form;
                                     });
            form->close();
        });
        const int exitCode = static_cast<Application*>(qApp)->run();

        QVERIFY2(!watchdog.fired, "the run did not end by itself");
        QCOMPARE(exitCode, 0);
        QVERIFY(seen.active);
        QCOMPARE(seen.title, QStringLiteral("Voltaro"));
        QCOMPARE(seen.page, 0);
        QCOMPARE(seen.focus, QString::fromLatin1(FactsOf(Field::Power).objectName));
        QCOMPARE(seen.editFontPixels, 11);
        QVERIFY(seen.captionsByWindowStyle);
        QVERIFY(!seen.aboutBoxBeforeAsked);
        QVERIFY(seen.aboutBoxOpened);
        // Dialogs belong to the main window: placed over it, kept above it.
        QVERIFY(seen.aboutBoxOfTheWindow);

        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].caption, QStringLiteral("Voltaro"));
        QCOMPARE(boxes[0].text,
                 QStringLiteral(u"'\u2068"
                                "1,2,3\u2069' ist kein gültiger Gleitkommawert."));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].buttons, 1);
        QVERIFY(boxes[0].parent && qobject_cast<MainWindow*>(boxes[0].parent));
        QVERIFY(boxes[0].windowIcon);
    }

    // A platform theme that sets its own font after start-up (qt6ct does)
    // does not get to change the program's, for which the windows are laid out.
    void keepsItsFontWhenAThemeSetsAnother()
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        QCOMPARE(QApplication::font().pixelSize(), 11);
        QCOMPARE(QFontInfo(QApplication::font()).family(), InterfaceFamily());
    }
};

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
