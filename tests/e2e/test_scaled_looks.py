#!/usr/bin/python3
"""What the window and its tips look like, at the scale given by QT_SCALE_FACTOR (1 or 2).

CTest runs this program twice: on a 1024x768 screen at scale 1, and on a screen twice that
size at scale 2.
"""

import os

from cases import Case, main
from steps import DAYS_TIP, POWER_TIP

SCALE = os.environ.get("QT_SCALE_FACTOR", "1")

def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class ScaledLooks(Case):
    extra_env = {"QT_SCALE_FACTOR": SCALE}

    def test_tip_shows_one_row_per_line_fully_on_the_screen(self):
        rows = {"power tip": ("Tipps", POWER_TIP), "days-per-year tip": ("Tipp", DAYS_TIP)}
        for name, (icon, lines) in rows.items():
            with self.subTest(name, scale=SCALE):
                app = self.start()
                app.click(icon)
                dialog = app.dialog()
                # Read aloud, a field's name comes without the brackets it shows in.
                spoken = [line.replace("<", "").replace(">", "") for line in lines]
                self.assertEqual(dialog.texts[0].replace("\r", "\n").split("\n"), spoken)
                shown = app.screenshot().text_rows(*app.extents(dialog.labels[0]))
                self.assertEqual(shown, sum(1 for line in lines if line.strip()),
                                 "rows of text on the screen, one for each line that is not empty")
                x, y, width, height = app.extents(dialog.window)
                screen = app.session
                self.assertTrue(0 <= x and 0 <= y and x + width <= screen.width and y + height <= screen.height,
                                f"the dialog at {(x, y, width, height)} is not fully on the screen")
                app.close_dialog("Escape")

    def test_tab_row_stays_clear_of_the_logo(self):
        app = self.app
        logo = app.extents(app.get("Voltaro", app.at.ROLE_IMAGE))
        for page in ("Elektrogerät", "Stromzähler", "Empfehlenswert"):
            tab = app.extents(app.get(page, app.at.ROLE_PAGE_TAB))
            self.assertFalse(overlap(tab, logo), f"the tab {page!r} at {tab} covers the logo at {logo}")


if __name__ == "__main__":
    main()
