// What a user sees of the program as it starts: the real application object
// with its fonts, style and texts, on a 1024 x 768 screen (at scale 2, one
// of twice the pixels). Every control of the main window and the info dialog
// with its text, tooltip, place, font and colour; the menus, tips, results,
// tabs, Qt's own texts and the message boxes' icons.

#include "ModalDialog.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "window/InfoDialog.h"
#include "window/MessageTexts.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <map>

using namespace voltaro;
using namespace voltaro::test;

namespace {

// What a message box showed: its text label, its icon and where it stood.
struct Shown {
    int dialogs = 0;
    int rows = 0;
    QRect frame;
    QRect screen;
    QImage icon;
    qreal iconRatio = 0;
};

Shown ShowMessage(const std::function<void(Dialogs&)>& show)
{
    MessageBoxDialogs dialogs;
    Shown shown;
    shown.dialogs
        = InspectModalDialog([&] { show(dialogs); },
                             [&](QWidget& box) {
                                 const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                                 // The rows the label's text takes when laid out in the label's own width.
                                 const QFontMetrics metrics = label->fontMetrics();
                                 const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                                 const QRect used = metrics.boundingRect(label->contentsRect(), flags, label->text());
                                 shown.rows = qRound(qreal(used.height()) / metrics.lineSpacing());
                                 shown.frame = box.frameGeometry();
                                 shown.screen = box.screen()->availableGeometry();
                                 const QPixmap icon
                                     = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))->pixmap();
                                 shown.icon = icon.toImage();
                                 shown.iconRatio = icon.devicePixelRatio();
                             });
    return shown;
}

// The window a control is in.
enum class Form { Main, Info };

// How a control's text is lettered: in the program's interface face, Tahoma,
// or in Georgia, the heading's, at a size in pixels.
enum Style { Plain = 0, Bold = 1, Italic = 2, Underlined = 4 };
struct Lettering {
    bool heading = false;
    int pixels = 0;
    int style = Plain;
};
Lettering Tahoma(int pixels, int style = Plain)
{
    return {false, pixels, style};
}
Lettering Georgia(int pixels, int style = Plain)
{
    return {true, pixels, style};
}
// A picture or a frame, which shows no text.
const Lettering NoText;

// The families drawn with: Tahoma and Georgia where the system has them
// (Windows does), else the stand-ins the layout was checked with.
QString FamilyOf(const Lettering& lettering)
{
    const QString wanted = QLatin1String(lettering.heading ? "Georgia" : "Tahoma");
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    return QLatin1String(lettering.heading ? "DejaVu Serif" : "DejaVu Sans Condensed");
}

// The text colours of the rows. Black and blue read on the light grey of the
// style's own palette and are drawn as they are; red does not quite, and is
// drawn in a darker shade of itself (tst_desktop checks that it reads).
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);
const QColor NoColour;

// A field by the core's name, as the form names it.
const char* Name(Field field)
{
    return FactsOf(field).objectName;
}

// A button's or a menu's text as shown: the "&" before its access key is not
// drawn.
QString WithoutAccessKey(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QString ShownText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return WithoutAccessKey(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return group->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return edit->text();
    if (const auto* selector = qobject_cast<const QComboBox*>(&control))
        return selector->currentText();
    return {};
}

// The palette colour a control draws its text in.
QPalette::ColorRole TextRole(const QWidget& control)
{
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control))
        return QPalette::Text;
    if (qobject_cast<const QAbstractButton*>(&control))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

// The colour most of the picture's pixels have.
QColor MostPixels(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y)];
    return QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
}

// Alt alone, as a hand presses and releases it where the focus is.
void PressAlt(Window& w)
{
    QTest::keyPress(w.focus(), Qt::Key_Alt, Qt::AltModifier);
}
void ReleaseAlt(Window& w)
{
    QTest::keyRelease(w.focus(), Qt::Key_Alt);
}

