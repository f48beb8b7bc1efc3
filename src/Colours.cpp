#include "Colours.h"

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

QColor ReadableShade(const QColor& wanted, const QColor& background)
{
    if (ContrastRatio(wanted, background) >= LeastContrast)
        return wanted;
    // Below this luminance white stands out more than black does.
    const bool darkBackground = Luminance(background) < 0.179;
    const QColor end = darkBackground ? QColor(Qt::white) : QColor(Qt::black);
    for (int percent = 1; percent < 100; ++percent) {
        const QColor shade = Mix(wanted, end, percent / 100.0);
        if (ContrastRatio(shade, background) >= LeastContrast)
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
        const QPalette::ColorRole background = text.role == QPalette::Text ? QPalette::Base : QPalette::Window;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, text.role, ReadableShade(text.wanted, palette.color(group, background)));
        text.widget->setPalette(palette);
    }
}

} // namespace voltaro
