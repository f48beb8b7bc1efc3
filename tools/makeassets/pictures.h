#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <functional>

class QPainter;

namespace pictures {

// Every picture is drawn in logical units of its 1x size; render() scales
// the painter, so the 2x file is the same drawing with twice the pixels.
using Drawing = std::function<void(QPainter&)>;

QImage render(QSize logical, int scale, const Drawing& draw, QColor background = Qt::transparent);

// The program's mark: a lightning bolt over a meter dial. size is the
// logical edge; small sizes leave out detail that would only blur.
void logo(QPainter& p, int size);

void tip(QPainter& p);        // 16: light bulb
void calculator(QPainter& p); // 16: pocket calculator
void quit(QPainter& p);       // 16: open door with an arrow leading out
void calculate(QPainter& p);  // 16: "=" on a green key
void clear(QPainter& p);      // 16: eraser
void website(QPainter& p);    // 64: globe
void info(QPainter& p);       // 128: "i" in a circle
void errorSign(QPainter& p);  // 32: white cross on a red disc (error messages)
void infoSign(QPainter& p);   // 32: "i" on a blue disc (information messages)

// 240x120 banner of the recommended station. Needs the bold font loaded.
void banner(QPainter& p, const QString& boldFamily);

} // namespace pictures
