#pragma once

#include <QIcon>
#include <QPixmap>

class QLabel;

namespace voltaro {

// A built-in picture by its file name in assets/, with its @2x variant for
// high-density screens.
QIcon Picture(const QString& name);

// A picture in the program's resources, PNG unless its name ends in ".jpg",
// read without asking the image plugins which format it is in.
QPixmap ReadPicture(const QString& path);

// Shows a built-in picture of the given size in a label, sharp at the label's
// device pixel ratio.
void ShowPicture(QLabel& label, const QString& name, QSize size);

} // namespace voltaro
