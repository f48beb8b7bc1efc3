#include "Fonts.h"

#include <QApplication>

namespace voltaro {

namespace {

QFont PixelFont(const QStringList& families, int pixels)
{
    QFont font;
    font.setFamilies(families);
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
