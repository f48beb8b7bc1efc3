// The captions the window system shows in the title bars, read back from the
// X server as a window manager reads them (_NET_WM_NAME). Runs on the xcb
// platform under a virtual X display.

#include "ModalDialog.h"
#include "WindowTest.h"
#include "app/Application.h"
#include "window/InfoDialog.h"

#include <QProcess>
#include <QRegularExpression>

using namespace voltaro;
using namespace voltaro::test;

namespace {

// The title bar text of a window, as the X server holds it.
QString WindowManagerName(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000) || xprop.exitCode() != 0)
        return QStringLiteral("<xprop failed: %1>").arg(QString::fromLocal8Bit(xprop.readAllStandardError()));
    // _NET_WM_NAME(UTF8_STRING) = "Fehler"
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("= \"(.*)\"$")).match(output);
    return match.hasMatch() ? match.captured(1) : output;
}

} // namespace

class CaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void messageBoxCaptions_data()
    {
        // clang-format off
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("error dialog") << int(ShownDialog::Error) << "Fehler";
        QTest::newRow("information dialog") << int(ShownDialog::Information) << "Informationen";
        QTest::newRow("application error box") << int(ShownDialog::ApplicationError) << "Voltaro";
        // clang-format on
    }
    void messageBoxCaptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        MessageBoxDialogs dialogs;
        const QString text = QStringLiteral("Die Leistung wurde nicht eingegeben!");
        QString shown;
        const int seen = InspectModalDialog([&] { ShowDialog(dialogs, ShownDialog::Kind(kind), text); },
                                            [&](QWidget& box) { shown = WindowManagerName(box); });
        QCOMPARE(seen, 1);
        QCOMPARE(shown, caption);
    }

    void windowCaptions()
    {
        Window w;
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        QCOMPARE(WindowManagerName(*w.form), QStringLiteral("Voltaro"));
        InfoDialog about(w.desktop);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(WindowManagerName(about), QStringLiteral("Info"));
    }
};

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    CaptionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_captions.moc"
