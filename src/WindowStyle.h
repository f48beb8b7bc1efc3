#pragma once

#include <QProxyStyle>

namespace voltaro {

// The platform's style, with group box captions set on the frame line rather
// than above it: the window's fields are placed for frames that start at the
// middle of the caption. Done in a style, not a style sheet, which would make
// Qt draw every widget through its much slower style sheet path.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

} // namespace voltaro
