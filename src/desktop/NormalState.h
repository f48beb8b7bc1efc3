#pragma once

// Windows of a fixed size stay in their normal state.
//
// On Wayland Qt draws the title bar itself, with a maximise button on every
// window. A compositor answers a maximise request with its own size and,
// like weston, ends the connection of a client that keeps another one (Qt
// 6.4.2 and 6.8.2, weston 10 and 14; related: QTBUG-120035, Qt holding a
// window to its size hints against the compositor's size).

class QWidget;

namespace voltaro {

// Takes back any request to maximise the window or show it full screen before
// the compositor answers it, from the window's first show on.
void KeepNormalState(QWidget& window);

} // namespace voltaro
