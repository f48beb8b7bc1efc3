#!/usr/bin/python3
"""The keys of a Windows user with real X events: the menu bar worked by keys, access keys (Alt and a
letter) for the menus, their entries and the buttons, and Strg+Bild↑/Bild↓ for the pages. What the window
shows of them is read from screenshots."""

from cases import Case, main
from steps import appliance_results_shown, menu_entries, results, wait_results
from waits import wait_until


def menu_bar_entries(app):
    """The menu bar's two entries, "Datei" and "?" (read aloud as "Hilfe")."""
    return [app.get(name, app.at.ROLE_MENU_ITEM) for name in ("Datei", "Hilfe")]


def wait_menu_open(app, entry):
    wait_until(lambda: entry in menu_entries(app), what=f"the menu open with its entry {entry!r}")


def wait_ended(app):
    wait_until(lambda: app.process.poll() is not None, what="Voltaro to end")
    return app.process.returncode


class AccessKeys(Case):
    def test_the_menu_bar_worked_by_keys_highlights_its_entry(self):
        def esc_out_of_the_open_menu(app):
            app.key("alt+d")
            wait_menu_open(app, "Beenden")
            app.key("Escape")

        rows = {
            "Alt alone": lambda app: app.key("alt"),
            "Esc out of the open menu": esc_out_of_the_open_menu,
        }
        for name, way_in in rows.items():
            with self.subTest(name):
                app = self.start()
                file_entry, help_entry = menu_bar_entries(app)
                at_rest = app.colour(file_entry)
                self.assertEqual(app.colour(help_entry), at_rest)
                way_in(app)
                app.wait_focus("Datei")
                wait_until(lambda: app.colour(file_entry) != at_rest, what="\"Datei\" highlighted")
                self.assertEqual(app.colour(help_entry), at_rest)
                self.assertNotIn("Beenden", menu_entries(app), "the menu is open")
                app.key("Escape")
                app.wait_focus("Leistung")
                wait_until(lambda: app.colour(file_entry) == at_rest, what="\"Datei\" as at rest")

    def test_access_keys_reach_the_menus_their_entries_and_the_buttons(self):
        def quit_from_the_file_menu(app):
            app.key("alt+d")
            wait_menu_open(app, "Beenden")
            app.key("b")
            self.assertEqual(wait_ended(app), 0)

        def info_from_the_help_menu(keys):
            def steps(app):
                app.key(keys)
                wait_menu_open(app, "Info...")
                app.key("i")
                self.assertEqual(app.dialog().title, "Info")
                app.close_dialog("Return")
                app.wait_focus("Leistung")

            return steps

        def calculate(app):
            app.type_text("60")
            app.type_into("Strompreis", "25")
            app.key("alt+a")
            wait_results(app, ("525,6", "131,4"))
            # Alt and a letter type nothing: the power is as typed, and a dialog would have said otherwise.
            self.assertEqual((app.read("Leistung"), app.read("Strompreis")), ("60", "25"))
            self.assertTrue(app.no_dialog())

        def clear(app):
            appliance_results_shown(app)
            app.key("alt+l")
            wait_results(app, ("", ""))
            self.assertEqual(app.read("Leistung"), "")

        def quit_by_the_button(app):
            app.key("alt+b")
            self.assertEqual(wait_ended(app), 0)

        rows = {
            "Alt+D opens Datei, B there quits": quit_from_the_file_menu,
            # "?" is Umschalt+ß on a German keyboard; Alt+ß needs no Umschalt.
            "Alt+ß opens ?, I there opens the info dialog": info_from_the_help_menu("alt+ssharp"),
            "Alt+Umschalt+ß (Alt+?) opens ? too": info_from_the_help_menu("alt+shift+ssharp"),
            "Alt+A calculates": calculate,
            "Alt+L clears": clear,
            "Alt+B quits": quit_by_the_button,
        }
        for name, steps in rows.items():
            with self.subTest(name):
                steps(self.start())

    def test_access_keys_are_underlined_only_while_alt_is_held(self):
        app = self.app
        shown_with_keys = menu_bar_entries(app) + [app.get(name, app.at.ROLE_PUSH_BUTTON)
                                                  for name in ("Löschen", "Ausrechnen", "Beenden")]
        places = [app.extents(shown) for shown in shown_with_keys]

        def looks():
            shot = app.screenshot()
            return [shot.region(*place) for place in places]

        at_rest = looks()
        app.hold("Alt_L")
        wait_until(lambda: all(now != rest for now, rest in zip(looks(), at_rest)), what="every access key underlined")
        # Alt released alone leaves the menu bar worked by keys, and the buttons as at rest.
        app.release("Alt_L")
        app.wait_focus("Datei")
        wait_until(lambda: looks()[2:] == at_rest[2:], what="the buttons as at rest")
        app.key("Escape")
        app.wait_focus("Leistung")
        wait_until(lambda: looks() == at_rest, what="the window as at rest")

    def test_ctrl_page_keys_change_the_page_from_anywhere(self):
        def focus_clear_button(app):
            app.key("shift+Tab", "shift+Tab")  # the page's tab, then "Löschen"
            app.wait_focus("Löschen")

        def click_into(field):
            def focus(app):
                app.click(field)
                app.wait_focus(field)

            return focus

        rows = {
            "Strg+Bild↓ in the power field": (lambda app: None, "ctrl+Next", "Stromzähler", "ctrl+Prior"),
            "Strg+Bild↑ in the hours selector": (click_into("Stunden am Tag"), "ctrl+Prior", "Empfehlenswert",
                                                  "ctrl+Next"),
            "Strg+Bild↓ in the period selector": (click_into("Zeitraum"), "ctrl+Next", "Stromzähler", "ctrl+Prior"),
            "Strg+Bild↑ on Löschen": (focus_clear_button, "ctrl+Prior", "Empfehlenswert", "ctrl+Next"),
        }
        for name, (focus, key, page, back) in rows.items():
            with self.subTest(name):
                app = self.start()
                appliance_results_shown(app)
                focus(app)
                app.key(key)
                app.wait_page(page)
                app.key(back)
                app.wait_page("Elektrogerät")
                # No step through a selector's list, and so no recalculation.
                self.assertEqual((app.read("Stunden am Tag"), app.read("Zeitraum")), ("24", "im Jahr"))
                self.assertEqual(results(app), ("525,6", "131,4"))
                self.assertTrue(app.no_dialog())


if __name__ == "__main__":
    main()
