// What a user sees of the program as it starts: the real application object
// with its fonts, style and texts, on a 1024 x 768 screen (at scale 2, one
// of twice the pixels). Tips, results, tabs, Qt's own texts and the message
// boxes' icons.

#include "ModalDialog.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "window/MessageTexts.h"

#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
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

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The screen the tests are laid out for, in the scale they run at.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 768));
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
        for (int i = 0; i <= lastTab; ++i)
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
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
