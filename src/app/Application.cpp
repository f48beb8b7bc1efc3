#include "app/Application.h"

#include "BuildInfo.h"
#include "desktop/Fonts.h"
#include "window/InfoDialog.h"
#include "window/MainWindow.h"
#include "window/Pictures.h"
#include "window/WindowStyle.h"

#include <QLibraryInfo>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace voltaro {

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category; // categories are named by string literals
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The one fatal error while connecting is a display that cannot be used.
    if (type == QtFatalMsg) {
        std::fputs("Voltaro: Keine grafische Anzeige gefunden.\n", stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    heldMessages.push_back({type, context.category, message});
}

} // namespace

NoDisplayGuard::NoDisplayGuard()
{
    previousHandler = qInstallMessageHandler(HoldOrGiveUp);
}

NoDisplayGuard::~NoDisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : std::exchange(heldMessages, {}))
        qt_message_output(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category), held.text);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title names the taskbar button and captions the application error
    // box. No display name: Qt would append it to every dialog's caption.
    setApplicationName(QStringLiteral("Voltaro"));
    if (m_qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
    setApplicationVersion(QString::fromUtf8(build::Version));
    setDesktopFileName(QString::fromUtf8(build::DesktopId));
    // Fusion, the style the layout is made for, whatever style a platform
    // theme names: qt6ct names its own wrapper of Fusion, whose inner calls
    // would not reach our metrics, and the tab captions would be cut.
    setStyle(new WindowStyle(QStringLiteral("Fusion")));
    // Every window and dialog shows the program's icon, whoever creates it.
    setWindowIcon(Picture(QStringLiteral("logo128.png")));
    UseInterfaceFont();
}

Application::~Application() = default;

bool Application::event(QEvent* event)
{
    // A platform theme may set its own font once the program runs (qt6ct does,
    // just after start-up). The windows are laid out in pixels for this font,
    // so it goes straight back, before any window is laid out with the other.
    // The theme's palette and its other settings stay.
    if (event->type() == QEvent::ApplicationFontChange && font() != InterfaceFont())
        UseInterfaceFont();
    return QApplication::event(event);
}

int Application::run()
{
    m_mainWindow = std::make_unique<MainWindow>(m_dialogs, m_desktop);
    // Every dialog belongs to the main window.
    m_dialogs.setWindow(m_mainWindow.get());
    // The info dialog is made when it first opens, not before the first frame.
    m_mainWindow->setInfoDialog([this] {
        if (!m_infoDialog)
            m_infoDialog = std::make_unique<InfoDialog>(m_desktop, m_mainWindow.get());
        return m_infoDialog.get();
    });
    m_mainWindow->show();
    return exec();
}

} // namespace voltaro
