#!/usr/bin/python3
"""What the window and its tips look like at the scale QT_SCALE_FACTOR gives, on the screen
VOLTARO_E2E_SCREEN gives, with the panel VOLTARO_E2E_PANEL gives, if any.

CTest runs this program once for each row of a table of screens and scales (tests/e2e/CMakeLists.txt),
each row with what it expects: VOLTARO_E2E_WINDOW says whether the window fits the screen's work area
there ("centred") or is cut to it ("cut"); VOLTARO_E2E_POWER_TIP and VOLTARO_E2E_DAYS_TIP whether each
line of that tip stays on one row ("rows"), wraps ("wraps") or wraps and scrolls ("scrolls").
"""

import os

from cases import Case, main
from steps import DAYS_TIP, POWER_TIP
from waits import wait_until

SCALE = os.environ.get("QT_SCALE_FACTOR", "1")
WINDOW = os.environ.get("VOLTARO_E2E_WINDOW", "centred")
# Qt places and sizes in its own pixels, which at a fractional scale are not whole screen pixels.
SLACK = 0 if float(SCALE).is_integer() else 2


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def inside(inner, outer, slack=SLACK):
    ix, iy, iw, ih = inner
    ox, oy, ow, oh = outer
    return ox - slack <= ix and oy - slack <= iy and ix + iw <= ox + ow + slack and iy + ih <= oy + oh + slack


