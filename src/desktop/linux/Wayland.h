#pragma once

// What only a Wayland session on Linux needs; built on Linux alone.

#include <Qt>

class QWindow;

namespace voltaro {

// Sends the compositor the request that takes back a maximise or full-screen
// request of the window, in the same batch as that request. Does nothing
// outside a Wayland session.
void WithdrawFromCompositor(QWindow& window, Qt::WindowState state);

} // namespace voltaro
