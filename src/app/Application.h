#pragma once

// The application object: owns both windows for the whole run and starts
// them up in order.

#include "desktop/Desktop.h"
#include "window/Dialogs.h"

#include <QApplication>
#include <QTranslator>

#include <memory>
#include <vector>

namespace voltaro {

class MainWindow;
class InfoDialog;

// Stands guard while the application object connects to the display. Qt
// reports a display it cannot reach with English advice and an abort; the
// user gets one German line and exit code 1 instead. Whatever else Qt says
// meanwhile is held back and passed on once the connection stands.
class NoDisplayGuard {
public:
    NoDisplayGuard();
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Creates the main window, shows it and runs the event loop until it is
    // closed. The info dialog is created when it first opens.
    int run();

protected:
    bool event(QEvent* event) override;

private:
    // Qt's own texts (context menus, standard buttons) in German, whatever
    // the user's locale: the whole program is German.
    QTranslator m_qtTexts;
    MessageBoxDialogs m_dialogs;
    SystemDesktop m_desktop;
    std::unique_ptr<MainWindow> m_mainWindow;
    // A child of the main window, so it goes first.
    std::unique_ptr<InfoDialog> m_infoDialog;
};

} // namespace voltaro
