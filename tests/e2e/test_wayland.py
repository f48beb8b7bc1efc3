#!/usr/bin/python3
"""The program in a Wayland session, as Qt starts it there by itself: weston with its X11 back end inside
the test's X server, keys and clicks as real X events that weston hands on."""

from cases import Case, main
from reading import focus_events
from voltaro import WaylandVoltaro
from waits import wait_until

# Qt draws the title bar itself on Wayland; its maximise button sits this far left of the surface's right
# edge, in the middle of the title bar.
MAXIMISE_FROM_RIGHT = 40
TITLE_BAR_MIDDLE = 15
# Columns of pixels a caret blinking in an empty field may ink.
CARET = 2


def inside(point, rect):
    x, y = point
    x1, y1, x2, y2 = rect
    return x1 <= x < x2 and y1 <= y < y2


class Wayland(Case):
    program = WaylandVoltaro

    def window(self, title):
        """The surface of the program's window with that title: (x1, y1, x2, y2)."""
        app = self.app
        return wait_until(lambda: next((rect for name, rect in app.windows_on_screen() if name == title), None),
                          what=f"the window {title!r} on the compositor")

    def maximise(self, title):
        x1, y1, x2, y2 = self.window(title)
        self.app.xdotool("mousemove", str(x2 - MAXIMISE_FROM_RIGHT), str(y1 + TITLE_BAR_MIDDLE))
        self.app.xdotool("click", "1")

    def assert_still_running(self, title, rect):
        """The program answers a round trip and the window kept its size."""
        app = self.app
        self.assertIsNone(app.process.poll(), open(app.log).read())
        x1, y1, x2, y2 = self.window(title)
        self.assertEqual((x2 - x1, y2 - y1), (rect[2] - rect[0], rect[3] - rect[1]), f"the size of {title!r}")

    def test_starts_natively_with_nothing_on_stderr(self):
        app = self.app
        # Found among weston's own windows, so not through XWayland.
        self.assertTrue(self.window("Voltaro"))
        with open(app.log) as log:
            self.assertEqual(log.read(), "")

    def test_calculation(self):
        app = self.app
        app.type_into("Leistung", "60")
        app.type_into("Strompreis", "25")
        app.key("Return")
        wait_until(lambda: app.read("Verbrauch") == "525,6" and app.read("Kosten") == "131,4", what="the results")

    def ink(self, field):
        """How many columns of pixels inside the field's frame show ink in a screenshot."""
        x, y, width, height = self.app.extents(self.app.text_part(self.app.get(field)))
        return self.app.screenshot().inked_columns(x + 3, y + 3, width - 6, height - 6)

    def assert_painted(self, empty, filled):
        """Empty fields show their bare background (a caret at most), not what another page left there;
        filled ones show their text."""
        # The pointer, drawn by the compositor, goes to the title bar, out of the fields' way.
        x1, y1, x2, y2 = self.window("Voltaro")
        self.app.xdotool("mousemove", str(x1 + (x2 - x1) // 3), str(y1 + TITLE_BAR_MIDDLE))
        wait_until(lambda: all(self.ink(field) <= CARET for field in empty)
                   and all(self.ink(field) > CARET for field in filled),
                   what=f"the fields {empty} empty and {filled} with their text, on the screen "
                        f"(columns with ink: {[(field, self.ink(field)) for field in empty + filled]})")

    # Every page is drawn when it is shown: the window's contents are one surface (native child windows
    # would be subsurfaces that weston does not repaint when the page changes below them).
    def test_pages_are_painted_when_changed(self):
        rows = {
            "Ctrl+Tab": (lambda app: app.key("ctrl+Tab"), lambda app: app.key("ctrl+shift+Tab")),
            "click on the tab": (lambda app: app.click("Stromzähler"), lambda app: app.click("Elektrogerät")),
        }
        for name, (forth, back) in rows.items():
            with self.subTest(name):
                app = self.start()
                forth(app)
                app.wait_page("Stromzähler")
                meter = ["Zählerstand alt", "Zählerstand neu", "Strompreis", "Verbrauch", "Gesamtkosten"]
                self.assert_painted(empty=meter, filled=[])
                app.type_into("Zählerstand alt", "1234")
                wait_until(lambda: app.read("Zählerstand alt") == "1234", what="the typed reading")
                self.assert_painted(empty=meter[1:], filled=meter[:1])
                back(app)
                app.wait_page("Elektrogerät")
                self.assert_painted(empty=["Leistung", "Strompreis", "Tage im Jahr", "Verbrauch", "Kosten"],
                                    filled=["Stunden am Tag", "Tage in der Woche", "Wochen im Jahr"])

    def click_beside(self, dialog):
        """Clicks the main window where the dialog does not cover it."""
        x1, y1, x2, y2 = self.window("Voltaro")
        box = self.window(dialog)
        spot = next(point for point in ((x1 + 10, y2 - 10), (x2 - 10, y2 - 10), (x1 + 10, y1 + 40), (x2 - 10, y1 + 40))
                    if not inside(point, box))
        self.app.xdotool("mousemove", *map(str, spot))
        self.app.xdotool("click", "1")

    def assert_stays_above(self, dialog):
        """A click on the main window raises it over the dialog only if the dialog does not belong to it."""
        self.click_beside(dialog)
        wait_until(lambda: [title for title, _ in self.app.windows_on_screen()][:2] == [dialog, "Voltaro"],
                   what=f"the dialog {dialog!r} above the main window after a click on the main window")

    def test_error_box_stays_above_the_window_and_takes_the_keys(self):
        app = self.app
        app.key("Return")  # nothing typed in: "Fehler"
        dialog = app.dialog()
        self.assertEqual(dialog.title, "Fehler")
        self.assert_stays_above("Fehler")
        app.close_dialog("Return")

    def test_maximise_leaves_the_window_as_it_is(self):
        app = self.app
        rect = self.window("Voltaro")
        self.maximise("Voltaro")
        # A round trip through the connection: typing still reaches the window.
        app.type_into("Leistung", "60")
        wait_until(lambda: app.read("Leistung") == "60", what="the typed power")
        self.assert_still_running("Voltaro", rect)

    def test_info_dialog_stays_above_the_window_and_keeps_its_size(self):
        app = self.app
        main_rect = self.window("Voltaro")
        app.click(app.get("Hilfe", app.at.ROLE_MENU_ITEM))
        app.key("Up")  # the last entry: "Info..."
        wait_until(lambda: focus_events().history and focus_events().history[-1].name == "Info...",
                   what="the entry \"Info...\"")
        app.key("Return")
        dialog = app.dialog()
        self.assertEqual(dialog.title, "Info")
        box = self.window("Info")
        self.assert_stays_above("Info")
        self.maximise("Info")
        self.assert_still_running("Info", box)
        app.close_dialog("Escape")
        self.assert_still_running("Voltaro", main_rect)


if __name__ == "__main__":
    main()
