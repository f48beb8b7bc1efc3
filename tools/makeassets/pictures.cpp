/*
 * Paints the program's icons, message signs and station banner as vector shapes and turns them
 * into images. render() creates the image, scales a painter to it and hands that painter to a
 * drawing function, which works in fixed logical coordinates and does not learn the scale. Shapes
 * are painted back to front, so the order of the calls decides what covers what. Most drawing
 * functions leave their last pen and brush set, which is harmless under render() because each
 * picture gets a fresh painter; logo() restores the state it found and can be placed inside
 * another drawing.
 */
#include "pictures.h"

#include <QFont>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace pictures {
namespace {

// The palette shared by the logo and the icons.
const QColor navyLight(0x2f, 0x5f, 0x96);
const QColor navy(0x1e, 0x3a, 0x5f);
const QColor navyDark(0x12, 0x26, 0x44);
const QColor steel(0xb8, 0xcd, 0xe6);
const QColor yellow(0xff, 0xd2, 0x3f);
const QColor orange(0xf5, 0x8a, 0x1e);
const QColor amberDark(0x7a, 0x3d, 0x00);

// Takes the colour by value, so the shared palette constants stay untouched. alpha runs from 0
// (invisible) to 255 (opaque).
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// width is in logical units and grows with the painter's scale. A stroke lies half on each side of
// its path, which is why many outlines below sit on .5 coordinates: a 1-unit line at 2.5 covers
// exactly 2 to 3.
QPen pen(const QColor& color, qreal width)
{
    QPen p(color, width);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The bolt in the logo's 100-unit box.
QPolygonF boltShape()
{
    return QPolygonF({{57, 4}, {75, 4}, {55, 38}, {72, 38}, {31, 97}, {43, 55}, {24, 55}});
}

// The gradient runs from y 4 to y 97, the top and bottom of boltShape(); change both together or
// the bolt loses the ends of its colour range.
QLinearGradient boltFill()
{
    QLinearGradient g(0, 4, 0, 97);
    g.setColorAt(0.0, QColor(0xff, 0xe6, 0x6e));
    g.setColorAt(0.45, yellow);
    g.setColorAt(1.0, orange);
    return g;
}

} // namespace

QImage render(QSize logical, int scale, const Drawing& draw, QColor background)
{
    QImage image(logical * scale, QImage::Format_ARGB32_Premultiplied);
    // The pixels of a new QImage are uninitialised, so the fill is needed even for a transparent
    // background.
    image.fill(background);
    {
        // The inner block ends the painter before the image is returned, so no painter is still
        // active on it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        draw(p);
    }
    return image;
}

void logo(QPainter& p, int size)
{
    enum Detail { Small, Medium, Full };
    // Chosen by logical size, not by pixels: 16 and 24 are Small, 32 and 48 Medium, 64 and above
    // Full. A 16-unit logo rendered at scale 2 therefore stays Small.
    const Detail detail = size <= 24 ? Small : size <= 48 ? Medium : Full;

    p.save();
    p.scale(size / 100.0, size / 100.0);
    // For size 16 this is 6.25 units, for size 32 it is 3.125. Widths based on it stay one logical
    // pixel wide at whatever size is drawn.
    const qreal pixel = 100.0 / size; // one 1x pixel in the 100-unit box
    const QPointF centre(50, 50);

    // Dial face. A light rim keeps it apart from dark panels too.
    const qreal radius = detail == Small ? 49.5 : 47;
    QLinearGradient face(0, 0, 0, 100);
    face.setColorAt(0, navyLight);
    face.setColorAt(1, navyDark);
    p.setBrush(face);
    const qreal rimWidth = detail == Full ? 3 : pixel;
    p.setPen(pen(detail == Small ? navyDark : steel, rimWidth));
    // Half the rim width is taken off because the stroke straddles the ellipse. In Full detail the
    // path has radius 45.5 and the rim covers 44 to 47, ending exactly at radius.
    p.drawEllipse(centre, radius - rimWidth / 2, radius - rimWidth / 2);

    QPainterPath disc;
    // The face inside the rim, used below to clip the bolt's shadow.
    disc.addEllipse(centre, radius - rimWidth, radius - rimWidth);

    if (detail == Full) {
        // Sheen on the upper half of the glass.
        QLinearGradient sheen(0, 5, 0, 55);
        sheen.setColorAt(0, withAlpha(Qt::white, 60));
        sheen.setColorAt(1, withAlpha(Qt::white, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sheen);
        p.drawEllipse(QRectF(14, 6, 72, 46));
    }

    if (detail != Small) {
        // Scale ticks from lower left over the top to lower right, as on a meter.
        const int ticks = detail == Full ? 11 : 7;
        const qreal outer = radius - (detail == Full ? 8 : 6);
        for (int i = 0; i < ticks; ++i) {
            // Spreads the ticks evenly over 250 degrees, from 215 down to -35. With 11 ticks the
            // step is 25 degrees and tick 5 points straight up at 90. The tick count must stay
            // above 1, or the division fails.
            const qreal angle = (215.0 - 250.0 * i / (ticks - 1)) * std::numbers::pi / 180.0;
            // Both tick counts are odd, so the first and the last tick are long ones.
            const bool major = i % 2 == 0;
            const qreal length = detail == Full ? (major ? 10 : 6) : (major ? 9 : 6);
            // Medium ticks never get thinner than 3 units: size 32 gives 1.3 * 3.125, about 4.06,
            // while size 48 gives about 2.71 and is raised to 3.
            const qreal width = detail == Full ? (major ? 3.5 : 2.5) : std::max(3.0, 1.3 * pixel);
            // The sine is negated because y grows downwards on the painter, while the angles count
            // anticlockwise from the right.
            const QPointF dir(std::cos(angle), -std::sin(angle));
            p.setPen(pen(withAlpha(steel, major ? 255 : 190), width));
            p.drawLine(centre + dir * (outer - length), centre + dir * outer);
        }
    }

    QPolygonF bolt = boltShape();
    if (detail == Small) {
        // Keep the bolt inside the dial: at this size an outline would eat it.
        QTransform shrink;
        // QTransform applies the last call first: the box centre moves to the origin, the bolt
        // shrinks, and it lands on (50, 51). Its top goes from y 4 to 11.44 and its bottom from 97
        // to 91.42.
        shrink.translate(50, 51).scale(0.86, 0.86).translate(-50, -50);
        bolt = shrink.map(bolt);
    } else {
        p.save();
        // Without the clip the shadow would spill past the dial: the bolt's lower tip at (31, 97)
        // is shifted to (34.5, 100.5). The restore below lifts the clip again, so the bolt itself
        // may cross the rim.
        p.setClipPath(disc);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 90));
        p.drawPolygon(bolt.translated(3.5, 3.5));
        p.restore();
    }

