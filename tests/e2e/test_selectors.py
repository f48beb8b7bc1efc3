#!/usr/bin/python3
"""The four selectors as a user meets them: leaving them, arrow keys, picks and typed completions."""

from cases import Case, main
from steps import appliance_results_shown, results, wait_results
from voltaro import YELLOW
from waits import wait_until


class Selectors(Case):
    def test_leaving_the_hours_selector_by_tab_moves_on_without_calculating(self):
        app = self.app
        appliance_results_shown(app)
        app.click("Stunden am Tag")
        app.wait_focus("Stunden am Tag")
        app.focus_history()
        app.key("Tab")
        app.wait_focus("Tage in der Woche")
        self.assertEqual(app.focus_history(), ["Tage in der Woche"])
        self.assertEqual(results(app), ("525,6", "131,4"))

    def test_clicking_through_a_selector_does_not_take_a_price_without_enter(self):
        app = self.app
        appliance_results_shown(app)
        app.click("Strompreis")
        app.key("ctrl+a")
        app.type_text("30")
        app.click("Stunden am Tag")
        app.wait_focus("Stunden am Tag")
        app.click("Strompreis")
        app.wait_focus("Strompreis")
        # The typed price took the 25 ct results away; nothing calculated them anew.
        self.assertEqual(results(app), ("", ""))
        app.type_text("5")  # goes where the user clicked, not over the power
        wait_until(lambda: app.read("Strompreis") == "305", what="the price 305")
        self.assertEqual(app.read("Leistung"), "60")

    def test_page_change_from_a_week_selector_shows_no_message(self):
        app = self.app
        appliance_results_shown(app)
        app.click("Tage in der Woche")
        app.wait_focus("Tage in der Woche")
        app.click("Stromzähler")
        app.wait_page("Stromzähler")
        wait_until(lambda: app.focused_name() != "Tage in der Woche", what="the focus to leave the selector")
        self.assertTrue(app.no_dialog(), f"a message appeared: {app.titles()}")
        self.assertNotEqual(app.colour("Zählerstand alt"), YELLOW)

    def test_arrow_keys_move_on_from_the_entry_shown(self):
        rows = {
            "Down from the period at start": ("Zeitraum", [], "Down", "im Monat"),
            "Up from the period at start, the first entry": ("Zeitraum", [], "Up", "im Jahr"),
            "Down from the period after a pick and clearing": ("Zeitraum", [("pick", "im Monat"), ("clear", None)],
                                                              "Down", "im Monat"),
            "Down from 24 hours, the last entry": ("Stunden am Tag", [], "Down", "24"),
            "Up from 24 hours": ("Stunden am Tag", [], "Up", "23,5"),
            "Up from 7 days": ("Tage in der Woche", [], "Up", "6"),
        }
        for name, (selector, steps, key, shown) in rows.items():
            with self.subTest(name):
                app = self.start()
                for step, entry in steps:
                    if step == "pick":
                        app.pick(selector, entry)
                        wait_until(lambda: app.read(selector) == entry, what=f"{entry!r} picked")
                    else:
                        app.click("Löschen")
                        app.wait_focus("Leistung")
                        wait_until(lambda: app.read("Zeitraum") == "im Jahr", what="the period reset")
                app.click(selector)
                app.wait_focus(selector)
                app.key(key)
                # Leaving by Shift+Tab proves the arrow key has been handled.
                app.key("shift+Tab")
                wait_until(lambda: app.focused_name() != selector, what="the focus to leave the selector")
                self.assertEqual(app.read(selector), shown)

    def test_an_opened_list_starts_on_the_entry_shown(self):
        def picked_then_cleared(selector, entry, shown_after):
            def steps(app):
                appliance_results_shown(app)
                if selector == "Stunden am Tag":  # "7,5" lies outside the part of the list shown
                    app.click(selector)
                    app.wait_focus(selector)
                    app.key("ctrl+a")
                    app.type_text("7,")
                else:
                    app.pick(selector, entry)
                wait_until(lambda: app.read(selector) == entry and app.read("Verbrauch") != "525,6",
                           what=f"{entry!r} picked and calculated")
                app.click("Löschen")
                app.wait_focus("Leistung")
                wait_until(lambda: app.read(selector) == shown_after, what="the page cleared")
                appliance_results_shown(app)
            return steps

        def days_per_week_three_then_days_per_year_typed_and_removed(app):
            app.click("Tage in der Woche")
            app.wait_focus("Tage in der Woche")
            app.key("Up", "Up", "Up", "Up")
            wait_until(lambda: app.read("Tage in der Woche") == "3", what="3 days a week")
            app.type_into("Tage im Jahr", "5")
            wait_until(lambda: app.read("Tage in der Woche") == "--", what="the week selectors off")
            app.key("BackSpace")
            wait_until(lambda: app.read("Tage in der Woche") == "7", what="the week selectors back")

        period = picked_then_cleared("Zeitraum", "am Tag", "im Jahr")
        rows = {
            "period, Alt+Down": ("Zeitraum", period, "alt+Down", "im Jahr", ("525,6", "131,4")),
            "period, F4": ("Zeitraum", period, "F4", "im Jahr", ("525,6", "131,4")),
            "period, the arrow clicked": ("Zeitraum", period, "click", "im Jahr", ("525,6", "131,4")),
            "hours": ("Stunden am Tag", picked_then_cleared("Stunden am Tag", "7,5", "24"), "alt+Down", "24",
                      ("525,6", "131,4")),
            "days per week": ("Tage in der Woche", days_per_week_three_then_days_per_year_typed_and_removed,
                              "alt+Down", "7", ("", "")),
        }
        for name, (selector, steps, open_by, shown, expected) in rows.items():
            with self.subTest(name):
                app = self.start()
                steps(app)
                app.open_list(selector, open_by)
                app.key("Return")
                # The pick runs with the key that closes the list, before the
                # program answers any question about the list.
                wait_until(lambda: not app.list_open(selector), what="the list to close")
                self.assertEqual(app.read(selector), shown)
                self.assertEqual(results(app), expected)

    def test_tab_through_the_empty_days_field_keeps_the_week_choice(self):
        rows = {
            "on from the days selector to the price": (None, ["Tab", "Tab", "Tab"]),
            "back from the price into the days field and on again": ("Strompreis", ["shift+Tab", "Tab"]),
        }
        for name, (clicked, keys) in rows.items():
            with self.subTest(name):
                app = self.start()
                appliance_results_shown(app)
                app.pick("Tage in der Woche", "5")
                wait_results(app, ("375,43", "93,86"))
                if clicked:
                    app.click(clicked)
                    app.wait_focus(clicked)
                else:
                    app.wait_focus("Tage in der Woche")
                for key in keys:
                    app.key(key)
                app.wait_focus("Strompreis")
                self.assertEqual(app.read("Tage in der Woche"), "5")
                self.assertEqual(results(app), ("375,43", "93,86"))
                app.key("Return")
                wait_until(lambda: app.focused_name() == "Leistung", what="the calculation")
                self.assertEqual(results(app), ("375,43", "93,86"))

    def test_typing_twelve_into_the_hours_selector_with_results_shown(self):
        app = self.app
        appliance_results_shown(app)
        app.click("Stunden am Tag")
        app.wait_focus("Stunden am Tag")
        app.key("ctrl+a")
        app.type_text("12")
        wait_results(app, ("262,8", "65,7"))
        self.assertEqual(app.read("Stunden am Tag"), "12")
        self.assertEqual(app.read("Leistung"), "60")
        app.wait_focus("Stunden am Tag")


if __name__ == "__main__":
    main()
