#!/usr/bin/python3
"""Keys with Alt, pastes through the desktop's clipboard, results that follow the inputs, and every function
within reach of the keyboard, with real X events."""

import subprocess

from cases import Case, main
from processes import processes
from standins import StandIns
from steps import STATION, STATION_URL, menu_entries, results, wait_results
from waits import wait_until


class KeysAndPastes(Case):
    def copy(self, text):
        """Puts the text on the desktop's clipboard, owned by xclip until the case ends."""
        owner = processes().start(["xclip", "-quiet", "-selection", "clipboard"], env=self.app.session.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(processes().stop, owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_until(lambda: subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.app.session.env,
                                          capture_output=True, timeout=30).stdout == text.encode(),
                   what=f"{text!r} on the clipboard")

    def test_alt_and_meta_keys_type_nothing(self):
        rows = {
            "power": ("Leistung", "1"),
            "days per week": ("Tage in der Woche", "7"),
            "period": ("Zeitraum", "im Jahr"),
        }
        for name, (field, shown) in rows.items():
            with self.subTest(name):
                app = self.start()
                if field == "Leistung":
                    app.type_text("1")
                else:
                    app.click(field)
                    app.wait_focus(field)
                    app.key("End")
                # Keys with no access key behind them (test_access_keys.py has those).
                app.key("alt+x", "alt+shift+x", "alt+period", "alt+e", "super+5")
                # AltGr+Q is "@" on a German keyboard: it goes to the filter, which keeps no "@".
                app.key("ISO_Level3_Shift+q")
                # A key typed after them shows that they have all been handled.
                app.key("Home" if field == "Leistung" else "End")
                app.key("shift+Tab")
                app.wait_focus({"Leistung": "Elektrogerät", "Tage in der Woche": "Stunden am Tag",
                                "Zeitraum": "Kosten"}[field])
                self.assertEqual(app.read(field), shown)
                self.assertTrue(app.no_dialog())

    def test_a_pasted_line_is_taken_as_a_line(self):
        app = self.app
        self.copy("60\n")
        app.key("ctrl+v")
        wait_until(lambda: app.read("Leistung") == "60", what="60 pasted without its line break")
        app.key("ctrl+z")
        wait_until(lambda: app.read("Leistung") == "", what="the paste taken back")
        app.key("shift+Insert")
        wait_until(lambda: app.read("Leistung") == "60", what="60 pasted again")
        app.type_into("Strompreis", "25")
        app.key("Return")
        wait_results(app, ("525,6", "131,4"))
        self.assertTrue(app.no_dialog())

    def test_a_pasted_tab_is_shown_and_the_text_is_no_number(self):
        app = self.app
        self.copy("6\t0\r\n")
        app.key("ctrl+v")
        wait_until(lambda: app.read("Leistung") == "6\u21920", what="the tab shown as an arrow")
        app.type_into("Strompreis", "25")
        app.key("Return")
        dialog = app.dialog()
        self.assertIn("'\u2068" "6\u21920\u2069' ist kein gültiger Gleitkommawert.", dialog.texts)
        app.close_dialog()

    def test_an_edit_takes_the_results_away_and_a_pick_recalculates(self):
        app = self.app
        app.type_text("100")
        app.type_into("Strompreis", "30")
        app.key("Return")
        wait_results(app, ("876", "262,8"))
        app.type_text("200")  # the power is selected after the results: typing replaces it
        wait_results(app, ("", ""))
        app.pick("Zeitraum", "im Monat")
        self.assertEqual(results(app), ("", ""))
        app.click("Leistung")
        app.wait_focus("Leistung")
        app.key("Return")
        wait_results(app, ("146", "43,8"))
        app.pick("Tage in der Woche", "5")
        wait_results(app, ("104,29", "31,29"))

    def test_station_banner_and_address_are_tab_stops_that_open_the_address(self):
        opener = StandIns("xdg-open")
        self.extra_env = opener.env()
        self.addCleanup(setattr, self, "extra_env", None)
        app = self.start()
        app.key("ctrl+Tab", "ctrl+Tab")
        app.wait_page("Empfehlenswert")
        app.wait_focus(STATION)
        app.key("Return")
        wait_until(lambda: opener.noted("xdg-open") == [STATION_URL], what="the station's address opened by Enter")
        app.key("Tab")
        app.wait_focus(STATION_URL)
        app.key("space")
        wait_until(lambda: opener.noted("xdg-open") == [STATION_URL] * 2, what="the station's address opened by Space")
        app.key("Tab")
        app.wait_focus("Beenden")

    def test_ctrl_tab_changes_the_page_while_a_button_has_the_focus(self):
        app = self.app
        app.key("shift+Tab", "shift+Tab")  # the page's tab, then "Löschen"
        app.wait_focus("Löschen")
        app.key("ctrl+Tab")
        app.wait_page("Stromzähler")
        app.key("ctrl+shift+Tab")
        app.wait_page("Elektrogerät")
        app.key("shift+Tab")
        app.wait_focus("Ausrechnen")
        app.key("ctrl+Tab")
        app.wait_page("Stromzähler")
        app.key("shift+Tab")
        app.wait_focus("Beenden")
        app.key("ctrl+shift+Tab")
        app.wait_page("Elektrogerät")
        app.key("ctrl+shift+Tab")
        app.wait_page("Empfehlenswert")
        self.assertEqual(app.focused_name(), "Beenden")

    def test_calculator_key_from_the_appliance_fields_and_its_binding(self):
        calculator = StandIns("gnome-calculator")
        self.extra_env = calculator.env()
        self.addCleanup(setattr, self, "extra_env", None)
        app = self.start()
        app.key("ctrl+r")
        wait_until(lambda: len(calculator.noted("gnome-calculator")) == 1,
                   what="the calculator started from the power field")
        app.click("Zeitraum")
        app.wait_focus("Zeitraum")
        app.key("ctrl+r")
        wait_until(lambda: len(calculator.noted("gnome-calculator")) == 2,
                   what="the calculator started from the period selector")
        self.assertTrue(app.no_dialog())
        bindings = {}
        for name in ("Taschenrechner", "Tipps", "Tipp"):
            actions = app.get(name).queryAction()
            bindings[name] = [actions.getKeyBinding(i) for i in range(actions.nActions)
                              if actions.getName(i).lower() == "press"]
        self.assertEqual(bindings, {"Taschenrechner": ["Strg+R"], "Tipps": ["F1"], "Tipp": ["F1"]})

    def test_f10_opens_the_menu(self):
        app = self.app
        app.key("F10")
        wait_until(lambda: "Beenden" in menu_entries(app), what="the menu \"Datei\" open with its entry Beenden")
        app.key("Escape", "Escape")
        wait_until(lambda: "Beenden" not in menu_entries(app), what="the menu to close")
        app.wait_focus("Leistung")
        self.assertEqual(app.read("Leistung"), "")


if __name__ == "__main__":
    main()
