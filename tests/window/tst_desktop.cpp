// The window on the desktops people run: any palette, given at start or changed
// while the program runs, and a maximise request to a window of fixed size.

#include "WindowTest.h"
#include "desktop/Desktop.h"
#include "window/InfoDialog.h"

#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace voltaro;
using namespace voltaro::test;

namespace {

// WCAG 2's contrast ratio, worked out here on its own.
double Contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// windowText, button, light, dark, mid, text, bright text, base, window.
QPalette Palette(const char* text, const char* light, const char* base, const char* window)
{
    const auto colour = [](const char* name) { return QColor::fromString(QLatin1String(name)); };
    const QColor t = colour(text);
    const QColor w = colour(window);
    return QPalette(t, w, colour(light), w.darker(150), w.darker(120), t, Qt::white, colour(base), w);
}

struct Coloured {
    const char* widget;
    QPalette::ColorRole text;
    QPalette::ColorRole background;
    int hue; // blue 240, red 0
};

// The texts the form colours: headings and the station's link blue, notes and
// results red. Labels go by their object names, the result fields by the
// core's names.
const Coloured ColouredTexts[] = {
    {"applianceHeading", QPalette::WindowText, QPalette::Window, 240},
    {"meterHeading", QPalette::WindowText, QPalette::Window, 240},
    {"stationLink", QPalette::WindowText, QPalette::Window, 240},
    {"perYearNote", QPalette::WindowText, QPalette::Window, 0},
    {"hoursOnlyNote", QPalette::WindowText, QPalette::Window, 0},
    {FactsOf(Field::ApplianceCost).objectName, QPalette::Text, QPalette::Base, 0},
    {FactsOf(Field::MeterCost).objectName, QPalette::Text, QPalette::Base, 0},
};

} // namespace

class DesktopTest : public WindowTestCase {
    Q_OBJECT

private slots:
    void initTestCase() { m_startPalette = QApplication::palette(); }
    void cleanup()
    {
        WindowTestCase::cleanup();
        QApplication::setPalette(m_startPalette);
    }

    void palettes_data()
    {
        QTest::addColumn<QPalette>("palette");
        // clang-format off
        QTest::newRow("light") << Palette("#000000", "#ffffff", "#ffffff", "#efefef");
        QTest::newRow("dark") << Palette("#eeeeee", "#4a4a4a", "#2d2d2d", "#353535");
        QTest::newRow("high contrast, white on black") << Palette("#ffffff", "#ffffff", "#000000", "#000000");
        QTest::newRow("high contrast, black on white") << Palette("#000000", "#000000", "#ffffff", "#ffffff");
        // clang-format on
    }

    // The coloured texts keep their colour in a shade that reads on the new
    // palette's backgrounds, and a field highlighted before the change keeps
    // its yellow with a dark text.
    void colouredTextsReadOnAPaletteChosenWhileRunning_data() { palettes_data(); }
    void colouredTextsReadOnAPaletteChosenWhileRunning()
    {
        QFETCH(QPalette, palette);
        Window& w = *m_window;
        w.key(Qt::Key_Return); // empty power: highlighted
        QVERIFY(w.highlighted(Field::Power));
        QApplication::setPalette(palette);
        for (const Coloured& coloured : ColouredTexts) {
            QWidget* widget = w.get(coloured.widget);
            const auto colour = [&] { return widget->palette().color(coloured.text); };
            const auto background = [&] { return widget->palette().color(coloured.background); };
            // The palette reaches the controls through the event loop.
            QTRY_COMPARE(background(), palette.color(coloured.background));
            QTRY_VERIFY2(Contrast(colour(), background()) >= 4.5,
                         qPrintable(QStringLiteral("%1: %2 on %3")
                                        .arg(QLatin1String(coloured.widget), colour().name(), background().name())));
            QCOMPARE(colour().hue(), coloured.hue);
        }
        QWidget* field = w.get(Field::Power);
        QCOMPARE(field->palette().color(QPalette::Base), HighlightYellow);
        QVERIFY(Contrast(field->palette().color(QPalette::Text), HighlightYellow) >= 4.5);
    }

    // A highlight taken off leaves nothing of its own behind: the field shows
    // the palette in use, also one chosen afterwards.
    void fieldWithoutHighlightFollowsThePalette_data() { palettes_data(); }
    void fieldWithoutHighlightFollowsThePalette()
    {
        QFETCH(QPalette, palette);
        Window& w = *m_window;
        w.key(Qt::Key_Return);
        w.type(QStringLiteral("6")); // the next key takes the highlight off
        QVERIFY(!w.highlighted(Field::Power));
        QApplication::setPalette(palette);
        QWidget* field = w.get(Field::Power);
        QTRY_COMPARE(field->palette().color(QPalette::Base), palette.color(QPalette::Base));
        QCOMPARE(field->palette().color(QPalette::Text), palette.color(QPalette::Text));
    }

    // The info dialog on each palette: its own background under the palette's
    // text, and the blue name and address readable on theirs.
    void infoDialogReadsOnAnyPalette_data() { palettes_data(); }
    void infoDialogReadsOnAnyPalette()
    {
        QFETCH(QPalette, palette);
        FakeDesktop desktop;
        InfoDialog box(desktop);
        QApplication::setPalette(palette);
        const auto readable = [](QWidget* widget, QPalette::ColorRole text, QPalette::ColorRole background) {
            return Contrast(widget->palette().color(text), widget->palette().color(background)) >= 4.5;
        };
        QTRY_COMPARE(box.palette().color(QPalette::WindowText), palette.color(QPalette::WindowText));
        QTRY_VERIFY(readable(&box, QPalette::WindowText, QPalette::Window));
        for (const char* name : {"productName", "websiteLink"}) {
            auto* label = box.findChild<QLabel*>(QLatin1String(name));
            QTRY_VERIFY2(readable(label, QPalette::WindowText, QPalette::Window), name);
            QCOMPARE(label->palette().color(QPalette::WindowText).hue(), 240);
        }
    }

    // A maximise request, as a title bar drawn by Qt sends it, leaves the
    // window in its normal state and at its size.
    void maximiseRequestLeavesTheWindowAsItIs_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }
    void maximiseRequestLeavesTheWindowAsItIs()
    {
        QFETCH(int, state);
        QWidget& form = *m_window->form;
        const QSize size = form.size();
        form.windowHandle()->setWindowStates(Qt::WindowState(state));
        QTest::qWait(50);
        QCOMPARE(form.windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(form.windowState(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(form.size(), size);
    }

    // The window's controls draw into the window's one surface, also once a
    // dialog of its own was shown: on Wayland a control with a window of its own
    // becomes a subsurface, left unpainted when the page below it changes.
    void controlsHaveNoWindowOfTheirOwn()
    {
        QWidget& form = *m_window->form;
        FakeDesktop desktop;
        InfoDialog box(desktop, &form);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.close();
        for (QWidget* control : form.findChildren<QWidget*>()) {
            if (control->isWindow())
                continue;
            QVERIFY2(!control->testAttribute(Qt::WA_NativeWindow) && !control->internalWinId(),
                     qPrintable(control->objectName()));
        }
    }

private:
    QPalette m_startPalette;
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
