#pragma once

#include <QFont>

namespace voltaro {

// The window's fonts are set in pixels: the layout is laid out for them.
// Where Tahoma or Georgia is missing, fonts with close metrics stand in.

// Tahoma 11 px, for the whole application.
QFont InterfaceFont();
// Georgia 19 px, bold italic, for the heading.
QFont HeadingFont();

// Sets the interface font for the whole application.
void UseInterfaceFont();

} // namespace voltaro
