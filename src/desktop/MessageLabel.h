#pragma once

class QLabel;
class QMessageBox;

namespace voltaro {

// The label a message box shows its text in, or none. Qt has no call that
// gives it: it is the QLabel that QMessageBox makes inside and names
// "qt_msgbox_label" (Qt 6.4.2 and 6.8.2). Where a Qt version names it
// otherwise, each caller leaves the box as Qt makes it.
QLabel* MessageLabel(const QMessageBox& box);

} // namespace voltaro
