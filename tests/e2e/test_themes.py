#!/usr/bin/python3
"""The program under the desktop themes people use: a dark palette (GTK's dark Adwaita through Qt's GTK
platform theme) and qt6ct, which imposes its own palette and fonts after start-up."""

import os

from cases import Case, main
from session import session
from waits import wait_until

GTK_DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark",
            # GTK's own accessibility bridge in the same process would answer for it on the bus.
            "NO_AT_BRIDGE": "1"}

# qt6ct's "darker" colours and a font of its own, larger and wider than the program's.
QT6CT_CONF = """[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true

[Fonts]
general="DejaVu Sans,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="DejaVu Sans Mono,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
"""


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def text_contrast(screenshot, x, y, width, height):
    """The contrast of a text to its background as the screen shows it: the background is the colour of
    most pixels, the text's colour the one furthest from it."""
    background = screenshot.main_colour(x, y, width, height)
    ink = max((screenshot.pixel(column, row) for row in range(y, y + height) for column in range(x, x + width)),
              key=lambda pixel: contrast(pixel, background))
    return contrast(ink, background), ink, background


class DarkPalette(Case):
    extra_env = GTK_DARK

    def label(self, text):
        app = self.app
        return wait_until(lambda: next((n for n in app.walk() if app.role(n) == app.at.ROLE_LABEL
                                        and n.name == text), None), what=f"the label {text!r}")

    def test_coloured_texts_and_highlight_read_on_the_dark_palette(self):
        app = self.app
        frame = app.extents(app.frame)
        shot = app.screenshot()
        window = shot.main_colour(*frame)
        self.assertLess(luminance(window), 0.18, f"the theme gave no dark window ({window})")
        for text in ("Stromkosten einer Lampe oder Elektrogerätes", "(bezogen auf ein Jahr)"):
            with self.subTest(text):
                ratio, ink, background = text_contrast(shot, *app.extents(self.label(text)))
                self.assertGreaterEqual(ratio, 4.5, f"{text!r}: {ink} on {background}")
        # A days count out of range: the field turns yellow and keeps its text.
        app.type_into("Leistung", "60")
        app.type_into("Tage im Jahr", "400")
        app.type_into("Strompreis", "25")
        app.key("Return")
        app.dialog()
        app.close_dialog("Return")
        app.click("Tage im Jahr", where="right")  # the selection goes, the highlight stays
        wait_until(lambda: app.colour("Tage im Jahr") == (255, 255, 0), what="the yellow highlight")
        # The digits, inside the frame and the focus ring, short of the caret after them.
        field = app.text_part(app.get("Tage im Jahr"))
        x, y, width, height = app.extents(field)
        digits = [round(v * app.scale) for v in field.queryText().getRangeExtents(0, 3, app.at.DESKTOP_COORDS)]
        end = digits[0] + digits[2] - 2
        ratio, ink, background = text_contrast(app.screenshot(), x + 4, y + 4, end - x - 4, height - 8)
        self.assertEqual(background, (255, 255, 0))
        self.assertGreaterEqual(ratio, 4.5, f"the highlighted text: {ink} on {background}")


def ink_span(screenshot, x, y, width, height):
    """The first and last column, from x, where something stands out from the rectangle's background."""
    background = screenshot.main_colour(x, y, width, height)
    columns = [column - x for column in range(x, x + width)
               if any(sum(abs(a - b) for a, b in zip(screenshot.pixel(column, row), background)) > 150
                      for row in range(y, y + height))]
    return (columns[0], columns[-1]) if columns else None


class ImposedFonts(Case):
    def captions(self, app):
        """Where each tab's caption runs, inside the tab's frame."""
        shot = app.screenshot()
        spans = {}
        for page in ("Elektrogerät", "Stromzähler", "Empfehlenswert"):
            x, y, width, height = app.extents(app.get(page, app.at.ROLE_PAGE_TAB))
            spans[page] = ink_span(shot, x + 3, y + 3, width - 6, height - 6)
        return spans

    def layout(self, app):
        """Every object shown in the main window: role, name, place and size; and a field's font."""
        shown = [(app.role(node), node.name, app.extents(node)) for node in app.walk(app.frame)]
        text = app.text_part(app.get("Leistung")).queryText()
        font = {key: value for key, value in (pair.split(":", 1) for pair in text.getDefaultAttributes().split(", "))
                if key in ("family-name", "size", "weight")} if text.getDefaultAttributes() else {}
        return shown, font

    def test_layout_holds_under_qt6ct(self):
        config = os.path.join(session().env["XDG_CONFIG_HOME"], "qt6ct")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "qt6ct.conf"), "w") as conf:
            conf.write(QT6CT_CONF)
        own = self.start()
        own_shown, own_font = self.layout(own)
        own_captions = self.captions(own)
        themed = self.start_with({"QT_QPA_PLATFORMTHEME": "qt6ct"})
        # The theme has taken: its darker palette is on the screen.
        wait_until(lambda: luminance(themed.screenshot().main_colour(*themed.extents(themed.frame))) < 0.18,
                   what="qt6ct's dark palette")
        themed_shown, themed_font = self.layout(themed)
        self.assertEqual(themed_font, own_font)
        self.assertEqual(len(themed_shown), len(own_shown), "objects shown, such as scroll arrows in the tab row")
        for own, seen in zip(own_shown, themed_shown):
            self.assertEqual(seen, own)
        # The tab captions are drawn as without the theme, not cut at the tabs' edges.
        self.assertEqual(self.captions(themed), own_captions)

    def start_with(self, extra_env):
        self.extra_env = extra_env
        return self.start()


if __name__ == "__main__":
    main()
