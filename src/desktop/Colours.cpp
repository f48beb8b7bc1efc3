#include "desktop/Colours.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

QColor Mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableShade(const QColor& wanted, const std::vector<QColor>& backgrounds)
{
    const auto readable = [&](const QColor& shade) {
        return std::all_of(backgrounds.begin(), backgrounds.end(),
                           [&](const QColor& background) { return ContrastRatio(shade, background) >= LeastContrast; });
    };
    if (readable(wanted))
        return wanted;
    // Below this luminance white stands out more than black does.
    const bool darkBackground = Luminance(backgrounds.front()) < 0.179;
    const QColor end = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    for (int percent = 1; percent < 100; ++percent) {
        const QColor shade = Mix(wanted, end, percent / 100.0);
        if (readable(shade))
            return shade;
    }
    return end;
}

TextColours::TextColours(const QWidget& window)
{
    for (QWidget* widget : window.findChildren<QWidget*>())
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            if (widget->palette().isBrushSet(QPalette::Active, role))
                m_texts.push_back({widget, role, widget->palette().color(QPalette::Active, role)});
}

void TextColours::apply() const
{
    for (const Text& text : m_texts) {
        if (!text.widget)
            continue;
        QPalette palette = text.widget->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            // A field's text stands on its base. A label stands on the window,
            // or on a tab page, which styles paint a shade off the button
            // colour (Fusion: up to a quarter lighter on a dark palette).
            const QColor button = palette.color(group, QPalette::Button);
            const std::vector<QColor> backgrounds = text.role == QPalette::Text
                ? std::vector<QColor>{palette.color(group, QPalette::Base)}
                : std::vector<QColor>{palette.color(group, QPalette::Window), button.lighter(130), button.darker(110)};
            palette.setColor(group, text.role, ReadableShade(text.wanted, backgrounds));
        }
        text.widget->setPalette(palette);
    }
}

} // namespace voltaro
