// What the program asks of Windows itself when it starts the calculator: a
// normal window. A stand-in calculator (CalculatorStandin.cpp) records the show
// mode Windows handed it.

#include "desktop/Desktop.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace voltaro;

class SystemDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void calculatorOpensAsANormalWindow()
    {
        const QString calculator = qEnvironmentVariable("VOLTARO_CALCULATOR_STANDIN");
        QVERIFY2(QFile::exists(calculator), qPrintable(calculator));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString record = folder.filePath(QStringLiteral("show-mode.txt"));
        // The stand-in is started as the calculator is, with this program's environment.
        qputenv("VOLTARO_STANDIN_RECORD", QDir::toNativeSeparators(record).toUtf8());
        const auto forget = qScopeGuard([] { qunsetenv("VOLTARO_STANDIN_RECORD"); });

        QVERIFY(SystemDesktop().startDetached(calculator));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 30000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed(), QByteArray("show=1 mode=1"));
    }
};

QTEST_GUILESS_MAIN(SystemDesktopTest)
#include "tst_systemdesktop.moc"
