// Tips, the calculator, web links and the info dialog.

#include "WindowTest.h"

#include "BuildInfo.h"
#include "ModalDialog.h"
#include "Tips.h"
#include "window/InfoDialog.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <span>

using namespace voltaro;
using namespace voltaro::test;

namespace {

// One mouse event of the left button as Qt hands it to a widget, at its time
// in milliseconds; a double click's second press comes as a double-click
// event.
struct MouseStep {
    QEvent::Type type;
    int time;
    bool inside = true;
};
using MouseSteps = QList<MouseStep>;

constexpr QEvent::Type Press = QEvent::MouseButtonPress;
constexpr QEvent::Type Release = QEvent::MouseButtonRelease;
constexpr QEvent::Type DoubleClick = QEvent::MouseButtonDblClick;

// Sent as the window system's own, so that the focus policy applies.
void Deliver(QWidget& widget, const MouseSteps& steps)
{
    for (const auto& [type, time, inside] : steps) {
        const QPointF spot = inside ? QRectF(widget.rect()).center() : QPointF(widget.width() + 20, -20);
        QMouseEvent event(type, spot, widget.mapToGlobal(spot), Qt::LeftButton,
                          type == Release ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(&widget, &event);
    }
}

const MouseSteps DoubleClickSteps{{Press, 0}, {Release, 80}, {DoubleClick, 160}, {Release, 240}};

QStringList Lines(std::span<const char* const> tip)
{
    QStringList lines;
    for (const char* line : tip)
        lines << QString::fromUtf8(line);
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(MouseSteps)

class HelpsTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void powerTipShowsItsLines()
    {
        Window& w = *m_window;
        w.type("12");
        clickLabel("powerTip");
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].kind, ShownDialog::Information);
        const QStringList lines = w.dialogs.shown[0].text.split(QLatin1Char('\r'));
        QCOMPARE(lines, Lines(PowerTip));
        QCOMPARE(w.focus(), w.get(Field::Power));
        QCOMPARE(w.text(Field::Power), QStringLiteral("12"));
    }

    void daysTipShowsItsLines()
    {
        Window& w = *m_window;
        clickLabel("daysPerYearTip");
        QCOMPARE(w.dialogs.shown.size(), size_t(1));
        QCOMPARE(w.dialogs.shown[0].kind, ShownDialog::Information);
        QCOMPARE(w.dialogs.shown[0].text.split(QLatin1Char('\r')), Lines(DaysPerYearTip));
        QCOMPARE(w.focus(), w.get(Field::Power));
    }

    void calculatorStartsTheFirstInstalledOne_data()
    {
        // clang-format off
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QStringList>("started");
        QTest::addColumn<bool>("reported");
        // The build's own list: the Linux desktops' calculators, or Windows' one.
        const QString first = QString::fromUtf8(build::Calculators.front());
        const QString last = QString::fromUtf8(build::Calculators.back());
        QTest::newRow("none installed") << QStringList{} << true << QStringList{} << true;
        QTest::newRow("first of the list") << QStringList{last, first} << true << QStringList{"/usr/bin/" + first}
                                           << false;
        QTest::newRow("a later one") << QStringList{last} << true << QStringList{"/usr/bin/" + last} << false;
        QTest::newRow("start fails") << QStringList{first} << false << QStringList{"/usr/bin/" + first} << true;
        // clang-format on
    }
    void calculatorStartsTheFirstInstalledOne()
    {
        QFETCH(QStringList, installed);
        QFETCH(bool, startSucceeds);
        QFETCH(QStringList, started);
        QFETCH(bool, reported);
        Window& w = *m_window;
        w.desktop.installed = {installed.begin(), installed.end()};
        w.desktop.startSucceeds = startSucceeds;
        clickLabel("calculatorIcon");
        QCOMPARE(QStringList(w.desktop.started.begin(), w.desktop.started.end()), started);
        const std::vector<ShownDialog> expected = reported
            ? std::vector<ShownDialog>{{ShownDialog::Error,
                                        QStringLiteral("Der Taschenrechner konnte nicht geöffnet werden!")}}
            : std::vector<ShownDialog>{};
        QCOMPARE(w.dialogs.shown, expected);
    }

