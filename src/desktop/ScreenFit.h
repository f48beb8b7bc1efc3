#pragma once

// A window of a fixed size on the screen it opens on, whatever the scale.
//
// The layout is given in pixels, and Qt scales it per process and screen: at
// a large scale on a small screen the window is taller or wider than the
// screen's work area. Centred there, its title bar and menu would lie above
// the top edge and its buttons below the bottom one. Where it does not fit,
// it is cut to the work area at the work area's edge instead, and its
// content scrolls.

#include <QMargins>
#include <QRect>
#include <QSize>

class QMainWindow;
class QScreen;
class QWidget;

namespace voltaro {

// The window's frame, title bar included, for a client area of the given
// size: centred on the work area in each direction where it fits whole,
// else starting at the work area's edge and cut to it.
QRect FrameOnWorkArea(QSize client, const QMargins& frame, const QRect& workArea);

// The frame the window manager puts around the window, rounded up to whole
// pixels; before it is shown, a frame such as window managers put.
QMargins WindowFrame(const QWidget& window);

// The screen a window that belongs to no other opens on: the one with the
// pointer, as Qt centres such a dialog, or else the primary screen.
QScreen* ScreenToOpenOn();

// Places the window on the screen it opens on, centred where it fits, and
// keeps it usable when its screen changes (another monitor, another scale),
// moved as little as it takes to lie within the work area there: where it
// does not fit, its central widget scrolls inside a window that does, and
// the control with the focus is scrolled into view.
void KeepOnScreen(QMainWindow& window);

} // namespace voltaro
