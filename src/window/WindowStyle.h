#pragma once

#include <QProxyStyle>

namespace voltaro {

// Fusion, with group box captions set on the frame line rather
// than above it: the window's fields are placed for frames that start at the
// middle of the caption. Done in a style, not a style sheet, which would make
// Qt draw every widget through its much slower style sheet path.
//
// Access keys are underlined as on Windows and GNOME: while Alt is held, and
// in the menu bar and its menus while the bar is worked by keys; at rest none
// is. Fusion underlines them always, on every platform.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::polish;
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::unpolish;

    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;

    // The menu bar's current entry highlighted while the bar is worked by
    // keys, as when its menu is open: Fusion highlights it only then.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    // Message icons of 32 pixels at every scale, as the window's whole layout
    // is given in pixels; tabs with no more room beside their captions than
    // the layout gives them, so that the tab row ends left of the logo.
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    // The message boxes' error and information icons are our own pictures,
    // drawn for both scales; the platform style's are small bitmaps.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

protected:
    // Follows Alt on its way to any window of the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAltHeld(bool held);

    bool m_altHeld = false;
};

} // namespace voltaro