    p.setBrush(boltFill());
    if (detail == Small)
        p.setPen(Qt::NoPen);
    else
        p.setPen(pen(amberDark, detail == Full ? 3 : pixel));
    p.drawPolygon(bolt);

    p.restore();
}

void tip(QPainter& p)
{
    QPainterPath glass;
    glass.addEllipse(QPointF(8, 6), 5, 5);
    QPainterPath neck;
    neck.moveTo(5.2, 8.6);
    neck.lineTo(10.8, 8.6);
    neck.lineTo(10, 12);
    neck.lineTo(6, 12);
    neck.closeSubpath();
    // Merged into one outline, so the pen draws no seam where the neck overlaps the glass.
    glass = glass.united(neck);

    QRadialGradient lit(QPointF(7, 5), 6.5);
    lit.setColorAt(0, QColor(0xff, 0xfb, 0xd6));
    lit.setColorAt(0.5, QColor(0xff, 0xe0, 0x4a));
    lit.setColorAt(1, QColor(0xf5, 0xb0, 0x10));
    p.setBrush(lit);
    p.setPen(pen(QColor(0xa8, 0x6a, 0x00), 1));
    p.drawPath(glass);

    p.setPen(pen(withAlpha(Qt::white, 220), 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // highlight runs from 100 to 180 degrees, on the upper left.
    p.drawArc(QRectF(5, 3, 5, 5), 100 * 16, 80 * 16);

    // Screw base, on whole pixels so the threads stay sharp.
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(6, 12, 4, 1), QColor(0xc9, 0xcd, 0xd3));
    p.fillRect(QRectF(6, 13, 4, 1), QColor(0x8a, 0x90, 0x99));
    p.fillRect(QRectF(7, 14, 2, 1), QColor(0x4c, 0x52, 0x5a));
}

void calculator(QPainter& p)
{
    QLinearGradient body(0, 0, 0, 16);
    body.setColorAt(0, QColor(0x4f, 0x60, 0x78));
    body.setColorAt(1, QColor(0x2c, 0x38, 0x48));
    p.setBrush(body);
    p.setPen(pen(QColor(0x1a, 0x22, 0x2d), 1));
    p.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);

    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(4, 2, 8, 3), QColor(0xbf, 0xe3, 0xa8));
    p.fillRect(QRectF(9, 3, 2, 1), QColor(0x3d, 0x55, 0x33)); // a digit on the display

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const bool equals = row == 2 && col == 2;
            // Keys are 2 units wide with a 1-unit gap: columns start at 4, 7 and 10, rows at 6, 9
            // and 12. Whole units keep their edges sharp at 1x.
            p.fillRect(QRectF(4 + 3 * col, 6 + 3 * row, 2, 2), equals ? orange : QColor(0xe8, 0xec, 0xf1));
        }
    }
}