class ScaledLooks(Case):
    extra_env = {"QT_SCALE_FACTOR": SCALE}

    def window_id(self, app, title):
        return wait_until(lambda: next((wid for wid, name in app.session.windows(app.pid).items() if name == title),
                                       None), what=f"the window {title!r}")

    def visible_part(self, app):
        """Where the window shows its content: its client area below the menu bar and beside any scroll
        bar, within the work area."""
        x, y, width, height = app.extents(app.frame)
        _, menu_y, _, menu_height = app.extents(app.get("Datei", app.at.ROLE_MENU_ITEM).parent)
        top = menu_y + menu_height
        right, bottom = x + width, y + height
        for bar in (node for node in app.walk(app.frame) if app.role(node) == app.at.ROLE_SCROLL_BAR):
            bar_x, bar_y, bar_width, bar_height = app.extents(bar)
            if bar_height > bar_width:
                right = min(right, bar_x)
            else:
                bottom = min(bottom, bar_y)
        area_x, area_y, area_width, area_height = app.session.work_area()
        left, top = max(x, area_x), max(top, area_y)
        right, bottom = min(right, area_x + area_width), min(bottom, area_y + area_height)
        return left, top, right - left, bottom - top

    def test_window_is_centred_where_it_fits_and_else_kept_on_the_work_area(self):
        app = self.app
        area = app.session.work_area()
        frame = app.session.frame(app.main_wid)
        self.assertTrue(inside(frame, area), f"the window at {frame} with its title bar is not within the work "
                                             f"area {area}")
        menu = app.extents(app.get("Datei", app.at.ROLE_MENU_ITEM).parent)
        self.assertTrue(inside(menu, area), f"the menu bar at {menu} is not within the work area {area}")
        x, y, width, height = frame
        area_x, area_y, area_width, area_height = area
        gaps = (x - area_x, area_x + area_width - x - width, y - area_y, area_y + area_height - y - height)
        if WINDOW == "centred":
            self.assertLessEqual(abs(gaps[0] - gaps[1]), 1 + SLACK, f"not centred across: {frame} in {area}")
            self.assertLessEqual(abs(gaps[2] - gaps[3]), 1 + SLACK, f"not centred down: {frame} in {area}")
        else:
            # Too tall for the work area: it takes its height, title bar at the top.
            self.assertLessEqual(gaps[2] + gaps[3], 2 + 2 * SLACK, f"not cut to the work area: {frame} in {area}")

    def test_every_control_is_reached_and_seen(self):
        app = self.app
        for number, page in enumerate(("Elektrogerät", "Stromzähler", "Empfehlenswert")):
            with self.subTest(page):
                if number:
                    app.key("ctrl+Tab")
                    app.wait_page(page)
                first = wait_until(app.focused, what="the focus on the page")
                node, reached = first, []
                while True:
                    name = app.field_name(node)
                    reached.append(name)
                    visible = self.visible_part(app)
                    where = app.extents(node)
                    self.assertTrue(inside(where, visible), f"{name!r} at {where} is not in view, which is {visible}")
                    app.key("Tab")
                    node = wait_until(lambda: app.focused() if app.focused() != node else None,
                                      what=f"the focus to go on from {name!r}")
                    if node == first or len(reached) > 20:
                        break
                self.assertIn("Beenden", reached)

    def test_tip_shows_every_line_whole_on_the_screen(self):
        # F1 in the field the tip belongs to: the keys reach each field where a small screen hides its icon.
        rows = {"power tip": (0, POWER_TIP, os.environ.get("VOLTARO_E2E_POWER_TIP", "rows")),
                "days-per-year tip": (4, DAYS_TIP, os.environ.get("VOLTARO_E2E_DAYS_TIP", "rows"))}
        for name, (tabs, lines, shown_as) in rows.items():
            with self.subTest(name, scale=SCALE):
                app = self.start()
                for _ in range(tabs):
                    app.key("Tab")
                app.wait_focus("Leistung" if not tabs else "Tage im Jahr")
                app.key("F1")
                dialog = app.dialog()
                # Read aloud, a field's name comes without the brackets it shows in.
                spoken = [line.replace("<", "").replace(">", "") for line in lines]
                self.assertEqual(dialog.texts[0].replace("\r", "\n").split("\n"), spoken)
                area = app.session.work_area()
                frame = app.session.frame(self.window_id(app, "Informationen"))
                self.assertTrue(inside(frame, area), f"the dialog at {frame} is not within the work area {area}")
                box = app.extents(dialog.window)
                button = app.extents(wait_until(lambda: app.find("OK", app.at.ROLE_PUSH_BUTTON, within=dialog.window),
                                                what="the dialog's button"))
                self.assertTrue(inside(button, box), f"the button at {button} is not within the dialog at {box}")
                label = app.extents(dialog.labels[0])
                lines_shown = sum(1 for line in lines if line.strip())
                bars = [node for node in app.walk(dialog.window) if app.role(node) == app.at.ROLE_SCROLL_BAR]
                if shown_as == "scrolls":
                    x, y, width, height = label
                    self.assertTrue(inside((x, box[1], width, box[3]), box), f"the text at {label} is wider than "
                                                                             f"the dialog at {box}")
                    self.assertTrue(bars, "no scroll bar beside a text taller than the dialog")
                    app.close_dialog("Escape")
                    continue
                self.assertTrue(inside(label, box), f"the text at {label} is cut by the dialog at {box}")
                self.assertFalse(bars, "a scroll bar beside a text that fits")
                shown = app.screenshot().text_rows(*label)
                if shown_as == "rows":
                    self.assertEqual(shown, lines_shown, "rows of text on the screen, one for each line that is "
                                                         "not empty")
                else:
                    self.assertGreater(shown, lines_shown, "rows of text on the screen, more than the lines that "
                                                           "are not empty")
                app.close_dialog("Escape")

    def test_tab_row_stays_clear_of_the_logo(self):
        app = self.app
        logo = app.extents(app.get("Voltaro", app.at.ROLE_IMAGE))
        for page in ("Elektrogerät", "Stromzähler", "Empfehlenswert"):
            tab = app.extents(app.get(page, app.at.ROLE_PAGE_TAB))
            self.assertFalse(overlap(tab, logo), f"the tab {page!r} at {tab} covers the logo at {logo}")


if __name__ == "__main__":
    main()
