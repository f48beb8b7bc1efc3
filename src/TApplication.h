#pragma once

// The application object: owns both windows for the whole run and starts
// them up in order.

#include "Desktop.h"
#include "Dialogs.h"

#include <QApplication>

#include <memory>

namespace voltaro {

class TForm1;
class TAboutBox;

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Creates the main window, then the info dialog hidden, shows the main
    // window and runs the event loop until it is closed.
    int Run();

private:
    MessageBoxDialogs m_dialogs;
    SystemDesktop m_desktop;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TAboutBox> m_aboutBox;
};

} // namespace voltaro