void quit(QPainter& p)
{
    // Dark opening in the frame.
    p.setBrush(QColor(0x2b, 0x21, 0x18));
    p.setPen(pen(QColor(0x6b, 0x4e, 0x2e), 1));
    p.drawRect(QRectF(2.5, 1.5, 8, 13));

    // The door leaf swung open towards us on its left hinge.
    QLinearGradient wood(2, 0, 8, 0);
    wood.setColorAt(0, QColor(0xd9, 0x95, 0x50));
    wood.setColorAt(1, QColor(0xa8, 0x64, 0x2a));
    p.setBrush(wood);
    p.setPen(pen(QColor(0x6b, 0x3e, 0x14), 1));
    p.drawPolygon(QPolygonF({{2.5, 1.5}, {7, 3}, {7, 15.5}, {2.5, 14.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xe0, 0x8a));
    p.drawEllipse(QPointF(5.8, 9), 0.7, 0.7);

    // Arrow leading out, with a light edge so it stands off the door.
    QPainterPath arrow;
    arrow.addRect(QRectF(7, 7, 4.5, 2));
    QPainterPath head;
    head.moveTo(11, 3.5);
    head.lineTo(15.5, 8);
    head.lineTo(11, 12.5);
    head.closeSubpath();
    // The shaft reaches 11.5 and the head starts at 11; the overlap lets both merge into a single
    // outline.
    arrow = arrow.united(head);
    p.setPen(pen(withAlpha(Qt::white, 230), 1.5));
    p.setBrush(Qt::NoBrush);
    // The light outline goes first. The red fill then covers its inner half and leaves an edge of
    // 0.75 units around the arrow.
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd6, 0x2e, 0x2e));
    p.drawPath(arrow);
}

