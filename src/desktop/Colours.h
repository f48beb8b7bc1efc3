#pragma once

// The colours the program fixes, kept readable on whatever palette the desktop
// gives it, light, dark or high-contrast, and again whenever that palette changes.

#include <QColor>
#include <QPalette>
#include <QPointer>

#include <vector>

class QWidget;

namespace voltaro {

// How far apart two colours are for the eye, as WCAG 2 measures it: from 1
// (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Normal text needs this much contrast to its background to be read easily.
inline constexpr double LeastContrast = 4.5;

// The wanted colour if it reads on each background it may stand on (the first
// is the main one), else the closest shade of it that does: lighter on a dark
// background, darker on a light one.
QColor ReadableShade(const QColor& wanted, const std::vector<QColor>& backgrounds);

// The texts a window's form paints in colours of its own (blue headings and
// links, red notes and results). Their wanted colours are taken from the form
// once; apply() shades each for the background it stands on now.
class TextColours {
public:
    explicit TextColours(const QWidget& window);
    void apply() const;

private:
    struct Text {
        QPointer<QWidget> widget;
        QPalette::ColorRole role; // WindowText on the window, Text on a field's base
        QColor wanted;
    };
    std::vector<Text> m_texts;
};

} // namespace voltaro
