// The floor for Voltaro's start-up: a Qt Widgets main window of the same
// outer size with a single label, no pictures, no menu, no style sheet.
// Started by startup_driver next to the real program.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QLabel(QStringLiteral("Bare"), &window));
    window.setFixedSize(320, 480);
    window.show();
    return application.exec();
}
