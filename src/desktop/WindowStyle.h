#pragma once

#include <QProxyStyle>

namespace voltaro {

// Fusion, with group box captions set on the frame line rather
// than above it: the window's fields are placed for frames that start at the
// middle of the caption. Done in a style, not a style sheet, which would make
// Qt draw every widget through its much slower style sheet path.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    // Message icons of 32 pixels at every scale, as the window's whole layout
    // is given in pixels; tabs with no more room beside their captions than
    // the layout gives them, so that the tab row ends left of the logo.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // The message boxes' error and information icons are our own pictures,
    // drawn for both scales; the platform style's are small bitmaps.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace voltaro