    void linksOpenTheirAddresses_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<QUrl>("url");
        // The station address of the default build settings.
        QTest::newRow("station banner") << "stationBanner" << QUrl(QStringLiteral("https://radio.example.org/"));
        QTest::newRow("station link") << "stationLink" << QUrl(QStringLiteral("https://radio.example.org/"));
        // clang-format on
    }
    void linksOpenTheirAddresses()
    {
        QFETCH(QString, control);
        QFETCH(QUrl, url);
        m_window->showPage(2);
        clickLabel(control.toLatin1());
        QCOMPARE(m_window->desktop.opened, std::vector<QUrl>{url});
        // The link shows the address it opens.
        QCOMPARE(m_window->get<QLabel>("stationLink")->text(), url.toString());
    }

    // A press released outside the picture or address does nothing, as a
    // button does; pressed and released inside, it acts. The info dialog's
    // address is looked up in a dialog of its own.
    void aPressReleasedOutsideDoesNothing_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::newRow("power tip") << "powerTip" << 0;
        QTest::newRow("calculator") << "calculatorIcon" << 0;
        QTest::newRow("station banner") << "stationBanner" << 2;
        QTest::newRow("station address") << "stationLink" << 2;
        QTest::newRow("info dialog address") << "websiteLink" << 0;
        // clang-format on
    }
    void aPressReleasedOutsideDoesNothing()
    {
        QFETCH(QString, control);
        QFETCH(int, page);
        Window& w = *m_window;
        InfoDialog about(w.desktop);
        w.showPage(page);
        QWidget* label = w.form->findChild<QWidget*>(control);
        if (!label)
            label = about.findChild<QWidget*>(control);
        QVERIFY(label);
        const auto acted = [&] { return w.dialogs.shown.size() + w.desktop.opened.size(); };
        const QPoint inside = label->rect().center();
        QTest::mousePress(label, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 2, inside.y()));
        QCOMPARE(acted(), size_t(0));
        QTest::mousePress(label, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(label, Qt::LeftButton, {}, inside);
        QCOMPARE(acted(), size_t(1));
    }

    // A double or triple click does what one click does, once; a click after
    // the double-click interval is one of its own.
    void quickClicksActOnce_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::addColumn<MouseSteps>("steps");
        QTest::addColumn<int>("actions");
        QTest::newRow("double click on the calculator icon") << "calculatorIcon" << DoubleClickSteps << 1;
        QTest::newRow("double click on the station banner") << "stationBanner" << DoubleClickSteps << 1;
        QTest::newRow("double click on the station address") << "stationLink" << DoubleClickSteps << 1;
        QTest::newRow("double click on the power tip") << "powerTip" << DoubleClickSteps << 1;
        QTest::newRow("triple click") << "calculatorIcon"
            << MouseSteps{{Press, 0}, {Release, 80}, {DoubleClick, 160}, {Release, 240}, {Press, 320}, {Release, 400}}
            << 1;
        QTest::newRow("two clicks a second apart") << "calculatorIcon"
            << MouseSteps{{Press, 0}, {Release, 80}, {Press, 1000}, {Release, 1080}} << 2;
        QTest::newRow("a double click and a click a second later") << "stationLink"
            << MouseSteps{{Press, 0}, {Release, 80}, {DoubleClick, 160}, {Release, 240}, {Press, 1240},
                          {Release, 1320}} << 2;
        QTest::newRow("a quick click after one released outside") << "calculatorIcon"
            << MouseSteps{{Press, 0}, {Release, 80, false}, {Press, 160}, {Release, 240}} << 1;
        // clang-format on
    }
    void quickClicksActOnce()
    {
        QFETCH(QString, control);
        QFETCH(MouseSteps, steps);
        QFETCH(int, actions);
        Window& w = *m_window;
        w.desktop.installed = {QString::fromUtf8(build::Calculators.front())};
        if (control.startsWith(QLatin1String("station")))
            w.showPage(2);
        QWidget* focus = w.focus();
        Deliver(*w.get(control.toLatin1()), steps);
        QCOMPARE(int(w.desktop.started.size() + w.desktop.opened.size() + w.dialogs.shown.size()), actions);
        // None of them takes the focus by a click.
        QCOMPARE(w.focus(), focus);
    }

    void websiteMenuOpensTheMakersAddress()
    {
        Window& w = *m_window;
        QAction* website = w.form->findChild<QAction*>(QStringLiteral("makerWebsiteAction"));
        chooseFromHelpMenu(website);
        QCOMPARE(w.desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
    }

    // The menu's entries have keys of their own that work from every field.
    void menuKeysWorkFromAnyField_data()
    {
        // clang-format off
        QTest::addColumn<Field>("field");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("entry");
        QTest::newRow("Info in a field") << Field::Power << QKeySequence(Qt::CTRL | Qt::Key_I) << "infoAction";
        QTest::newRow("Info in a selector") << Field::HoursPerDay << QKeySequence(Qt::CTRL | Qt::Key_I) << "infoAction";
        QTest::newRow("website in the price") << Field::AppliancePrice << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)
            << "makerWebsiteAction";
        QTest::newRow("website on the meter page") << Field::OldReading << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)
            << "makerWebsiteAction";
        QTest::newRow("quit in a field") << Field::DaysPerYear << QKeySequence(Qt::CTRL | Qt::Key_Q) << "quitAction";
        // clang-format on
    }
    void menuKeysWorkFromAnyField()
    {
        QFETCH(Field, field);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, entry);
        Window& w = *m_window;
        InfoDialog about(w.desktop);
        w.form->setInfoDialog(&about);
        if (field == Field::OldReading)
            w.showPage(1);
        w.clickInto(field);
        const QKeyCombination key = keys[0];
        QWidget* shown = nullptr;
        // Sent to the field itself: after Beenden nothing has the focus.
        const int dialogs = InspectModalDialog([&] { QTest::keyClick(w.focus(), key.key(), key.keyboardModifiers()); },
                                               [&](QWidget& dialog) { shown = &dialog; });
        QCOMPARE(dialogs, entry == QLatin1String("infoAction") ? 1 : 0);
        if (dialogs)
            QCOMPARE(shown, &about);
        if (entry == QLatin1String("makerWebsiteAction"))
            QCOMPARE(w.desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
        else
            QVERIFY(w.desktop.opened.empty());
        QCOMPARE(w.form->isVisible(), entry != QLatin1String("quitAction"));
    }

    void infoDialogShowsProductAndClosesWithEnter()
    {
        Window& w = *m_window;
        InfoDialog about(w.desktop);
        w.form->setInfoDialog(&about);
        QAction* info = w.form->findChild<QAction*>(QStringLiteral("infoAction"));

        for (int round = 0; round < 2; ++round) {
            QStringList seen;
            bool closed = false;
            openHelpMenu();
            const int dialogs = InspectModalDialog(
                [&] { clickInHelpMenu(info); },
                [&](QWidget& dialog) {
                    QCOMPARE(&dialog, &about);
                    for (const char* name :
                         {"productName", "version", "copyright", "usageNote", "websiteLabel", "websiteLink"})
                        seen << about.findChild<QLabel*>(QLatin1String(name))->text();
                    // The web address opens while the dialog stays open.
                    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("websiteLink")), Qt::LeftButton);
                    QVERIFY(about.isVisible());
                    QTest::keyClick(&about, Qt::Key_Return);
                    closed = !about.isVisible();
                });
            QCOMPARE(dialogs, 1);
            QVERIFY(closed);
            QCOMPARE(about.windowTitle(), QStringLiteral("Info"));
            QCOMPARE(seen.value(0), QStringLiteral("Voltaro"));
            QCOMPARE(seen.value(1), QStringLiteral("Version 2.0.2"));
            QCOMPARE(seen.value(2), QStringLiteral("Copyright © 2026 Voltaro-Entwickler"));
            QVERIFY(!seen.value(3).isEmpty());
            QCOMPARE(seen.value(4), QStringLiteral("Webseite:"));
            QCOMPARE(seen.value(5), QStringLiteral("voltaro.example"));
            QCOMPARE(w.desktop.opened.size(), size_t(round + 1));
            QCOMPARE(w.desktop.opened.back(), QUrl(QStringLiteral("https://voltaro.example/")));
        }
        QCOMPARE(about.size(), QSize(361, 217));
    }

    void infoDialogAddressOpensThePageOncePerDoubleClick()
    {
        InfoDialog about(m_window->desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        Deliver(*about.findChild<QWidget*>(QStringLiteral("websiteLink")), DoubleClickSteps);
        QCOMPARE(m_window->desktop.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://voltaro.example/"))});
    }

    // A click on the address opens the page and leaves the focus on OK, so
    // Enter closes the dialog.
    void enterClosesTheInfoDialogAfterAClickOnItsAddress()
    {
        InfoDialog about(m_window->desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QWidget* ok = about.findChild<QWidget*>(QStringLiteral("okButton"));
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::mouseClick(about.findChild<QWidget*>(QStringLiteral("websiteLink")), Qt::LeftButton);
        QCOMPARE(m_window->desktop.opened.size(), size_t(1));
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QCOMPARE(m_window->desktop.opened.size(), size_t(1));
    }

    // Closed while the address had the focus, the dialog opens again with the
    // focus on OK, and Enter closes it.
    void theInfoDialogOpensWithTheFocusOnOk()
    {
        InfoDialog about(m_window->desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about.findChild<QWidget*>(QStringLiteral("websiteLink")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!about.isVisible());
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QCOMPARE(QApplication::focusWidget(), about.findChild<QWidget*>(QStringLiteral("okButton")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!about.isVisible());
        QVERIFY(m_window->desktop.opened.empty());
    }

    // Tab reaches the address, and it shows that it has the focus.
    void infoDialogAddressShowsTheFocusTabGivesIt()
    {
        InfoDialog about(m_window->desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QWidget* address = about.findChild<QWidget*>(QStringLiteral("websiteLink"));
        const QImage unfocused = address->grab().toImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), address);
        QVERIFY(address->grab().toImage() != unfocused);
    }

    void termsOfUseFitTheirBox()
    {
        InfoDialog about(m_window->desktop);
        auto* terms = about.findChild<QLabel*>(QStringLiteral("usageNote"));
        QCOMPARE(terms->geometry(), QRect(152, 88, 173, 52));
        QVERIFY(terms->heightForWidth(terms->width()) <= terms->height());
    }

private:
    void clickLabel(const char* name) { QTest::mouseClick(m_window->get(name), Qt::LeftButton); }

    void openHelpMenu()
    {
        QMenuBar* menuBar = m_window->form->menuBar();
        auto* help = m_window->get<QMenu>("helpMenu");
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(help->menuAction()).center());
        QTRY_VERIFY(help->isVisible());
    }
    void clickInHelpMenu(QAction* action) { ClickInMenu(*m_window->get<QMenu>("helpMenu"), action); }
    void chooseFromHelpMenu(QAction* action)
    {
        openHelpMenu();
        clickInHelpMenu(action);
    }
};

QTEST_MAIN(HelpsTest)
#include "tst_helps.moc"
