#include "TApplication.h"

#include "BuildInfo.h"
#include "Fonts.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Utf8.h"
#include "WindowStyle.h"

namespace voltaro {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The title names the taskbar button and captions the application error box.
    setApplicationName(QStringLiteral("Voltaro"));
    setApplicationDisplayName(QStringLiteral("Voltaro"));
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