void calculate(QPainter& p)
{
    QLinearGradient key(0, 1, 0, 15);
    key.setColorAt(0, QColor(0x6c, 0xcf, 0x7a));
    key.setColorAt(1, QColor(0x2a, 0x93, 0x3b));
    p.setBrush(key);
    p.setPen(pen(QColor(0x1d, 0x6e, 0x2a), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);

    p.setPen(Qt::NoPen);
    // Two bars of 2 units with a gap of 2 between them, from y 5 to 11, which centres the sign on
    // the key's middle at 8.
    p.fillRect(QRectF(4, 5, 8, 2), Qt::white);
    p.fillRect(QRectF(4, 9, 8, 2), Qt::white);
}

void clear(QPainter& p)
{
    // Trace left on the paper.
    p.setPen(pen(QColor(0x9a, 0xa1, 0xab), 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(4.5, 14.5));
    p.drawLine(QPointF(7, 14.5), QPointF(8.5, 14.5));

    p.save();
    // Moving the origin before rotating makes the eraser turn about its own centre, since its
    // rectangle is centred on (0, 0). A negative angle lifts the right end.
    p.translate(9, 7);
    p.rotate(-35);
    const QRectF whole(-6.5, -3, 13, 6);
    QPainterPath shape;
    shape.addRoundedRect(whole, 1.3, 1.3);
    // The colour bands are plain rectangles; the clip gives them the rounded corners.
    p.setClipPath(shape);
    p.fillRect(QRectF(-6.5, -3, 7, 6), QColor(0xf2, 0x7b, 0x8f));
    p.fillRect(QRectF(0.5, -3, 6, 6), QColor(0x4a, 0x7b, 0xd6));
    p.fillRect(QRectF(-6.5, -3, 13, 1.5), withAlpha(Qt::white, 70));
    // Clipping goes off before the outline is stroked, or the outer half of the pen would be cut
    // away.
    p.setClipping(false);
    p.setPen(pen(QColor(0x3a, 0x2a, 0x33), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.drawLine(QPointF(0.5, -3), QPointF(0.5, 3));
    p.restore();
}

void website(QPainter& p)
{
    const QPointF c(32, 32);
    const qreal r = 28.5;
    QPainterPath sphere;
    sphere.addEllipse(c, r, r);

    // The focal point lies up and left of the centre, which moves the brightest spot there and
    // makes the flat disc look round.
    QRadialGradient sea(c, r, QPointF(23, 21));
    sea.setColorAt(0, QColor(0x9f, 0xd3, 0xff));
    sea.setColorAt(0.55, QColor(0x3f, 0x8e, 0xdb));
    sea.setColorAt(1, QColor(0x1c, 0x4f, 0x97));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawPath(sphere);

    p.save();
    // Land, grid and shine are cut to the globe; the grid lines are drawn across the full 64 units
    // and rely on this.
    p.setClipPath(sphere);

    // Free-form land masses; they only need to read as "land".
    QPainterPath land;
    land.moveTo(10, 16);
    land.cubicTo(16, 8, 27, 9, 30, 15);
    land.cubicTo(32, 20, 25, 22, 25, 27);
    land.cubicTo(25, 33, 19, 35, 16, 30);
    land.cubicTo(13, 26, 6, 24, 10, 16);
    // Each moveTo starts a separate land mass in the same path. They do not overlap, so the
    // odd-even rule leaves no holes.
    land.moveTo(36, 34);
    land.cubicTo(42, 31, 50, 34, 49, 41);
    land.cubicTo(48, 48, 42, 55, 37, 52);
    land.cubicTo(33, 49, 36, 43, 33, 40);
    land.cubicTo(31, 37, 33, 35, 36, 34);
    land.moveTo(41, 12);
    land.cubicTo(47, 10, 56, 15, 58, 22);
    land.cubicTo(54, 25, 48, 21, 44, 22);
    land.cubicTo(40, 22, 37, 15, 41, 12);
    QLinearGradient green(0, 8, 0, 56);
    green.setColorAt(0, QColor(0x7b, 0xd0, 0x6e));
    green.setColorAt(1, QColor(0x2f, 0x8a, 0x3e));
    p.setBrush(green);
    p.drawPath(land);

    // Grid: parallels are straight when seen from the equator.
    p.setPen(pen(withAlpha(Qt::white, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    for (qreal y : {18.0, 32.0, 46.0})
        p.drawLine(QPointF(0, y), QPointF(64, y));
    p.drawLine(QPointF(32, 0), QPointF(32, 64));
    // Meridians are ellipses of the globe's full height, so they meet at the poles; the
    // half-widths 12 and 22 place them between the centre line and the edge.
    for (qreal rx : {12.0, 22.0})
        p.drawEllipse(c, rx, r);

    QRadialGradient shine(QPointF(22, 17), 16);
    shine.setColorAt(0, withAlpha(Qt::white, 120));
    shine.setColorAt(1, withAlpha(Qt::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(22, 17), 16, 16);
    // Lifts the clip, so the outline below keeps its full width.
    p.restore();

    p.setPen(pen(QColor(0x14, 0x3f, 0x7a), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sphere);
}

void info(QPainter& p)
{
    const QPointF c(64, 64);
    QLinearGradient face(0, 6, 0, 122);
    face.setColorAt(0, QColor(0x5a, 0xa2, 0xee));
    face.setColorAt(1, QColor(0x1a, 0x55, 0xa8));
    p.setBrush(face);
    p.setPen(pen(QColor(0x15, 0x45, 0x8a), 3));
    // With the 3-unit pen the disc ends at radius 60, which leaves a margin of 4 units on each
    // side.
    p.drawEllipse(c, 58.5, 58.5);

    p.setBrush(Qt::NoBrush);
    p.setPen(pen(withAlpha(Qt::white, 70), 2));
    p.drawEllipse(c, 52, 52);

    QLinearGradient gloss(0, 8, 0, 64);
    gloss.setColorAt(0, withAlpha(Qt::white, 80));
    gloss.setColorAt(1, withAlpha(Qt::white, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(20, 9, 88, 56));

    QPainterPath letter;
    letter.addEllipse(QPointF(64, 34), 10, 10);
    // Serif, stem and foot as separate pieces: overlapping subpaths of one
    // path would cancel out under the odd-even rule.
    for (const QRectF& piece : {QRectF(48, 50, 24, 11), QRectF(56, 50, 16, 50), QRectF(46, 91, 36, 11)}) {
        QPainterPath part;
        part.addRoundedRect(piece, 3, 3);
        letter = letter.united(part);
    }

    // The shadow is the same letter moved down by 2.5 units and has to be painted before the white
    // one.
    p.setBrush(withAlpha(navyDark, 90));
    p.drawPath(letter.translated(0, 2.5));
    p.setBrush(Qt::white);
    p.drawPath(letter);
}

namespace {

// The glossy disc under the mark of a 32-unit message sign, shaded from top
// to bottom with a rim of its own colour.
void signDisc(QPainter& p, const QColor& top, const QColor& bottom, const QColor& rim)
{
    const QPointF c(16, 16);
    QLinearGradient face(0, 2, 0, 30);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setBrush(face);
    p.setPen(pen(rim, 1));
    p.drawEllipse(c, 14.5, 14.5);

    QLinearGradient gloss(0, 3, 0, 16);
    gloss.setColorAt(0, withAlpha(Qt::white, 90));
    gloss.setColorAt(1, withAlpha(Qt::white, 0));
    // infoSign() sets no pen after signDisc(), so its letter has no outline only because NoPen is
    // still in force from here.
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(6, 2.5, 20, 13));
}

} // namespace

void errorSign(QPainter& p)
{
    // A red disc with a white cross, the usual mark of an error message.
    signDisc(p, QColor(0xf0, 0x5a, 0x4a), QColor(0xb3, 0x1b, 0x12), QColor(0x8a, 0x12, 0x0c));

    // Shadow strokes, half a unit wider than the white ones and one unit lower, painted first so
    // that only their edges show.
    p.setPen(pen(withAlpha(QColor(0x5a, 0x08, 0x04), 90), 4.5));
    p.drawLine(QPointF(10.5, 11), QPointF(21.5, 22));
    p.drawLine(QPointF(21.5, 11), QPointF(10.5, 22));
    p.setPen(pen(Qt::white, 4));
    p.drawLine(QPointF(10.5, 10), QPointF(21.5, 21));
    p.drawLine(QPointF(21.5, 10), QPointF(10.5, 21));
}

void infoSign(QPainter& p)
{
    // The "i" of the info menu item, drawn anew for 32 units: at a quarter
    // of the big picture its rings and shadow would only blur.
    signDisc(p, QColor(0x5a, 0xa2, 0xee), QColor(0x1a, 0x55, 0xa8), QColor(0x15, 0x45, 0x8a));

    QPainterPath letter;
    letter.addEllipse(QPointF(16, 8.5), 2.6, 2.6);
    for (const QRectF& piece : {QRectF(12, 12.5, 6, 3), QRectF(14, 12.5, 4, 12.5), QRectF(11.5, 22.5, 9, 3)}) {
        QPainterPath part;
        part.addRoundedRect(piece, 0.8, 0.8);
        letter = letter.united(part);
    }
    p.setBrush(withAlpha(navyDark, 90));
    p.drawPath(letter.translated(0, 0.8));
    p.setBrush(Qt::white);
    p.drawPath(letter);
}

void banner(QPainter& p, const QString& boldFamily)
{
    const QRectF all(0, 0, 240, 120);

    QLinearGradient sky(0, 0, 240, 120);
    sky.setColorAt(0.0, QColor(0x15, 0x24, 0x5e));
    sky.setColorAt(0.55, QColor(0x5a, 0x2c, 0x88));
    sky.setColorAt(1.0, QColor(0xe8, 0x74, 0x3c));
    p.fillRect(all, sky);

    QRadialGradient glow(QPointF(42, 30), 70);
    glow.setColorAt(0, withAlpha(QColor(0xff, 0xe9, 0xb0), 90));
    glow.setColorAt(1, withAlpha(QColor(0xff, 0xe9, 0xb0), 0));
    p.fillRect(all, glow);

    // Two swells along the bottom: the "Welle" in the name.
    struct Swell {
        qreal base, amplitude, wavelength, phase;
        int alpha;
    };
    for (const Swell& s : {Swell{100, 5, 80, 0.0, 40}, Swell{108, 4, 60, 1.8, 55}}) {
        QPainterPath wave;
        wave.moveTo(0, 120);
        // Samples the sine every 2 units. The path starts and ends in the bottom corners, so
        // closing it fills everything below the crest line; the first swell moves between y 95 and
        // 105.
        for (int x = 0; x <= 240; x += 2)
            wave.lineTo(x, s.base + s.amplitude * std::sin(2 * std::numbers::pi * x / s.wavelength + s.phase));
        wave.lineTo(240, 120);
        wave.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, s.alpha));
        p.drawPath(wave);
    }

    // Transmitter mast: two legs with cross bracing.
    const QPointF top(42, 30);
    const qreal foot = 104, half = 13;
    const QColor metal(0xf1, 0xf3, 0xf8);
    p.setPen(pen(metal, 2.2));
    p.drawLine(top, QPointF(top.x() - half, foot));
    p.drawLine(top, QPointF(top.x() + half, foot));
    p.setPen(pen(withAlpha(metal, 210), 1.1));
    const int sections = 5;
    for (int i = 0; i < sections; ++i) {
        // Each of the five sections is (104 - 30) / 5 = 14.8 units high. The extra 6 starts the
        // braces below the previous crossbar: the first section runs from 36 to 44.8.
        const qreal y0 = top.y() + (foot - top.y()) * i / sections + 6;
        const qreal y1 = top.y() + (foot - top.y()) * (i + 1) / sections;
        // Half the distance between the legs at height y, growing evenly from 0 at the tip to 13
        // at the foot, so the braces end on the legs. At 44.8 it is 2.6.
        const auto legAt = [&](qreal y) { return half * (y - top.y()) / (foot - top.y()); };
        const qreal w0 = legAt(y0), w1 = legAt(y1);
        p.drawLine(QPointF(top.x() - w0, y0), QPointF(top.x() + w1, y1));
        p.drawLine(QPointF(top.x() + w0, y0), QPointF(top.x() - w1, y1));
        p.drawLine(QPointF(top.x() - w1, y1), QPointF(top.x() + w1, y1));
    }

    // Signal rings on both sides of the tip.
    for (int i = 1; i <= 3; ++i) {
        // The radii are 14, 22 and 30, and the opacity falls from 200 over 145 to 90. The widest
        // ring reaches x 72 and stays clear of the text that starts at 82.
        const qreal r = 6 + 8 * i;
        const QRectF ring(top.x() - r, top.y() - r, 2 * r, 2 * r);
        p.setPen(pen(withAlpha(Qt::white, 255 - 55 * i), 2.4));
        p.drawArc(ring, -40 * 16, 80 * 16);
        p.drawArc(ring, 140 * 16, 80 * 16);
    }
    p.setPen(Qt::NoPen);
    QRadialGradient lamp(top, 5);
    lamp.setColorAt(0, QColor(0xff, 0xe0, 0xd0));
    lamp.setColorAt(0.5, QColor(0xff, 0x4a, 0x3a));
    lamp.setColorAt(1, withAlpha(QColor(0xff, 0x4a, 0x3a), 0));
    p.setBrush(lamp);
    p.drawEllipse(top, 5, 5);

    // Station name, as outlines so 1x and 2x share the same glyph shapes.
    const qreal left = 82, right = 230;
    QFont font(boldFamily);
    font.setWeight(QFont::Bold);
    font.setPixelSize(100);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Beispielwelle"));
    const QRectF nameBox = name.boundingRect();
    // The name is scaled by its measured width to fill the 148 units between left and right, so
    // the pixel size of 100 does not decide the final size.
    const qreal fit = (right - left) / nameBox.width();
    QTransform place;
    // Applied from the last call to the first: the outline's left edge moves to 0, then it is
    // scaled and placed at left. Only x is corrected, so the baseline, at y 0 in the path, lands
    // on 76.
    place.translate(left, 76).scale(fit, fit).translate(-nameBox.left(), 0);
    name = place.map(name);

    QFont small(boldFamily);
    small.setWeight(QFont::Bold);
    small.setPixelSize(100);
    small.setLetterSpacing(QFont::PercentageSpacing, 112);
    QPainterPath radio;
    radio.addText(0, 0, small, QStringLiteral("RADIO"));
    const QRectF radioBox = radio.boundingRect();
    // Scaled by height instead of width: the word comes out 13 units high and its width follows
    // from the letters.
    const qreal radioScale = 13.0 / radioBox.height();
    QTransform placeRadio;
    placeRadio.translate(left, 48).scale(radioScale, radioScale).translate(-radioBox.left(), 0);
    radio = placeRadio.map(radio);

    // The pen is still NoPen from the lamp, so these shapes are filled without an outline. Both
    // shadows come before the bright text.
    p.setBrush(withAlpha(Qt::black, 95));
    p.drawPath(name.translated(1.2, 1.6));
    p.drawPath(radio.translated(1, 1.3));
    p.setBrush(Qt::white);
    p.drawPath(name);
    p.setBrush(yellow);
    p.drawPath(radio);

    // Wavy underline in the station's accent colour.
    QPainterPath line;
    line.moveTo(left, 87);
    for (qreal x = left; x <= right; x += 1)
        line.lineTo(x, 87 + 2.2 * std::sin(2 * std::numbers::pi * (x - left) / 18));
    // An open path is still filled as if it were closed, so the brush left over from the text has
    // to go before the line is stroked.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(yellow, 2));
    p.drawPath(line);
}

} // namespace pictures
