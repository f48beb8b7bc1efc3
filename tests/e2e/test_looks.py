#!/usr/bin/python3
"""What a user reads: window titles, results, German texts from the toolkit, the start without a display."""

import os
import re
import subprocess

from cases import Case, main
from processes import run
from reading import focus_events
from steps import open_menu_item
from voltaro import PROGRAM
from waits import wait_until


def transient_for(app, wid):
    """The window the window manager keeps the dialog with (WM_TRANSIENT_FOR), as a number."""
    found = re.search(r"window id # (0x[0-9a-f]+)", run(["xprop", "-id", wid, "WM_TRANSIENT_FOR"], app.session.env))
    return int(found.group(1), 16) if found else None


def has_icon(app, wid):
    return "_NET_WM_ICON(CARDINAL) =" in run(["xprop", "-id", wid, "_NET_WM_ICON"], app.session.env)


class Looks(Case):
    # Titles, and what keeps a dialog with the window: transient for it (so it cannot be minimised away or
    # lost behind it) and carrying the program's icon.
    def test_dialogs_under_the_window_manager(self):
        rows = {
            "error dialog": ([], lambda app: app.key("Return"), "Fehler"),
            "information dialog": ([], lambda app: app.click("Tipps"), "Informationen"),
            "info dialog": ([], lambda app: open_menu_item(app, "Hilfe", "Info..."), "Info"),
            "application error box": ([("Leistung", "1,2,3"), ("Strompreis", "25")], lambda app: app.key("Return"),
                                      "Voltaro"),
        }
        for name, (typed, opening, title) in rows.items():
            with self.subTest(name):
                app = self.start()
                for field, text in typed:
                    app.type_into(field, text)
                opening(app)
                titles = wait_until(app.titles, what="the dialog's window")
                self.assertEqual(titles, [title])
                wid = next(wid for wid in app.session.windows(app.pid) if wid != app.main_wid)
                self.assertEqual(transient_for(app, wid), int(app.main_wid, 16))
                self.assertTrue(has_icon(app, wid), "the dialog has no icon")
                app.close_dialog("Return")

    def test_large_result_is_shown_from_its_first_character(self):
        app = self.app
        app.click("Stromzähler")
        app.wait_page("Stromzähler")
        app.type_into("Zählerstand alt", "0,01")
        app.type_into("Zählerstand neu", "99999999")
        app.type_into("Strompreis", "999,9")
        app.key("Return")
        expected = {"Verbrauch": "99999998,99", "Gesamtkosten": "999899989,9"}
        wait_until(lambda: all(app.read(field) == text for field, text in expected.items()), what="the results")
        for field in expected:
            text = app.text_part(app.get(field)).queryText()
            x, y, width, height = app.text_part(app.get(field)).queryComponent().getExtents(app.at.DESKTOP_COORDS)
            # The character at the field's left edge is the first one.
            self.assertEqual(text.getOffsetAtPoint(x + 3, y + height // 2, app.at.DESKTOP_COORDS), 0, field)

    def test_context_menu_of_a_field_reads_german(self):
        app = self.app
        app.type_into("Leistung", "60")
        app.click("Leistung", button=3)
        app.focus_history()
        app.key("Down")  # the first entry takes the focus, and a screen reader reads the menu
        item = wait_until(lambda: next((n for n in reversed(focus_events().history)
                                        if app.role(n) == app.at.ROLE_MENU_ITEM), None),
                          what="an entry of the context menu")
        entries = [n.name.split("\t")[0].replace("&", "") for n in app.children(item.parent)
                   if app.role(n) == app.at.ROLE_MENU_ITEM]
        for german in ("Rückgängig", "Ausschneiden", "Kopieren", "Einfügen", "Alles auswählen"):
            self.assertIn(german, entries)
        for english in ("Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"):
            self.assertNotIn(english, entries)
        app.key("Escape")

    def test_start_without_a_display_says_so_in_german(self):
        env = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(QT_QPA_PLATFORM="xcb", LANG="C.UTF-8")
        ended = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=30)
        said = [line for line in (ended.stdout + ended.stderr).splitlines() if line.strip()]
        self.assertEqual(ended.returncode, 1, said)
        self.assertEqual(len(said), 1, said)
        self.assertRegex(said[0], re.compile(r"\b(kein|keine|nicht)\b", re.IGNORECASE))
        self.assertNotRegex(said[0], re.compile(r"application|reinstall|platform plugin", re.IGNORECASE))


if __name__ == "__main__":
    main()
