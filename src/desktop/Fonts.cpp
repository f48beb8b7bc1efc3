#include "desktop/Fonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace voltaro {

namespace {

// Only the families this system has, in their order; all of them where it has
// none. For a family it lacks, Qt asks fontconfig for stand-ins before it
// tries the next one named, a costly search before the first text is drawn
// (Qt 6.4.2; related: QTBUG-71737, the same cost on Windows).
QStringList Installed(const QStringList& families)
{
    const QStringList known = QFontDatabase::families();
    QStringList installed;
    for (const QString& family : families)
        if (known.contains(family, Qt::CaseInsensitive))
            installed.append(family);
    return installed.isEmpty() ? families : installed;
}

QFont PixelFont(const QStringList& families, int pixels)
{
    QFont font;
    font.setFamilies(Installed(families));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

QFont InterfaceFont()
{
    // DejaVu Sans Condensed matches Tahoma's widths within a pixel or two and
    // has a true bold face.
    return PixelFont({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")},
                     11);
}

QFont HeadingFont()
{
    QFont font = PixelFont({QStringLiteral("Georgia"), QStringLiteral("Gelasio"), QStringLiteral("DejaVu Serif")}, 19);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

void UseInterfaceFont()
{
    QApplication::setFont(InterfaceFont());
}

} // namespace voltaro
