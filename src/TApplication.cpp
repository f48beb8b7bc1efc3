#include "TApplication.h"

#include "BuildInfo.h"
#include "Fonts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Utf8.h"
#include "WindowStyle.h"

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

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title names the taskbar button and captions the application error
    // box. No display name: Qt would append it to every dialog's caption.
    setApplicationName(QStringLiteral("Voltaro"));
    if (m_qtTexts.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTexts);
    setApplicationVersion(FromUtf8(build::Version));
    setDesktopFileName(FromUtf8(build::DesktopId));
    setStyle(new WindowStyle);
    UseInterfaceFont();
}

TApplication::~TApplication() = default;

int TApplication::Run()
{
    m_form1 = std::make_unique<TForm1>(m_dialogs, m_desktop);
    m_aboutBox = std::make_unique<TAboutBox>(m_desktop);
    m_form1->setAboutBox(m_aboutBox.get());
    m_form1->show();
    return exec();
}

} // namespace voltaro