// The control as it would look with its texts' access keys taken out.
QImage WithoutAccessKeys(QWidget& control)
{
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    QImage picture;
    if (auto* button = qobject_cast<QPushButton*>(&control)) {
        const QString text = button->text();
        button->setText(plain(text));
        picture = button->grab().toImage();
        button->setText(text);
    } else {
        std::vector<std::pair<QAction*, QString>> titles;
        for (QAction* title : control.actions()) {
            titles.emplace_back(title, title->text());
            title->setText(plain(title->text()));
        }
        picture = control.grab().toImage();
        for (const auto& [title, text] : titles)
            title->setText(text);
    }
    return picture;
}

} // namespace

Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(Lettering)

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The screen the tests are laid out for, in the scale they run at.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
    }

    // One row a control, named by its object name, in the order of the
    // layout: where it sits in which parent, in pixels at scale 1, and what it
    // shows as the window opens. A width of 0 is the text's own: the build
    // gives those texts, or the font sets how wide they come out.
    void controlsLookAsLaidOut_data()
    {
        // clang-format off
        QTest::addColumn<Form>("form");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<Lettering>("lettering");
        QTest::addColumn<QColor>("colour");
        const QString window = QStringLiteral("centralwidget");
        const QString none;
        QTest::newRow("titleLabel") << Form::Main << window << QRect(48, 8, 205, 23)
            << "Voltaro" << none << Georgia(19, Bold | Italic) << Black;
        QTest::newRow("logo") << Form::Main << window << QRect(256, 2, 48, 48)
            << "" << none << NoText << NoColour;
        QTest::newRow("pages") << Form::Main << window << QRect(8, 40, 305, 385)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("quitButton") << Form::Main << window << QRect(232, 433, 81, 25)
            << "Beenden" << none << Tahoma(11) << Black;
        QTest::newRow("calculateButton") << Form::Main << window << QRect(136, 433, 89, 25)
            << "Ausrechnen" << none << Tahoma(11) << Black;
        QTest::newRow("clearButton") << Form::Main << window << QRect(48, 433, 81, 25)
            << "Löschen" << none << Tahoma(11) << Black;

        const QString appliance = QStringLiteral("appliancePage");
        QTest::newRow("applianceHeading") << Form::Main << appliance << QRect(8, 8, 263, 13)
            << "Stromkosten einer Lampe oder Elektrogerätes" << none << Tahoma(11, Bold) << Blue;
        QTest::newRow("powerGroup") << Form::Main << appliance << QRect(8, 32, 281, 45)
            << "1. Schritt" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("powerLabel") << Form::Main << "powerGroup" << QRect(72, 19, 44, 13)
            << "Leistung:" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::Power)) << Form::Main << "powerGroup" << QRect(120, 16, 49, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("powerUnitLabel") << Form::Main << "powerGroup" << QRect(175, 19, 24, 13)
            << "Watt" << none << Tahoma(11) << Black;
        QTest::newRow("powerTip") << Form::Main << "powerGroup" << QRect(211, 16, 25, 17)
            << "" << "Tipps" << NoText << NoColour;
        QTest::newRow("calculatorIcon") << Form::Main << "powerGroup" << QRect(238, 17, 17, 17)
            << "" << "Taschenrechner" << NoText << NoColour;
        QTest::newRow("operatingTimeGroup") << Form::Main << appliance << QRect(8, 82, 281, 151)
            << "2. Schritt" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("operatingTimeLabel") << Form::Main << "operatingTimeGroup" << QRect(46, 30, 71, 13)
            << "Betriebsdauer:" << none << Tahoma(11) << Black;
        QTest::newRow("perYearNote") << Form::Main << "operatingTimeGroup" << QRect(9, 48, 109, 13)
            << "(bezogen auf ein Jahr)" << none << Tahoma(11) << Red;
        QTest::newRow(Name(Field::HoursPerDay)) << Form::Main << "operatingTimeGroup" << QRect(120, 16, 51, 21)
            << "24" << "Darf auch manuell eingegeben werden!" << Tahoma(11) << Black;
        QTest::newRow("hoursPerDayLabel") << Form::Main << "operatingTimeGroup" << QRect(175, 19, 78, 13)
            << "Stunden am Tag" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::DaysPerWeek)) << Form::Main << "operatingTimeGroup" << QRect(120, 38, 51, 21)
            << "7" << "Bitte auswählen..." << Tahoma(11) << Black;
        QTest::newRow("daysPerWeekLabel") << Form::Main << "operatingTimeGroup" << QRect(175, 42, 90, 13)
            << "Tage in der Woche" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::WeeksPerYear)) << Form::Main << "operatingTimeGroup" << QRect(120, 60, 51, 21)
            << "52" << "Bitte auswählen..." << Tahoma(11) << Black;
        QTest::newRow("weeksPerYearLabel") << Form::Main << "operatingTimeGroup" << QRect(175, 64, 76, 13)
            << "Wochen im Jahr" << none << Tahoma(11) << Black;
        QTest::newRow("daysPerYearGroup") << Form::Main << "operatingTimeGroup" << QRect(8, 83, 265, 57)
            << "Optional" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::DaysPerYear)) << Form::Main << "daysPerYearGroup" << QRect(110, 15, 51, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("daysPerYearLabel") << Form::Main << "daysPerYearGroup" << QRect(167, 18, 61, 13)
            << "Tage im Jahr" << none << Tahoma(11) << Black;
        QTest::newRow("daysPerYearTip") << Form::Main << "daysPerYearGroup" << QRect(240, 16, 25, 17)
            << "" << "Tipp" << NoText << NoColour;
        QTest::newRow("hoursOnlyNote") << Form::Main << "daysPerYearGroup" << QRect(9, 40, 250, 13)
            << "Dabei sind nur die 'Stunden am Tag' von Bedeutung!" << none << Tahoma(11) << Red;
        QTest::newRow("appliancePriceGroup") << Form::Main << appliance << QRect(8, 239, 281, 45)
            << "3. Schritt" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("appliancePriceLabel") << Form::Main << "appliancePriceGroup" << QRect(63, 19, 55, 13)
            << "Strompreis:" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::AppliancePrice)) << Form::Main << "appliancePriceGroup" << QRect(120, 16, 49, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("appliancePriceUnitLabel") << Form::Main << "appliancePriceGroup" << QRect(175, 19, 48, 13)
            << "Cent/kWh" << none << Tahoma(11) << Black;
        QTest::newRow("applianceResultGroup") << Form::Main << appliance << QRect(8, 289, 281, 65)
            << "Ergebnis" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("applianceConsumptionLabel") << Form::Main << "applianceResultGroup" << QRect(36, 19, 61, 13)
            << "Verbrauch:" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::ApplianceConsumption)) << Form::Main << "applianceResultGroup"
            << QRect(104, 16, 65, 19) << "" << none << Tahoma(11, Bold) << Red;
        QTest::newRow("applianceConsumptionUnitLabel") << Form::Main << "applianceResultGroup" << QRect(175, 18, 25, 13)
            << "kWh" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("applianceCostLabel") << Form::Main << "applianceResultGroup" << QRect(55, 40, 42, 13)
            << "Kosten:" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::ApplianceCost)) << Form::Main << "applianceResultGroup" << QRect(104, 37, 65, 19)
            << "" << none << Tahoma(11, Bold) << Red;
        QTest::newRow("applianceCostUnitLabel") << Form::Main << "applianceResultGroup" << QRect(175, 40, 7, 13)
            << "€" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::Period)) << Form::Main << "applianceResultGroup" << QRect(192, 36, 78, 21)
            << "im Jahr" << none << Tahoma(11, Bold) << Black;

        const QString meter = QStringLiteral("meterPage");
        QTest::newRow("meterHeading") << Form::Main << meter << QRect(8, 8, 230, 13)
            << "Gesamtkosten anhand des Stromzählers" << none << Tahoma(11, Bold) << Blue;
        QTest::newRow("readingsGroup") << Form::Main << meter << QRect(8, 32, 281, 81)
            << "1. Schritt" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("oldReadingLabel") << Form::Main << "readingsGroup" << QRect(42, 27, 76, 13)
            << "Zählerstand alt:" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::OldReading)) << Form::Main << "readingsGroup" << QRect(120, 24, 65, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("oldReadingUnitLabel") << Form::Main << "readingsGroup" << QRect(191, 27, 21, 13)
            << "kWh" << none << Tahoma(11) << Black;
        QTest::newRow("newReadingLabel") << Form::Main << "readingsGroup" << QRect(35, 51, 82, 13)
            << "Zählerstand neu:" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::NewReading)) << Form::Main << "readingsGroup" << QRect(120, 48, 65, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("newReadingUnitLabel") << Form::Main << "readingsGroup" << QRect(191, 51, 21, 13)
            << "kWh" << none << Tahoma(11) << Black;
        QTest::newRow("meterPriceGroup") << Form::Main << meter << QRect(8, 121, 281, 57)
            << "2. Schritt" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("meterPriceLabel") << Form::Main << "meterPriceGroup" << QRect(63, 27, 55, 13)
            << "Strompreis:" << none << Tahoma(11) << Black;
        QTest::newRow(Name(Field::MeterPrice)) << Form::Main << "meterPriceGroup" << QRect(120, 24, 49, 19)
            << "" << none << Tahoma(11) << Black;
        QTest::newRow("meterPriceUnitLabel") << Form::Main << "meterPriceGroup" << QRect(175, 27, 48, 13)
            << "Cent/kWh" << none << Tahoma(11) << Black;
        QTest::newRow("meterResultGroup") << Form::Main << meter << QRect(8, 186, 281, 65)
            << "Ergebnis" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("meterConsumptionLabel") << Form::Main << "meterResultGroup" << QRect(52, 19, 61, 13)
            << "Verbrauch:" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::MeterConsumption)) << Form::Main << "meterResultGroup" << QRect(120, 16, 65, 19)
            << "" << none << Tahoma(11, Bold) << Red;
        QTest::newRow("meterConsumptionUnitLabel") << Form::Main << "meterResultGroup" << QRect(191, 19, 25, 13)
            << "kWh" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("meterCostLabel") << Form::Main << "meterResultGroup" << QRect(30, 40, 86, 13)
            << "Gesamtkosten:" << none << Tahoma(11, Bold) << Black;
        QTest::newRow(Name(Field::MeterCost)) << Form::Main << "meterResultGroup" << QRect(120, 37, 65, 19)
            << "" << none << Tahoma(11, Bold) << Red;
        QTest::newRow("meterCostUnitLabel") << Form::Main << "meterResultGroup" << QRect(191, 40, 7, 13)
            << "€" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("noteGroup") << Form::Main << meter << QRect(8, 269, 281, 81)
            << "Hinweis" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("noteFirstLine") << Form::Main << "noteGroup" << QRect(8, 24, 215, 13)
            << "Die berechneten Gesamtkosten müssen nicht" << none << Tahoma(11) << Red;
        QTest::newRow("noteSecondLine") << Form::Main << "noteGroup" << QRect(8, 40, 166, 13)
            << "mit der jährlichen Abrechnung des " << none << Tahoma(11) << Red;
        QTest::newRow("noteThirdLine") << Form::Main << "noteGroup" << QRect(8, 56, 155, 13)
            << "Stromanbieters übereinstimmen!" << none << Tahoma(11) << Red;

        // The station's name and address of the default build settings.
        const QString station = QStringLiteral("stationPage");
        QTest::newRow("stationGroup") << Form::Main << station << QRect(8, 16, 281, 177)
            << "Radio Beispielwelle" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("stationBanner") << Form::Main << "stationGroup" << QRect(21, 32, 249, 129)
            << "" << none << NoText << NoColour;
        QTest::newRow("stationLink") << Form::Main << station << QRect(8, 200, 0, 13)
            << "https://radio.example.org/" << none << Tahoma(11, Underlined) << Blue;

        const QString dialog = QStringLiteral("infoDialog");
        const QString panel = QStringLiteral("panel");
        QTest::newRow("okButton") << Form::Info << dialog << QRect(279, 184, 75, 25)
            << "OK" << none << Tahoma(11) << Black;
        QTest::newRow("panel") << Form::Info << dialog << QRect(8, 8, 345, 169)
            << "" << none << NoText << NoColour;
        QTest::newRow("programIcon") << Form::Info << panel << QRect(8, 16, 129, 129)
            << "" << none << NoText << NoColour;
        QTest::newRow("productName") << Form::Info << panel << QRect(152, 16, 143, 16)
            << "Voltaro" << none << Tahoma(13, Bold) << Blue;
        QTest::newRow("version") << Form::Info << panel << QRect(152, 40, 0, 13)
            << "Version 2.0.2" << none << Tahoma(11) << Black;
        QTest::newRow("copyright") << Form::Info << panel << QRect(152, 58, 185, 26)
            << "Copyright © 2026 Voltaro-Entwickler" << none << Tahoma(11) << Black;
        QTest::newRow("usageNote") << Form::Info << panel << QRect(152, 88, 173, 52)
            << "Die Nutzung ist kostenlos. Alle Ergebnisse sind Schätzungen ohne Gewähr." << none << Tahoma(11) << Black;
        QTest::newRow("websiteLabel") << Form::Info << panel << QRect(152, 148, 56, 13)
            << "Webseite:" << none << Tahoma(11, Bold) << Black;
        QTest::newRow("websiteLink") << Form::Info << panel << QRect(216, 148, 0, 13)
            << "voltaro.example" << none << Tahoma(11, Underlined) << Blue;
        // clang-format on
    }
    void controlsLookAsLaidOut()
    {
        QFETCH(Form, form);
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(Lettering, lettering);
        QFETCH(QColor, colour);
        // The light palette the colours are given for, whatever the desktop's.
        const QPalette desktopPalette = QApplication::palette();
        const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(desktopPalette); });
        QApplication::setPalette(QApplication::style()->standardPalette());
        Window w;
        QVERIFY(w.active);
        InfoDialog about(w.desktop, w.form.get());
        QWidget* window = w.form.get();
        if (form == Form::Info) {
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            window = &about;
        }
        auto* control = window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // A control on a page is looked at with its page shown.
        auto* pages = w.get<QTabWidget>("pages");
        for (int page = 0; page < pages->count(); ++page)
            if (pages->widget(page)->isAncestorOf(control))
                w.showPage(page);
        QVERIFY(control->isVisible());

        QCOMPARE(control->parentWidget()->objectName(), parent);
        if (geometry.width() == 0)
            geometry.setWidth(control->sizeHint().width());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(ShownText(*control), text);
        QCOMPARE(control->toolTip(), toolTip);
        if (lettering.pixels) {
            const QFont font = control->font();
            QCOMPARE(QFontInfo(font).family(), FamilyOf(lettering));
            QCOMPARE(font.pixelSize(), lettering.pixels);
            QCOMPARE(font.bold(), bool(lettering.style & Bold));
            QCOMPARE(font.italic(), bool(lettering.style & Italic));
            QCOMPARE(font.underline(), bool(lettering.style & Underlined));
        }
        const QColor drawn = control->palette().color(TextRole(*control));
        if (colour == Red) {
            QCOMPARE(drawn.hue(), 0);
            QCOMPARE(drawn.saturation(), 255);
        } else if (colour.isValid()) {
            QCOMPARE(drawn, colour);
        }
    }

    void menusHoldTheirEntries_data()
    {
        // clang-format off
        QTest::addColumn<int>("menu"); // from the left of the menu bar
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries"); // a separator as "-"
        QTest::newRow("file") << 0 << "Datei" << QStringList{"Beenden"};
        QTest::newRow("question mark") << 1 << "?" << QStringList{"Webseite", "-", "Info..."};
        // clang-format on
    }
    void menusHoldTheirEntries()
    {
        QFETCH(int, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        Window w;
        QVERIFY(w.active);
        const QList<QAction*> menus = w.form->menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(WithoutAccessKey(menus.at(menu)->text()), title);
        QStringList shown;
        for (const QAction* entry : menus.at(menu)->menu()->actions())
            shown << (entry->isSeparator() ? QStringLiteral("-") : WithoutAccessKey(entry->text()));
        QCOMPARE(shown, entries);
    }

    void tipLinesStayWhole_data()
    {
        // clang-format off
        // The texts themselves are checked line by line in tst_helps; here only their rows.
        QTest::addColumn<QString>("tip");
        QTest::newRow("power tip") << PowerTip();
        QTest::newRow("days-per-year tip") << DaysPerYearTip();
        // clang-format on
    }
    void tipLinesStayWhole()
    {
        QFETCH(QString, tip);
        const Shown shown = ShowMessage([&](Dialogs& d) { d.showInformation(tip); });
        QCOMPARE(shown.dialogs, 1);
        QCOMPARE(shown.rows, tip.count(QLatin1Char('\r')) + 1);
        QVERIFY2(shown.screen.contains(shown.frame),
                 qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                                .arg(shown.frame.x())
                                .arg(shown.frame.y())
                                .arg(shown.frame.width())
                                .arg(shown.frame.height())));
    }

    void messageIconsAreSharpPictures_data()
    {
        // clang-format off
        QTest::addColumn<bool>("error");
        QTest::addColumn<QString>("picture");
        QTest::newRow("error") << true << ":/error32.png";
        QTest::newRow("information") << false << ":/info32.png";
        // clang-format on
    }
    void messageIconsAreSharpPictures()
    {
        QFETCH(bool, error);
        QFETCH(QString, picture);
        const Shown shown = ShowMessage([&](Dialogs& d) {
            if (error)
                d.showError(QStringLiteral("Bitte geben Sie die Leistung ein!"));
            else
                d.showInformation(QStringLiteral("Diese Eingabe ist nicht erforderlich."));
        });
        QCOMPARE(shown.dialogs, 1);
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        QCOMPARE(shown.iconRatio, ratio);
        // Drawn for this scale, pixel for pixel, not a smaller picture blown up.
        // Through a pixmap as the box's own picture went, since premultiplying
        // rounds differently with each processor's vector instructions.
        const QImage expected
            = QPixmap::fromImage(QImage(ratio > 1 ? QString(picture).replace(".png", "@2x.png") : picture)).toImage();
        QCOMPARE(shown.icon.size(), QSize(32, 32) * ratio);
        QCOMPARE(shown.icon.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32));
    }

    void resultsShowTheirFirstDigits_data()
    {
        // clang-format off
        QTest::addColumn<int>("page");
        QTest::addColumn<Typing>("inputs");
        QTest::addColumn<Typing>("results");
        QTest::addColumn<QList<Field>>("cutOff"); // the results wider than their field
        QTest::newRow("meter, largest readings")
            << 1 << Typing{{Field::OldReading, "0,01"}, {Field::NewReading, "99999999"}, {Field::MeterPrice, "999,9"}}
            << Typing{{Field::MeterConsumption, "99999998,99"}, {Field::MeterCost, "999899989,9"}}
            << QList<Field>{Field::MeterConsumption, Field::MeterCost};
        QTest::newRow("appliance, largest inputs")
            << 0 << Typing{{Field::Power, "9000"}, {Field::AppliancePrice, "1000"}}
            << Typing{{Field::ApplianceConsumption, "78840"}, {Field::ApplianceCost, "788399,96"}}
            << QList<Field>{Field::ApplianceCost};
        QTest::newRow("appliance, short results")
            << 0 << Typing{{Field::Power, "60"}, {Field::AppliancePrice, "25"}}
            << Typing{{Field::ApplianceConsumption, "525,6"}, {Field::ApplianceCost, "131,4"}}
            << QList<Field>{};
        // clang-format on
    }
    void resultsShowTheirFirstDigits()
    {
        QFETCH(int, page);
        QFETCH(Typing, inputs);
        QFETCH(Typing, results);
        QFETCH(QList<Field>, cutOff);
        Window w;
        QVERIFY(w.active);
        w.showPage(page);
        for (const auto& [input, text] : inputs)
            w.typeInto(input, text);
        w.key(Qt::Key_Return);
        QVERIFY(w.dialogs.shown.empty());
        for (const auto& [result, text] : results) {
            QLineEdit* field = w.edit(result);
            QCOMPARE(field->text(), text);
            // Shown from its first character: the caret at the start, and
            // the start at the left edge of the field.
            QCOMPARE(field->cursorPosition(), 0);
            QVERIFY(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 6);
            QCOMPARE(field->toolTip(), cutOff.contains(result) ? text : QString());
            QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Value), text);
        }
    }

    void tabsLeaveTheLogoFree()
    {
        if (qEnvironmentVariableIsSet("VOLTARO_UNDER_WINE"))
            QSKIP("Wine's Tahoma is not Windows': the tab row may come out a pixel wider than there");
        Window w;
        QVERIFY(w.active);
        const QTabBar* tabs = w.get<QTabWidget>("pages")->tabBar();
        QWidget* logo = w.get("logo");
        const int lastTab = tabs->count() - 1;
        const int tabsRight = tabs->mapTo(w.form.get(), tabs->tabRect(lastTab).topRight()).x();
        const int logoLeft = logo->mapTo(w.form.get(), QPoint(0, 0)).x();
        QVERIFY2(tabsRight < logoLeft,
                 qPrintable(QStringLiteral("tabs end at %1, logo starts at %2").arg(tabsRight).arg(logoLeft)));
        // Every caption whole, none cut short.
        QStringList captions;
        for (int i = 0; i <= lastTab; ++i) {
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
            captions << tabs->tabText(i);
        }
        QCOMPARE(captions, (QStringList{"Elektrogerät", "Stromzähler", "Empfehlenswert"}));
        QCOMPARE(tabs->elideMode(), Qt::ElideNone);
    }

    // After Alt alone, or Esc out of an open menu, the menu bar is worked by
    // keys: its current entry shows as highlighted as when its menu is open.
    void menuBarWorkedByKeysHighlightsItsEntry_data()
    {
        // clang-format off
        QTest::addColumn<bool>("fromOpenMenu");
        QTest::newRow("Alt alone") << false;
        QTest::newRow("Esc out of the open menu") << true;
        // clang-format on
    }
    void menuBarWorkedByKeysHighlightsItsEntry()
    {
        QFETCH(bool, fromOpenMenu);
        Window w;
        QVERIFY(w.active);
        QMenuBar* bar = w.form->menuBar();
        const auto entryColour = [bar](int entry) {
            return MostPixels(bar->grab(bar->actionGeometry(bar->actions().at(entry))).toImage());
        };
        const QColor atRest = entryColour(0);
        QCOMPARE(entryColour(1), atRest);
        if (fromOpenMenu) {
            w.key(Qt::Key_D, Qt::AltModifier);
            auto* file = w.get<QMenu>("fileMenu");
            QTRY_VERIFY(file->isVisible());
            QTest::keyClick(file, Qt::Key_Escape);
            QTRY_VERIFY(!file->isVisible());
        } else {
            PressAlt(w);
            ReleaseAlt(w);
        }
        QVERIFY(bar->hasFocus());
        QCOMPARE(entryColour(0), bar->palette().color(QPalette::Highlight));
        QCOMPARE(entryColour(1), atRest);
        w.key(Qt::Key_Escape);
        QCOMPARE(w.focus(), w.get(Field::Power));
        QCOMPARE(entryColour(0), atRest);
    }

    // The access keys' letters are underlined while Alt is held, and at rest
    // the controls look as if they had no access key.
    void accessKeysAreUnderlinedOnlyWhileAltIsHeld_data()
    {
        // clang-format off
        QTest::addColumn<QString>("control");
        QTest::newRow("menu bar") << "mainMenu";
        QTest::newRow("Beenden") << "quitButton";
        QTest::newRow("Ausrechnen") << "calculateButton";
        QTest::newRow("Löschen") << "clearButton";
        // clang-format on
    }
    void accessKeysAreUnderlinedOnlyWhileAltIsHeld()
    {
        QFETCH(QString, control);
        Window w;
        QVERIFY(w.active);
        QWidget* shown = w.get(control.toLatin1());
        const QImage atRest = shown->grab().toImage();
        QCOMPARE(atRest, WithoutAccessKeys(*shown));
        PressAlt(w);
        QVERIFY2(shown->grab().toImage() != atRest, "no key underlined");
        ReleaseAlt(w);
        // Released alone, Alt leaves the menu bar worked by keys; Esc leaves that.
        w.key(Qt::Key_Escape);
        QCOMPARE(shown->grab().toImage(), atRest);
    }

    void qtTextsAreGerman()
    {
        QLineEdit field;
        std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        QStringList texts;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
        QCOMPARE(texts,
                 (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren", "Einf&ügen", "Löschen",
                              "Alles auswählen"}));
        QMessageBox box(QMessageBox::NoIcon, {}, {}, QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
};

int main(int argc, char* argv[])
{
    // The program's own application object: fonts, style, texts.
    Application application(argc, argv);
    LookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_look.moc"
