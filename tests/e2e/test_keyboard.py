#!/usr/bin/python3
"""Typing, Tab and page changes on a real desktop with a German keymap."""

from cases import Case, main
from steps import appliance_results_shown, results, wait_results
from voltaro import YELLOW
from waits import wait_until


class Keyboard(Case):
    def test_both_pages_filled_in_by_keyboard_alone(self):
        app = self.app
        app.type_text("60")
        app.key(*["Tab"] * 5)
        app.wait_focus("Strompreis")
        app.type_text("25")
        app.key("Return")
        wait_results(app, ("525,6", "131,4"))

        app.key("ctrl+Tab")
        app.wait_focus("Zählerstand alt")
        app.type_text("12345")
        app.key("Tab")
        app.type_text("15678.5")  # the point is typed as a comma
        app.key("Tab")
        app.wait_focus("Strompreis")
        app.type_text("28,5")
        app.key("Return")
        wait_results(app, ("3333,5", "950,05"), page=2)
        self.assertEqual(app.read("Zählerstand neu"), "15678,5")
        self.assertTrue(app.no_dialog())

    def test_tab_walks_the_window_in_order_with_results_shown(self):
        app = self.app
        appliance_results_shown(app)
        # A power typed without Enter takes the results away; any recalculation on the way would show
        # 600 W figures.
        app.type_text("600")
        wait_results(app, ("", ""))
        app.focus_history()
        walk = ["Stunden am Tag", "Tage in der Woche", "Wochen im Jahr", "Tage im Jahr", "Strompreis", "Verbrauch",
                "Kosten", "Zeitraum", "Beenden", "Ausrechnen", "Löschen", "Elektrogerät", "Leistung"]
        for expected in walk:
            app.key("Tab")
            app.wait_focus(expected)
            self.assertTrue(app.no_dialog(), f"a dialog opened on the way to {expected!r}")
        self.assertEqual(app.focus_history(), walk, "the focus stopped somewhere else on the way")
        self.assertEqual(results(app), ("", ""))
        self.assertEqual([app.read(s) for s in ("Stunden am Tag", "Tage in der Woche", "Wochen im Jahr")],
                         ["24", "7", "52"])
        self.assertEqual(app.read("Leistung"), "600")

    def test_undo_takes_back_the_typing_after_a_removal_first(self):
        app = self.app
        app.type_into("Leistung", "1")
        app.key("ctrl+a", "BackSpace")
        app.type_text("60")
        wait_until(lambda: app.read("Leistung") == "60", what="60 typed")
        app.key("ctrl+z")
        wait_until(lambda: app.read("Leistung") == "", what="the typing taken back")
        app.key("ctrl+z")
        wait_until(lambda: app.read("Leistung") == "1", what="the removal taken back")

    def test_dead_key_does_not_put_a_letter_into_the_power_field(self):
        app = self.app
        app.click("Leistung")
        app.key("1", "dead_acute", "e", "2")
        wait_until(lambda: app.read("Leistung").endswith("2"), what="the 2 in the power field")
        self.assertEqual(app.read("Leistung"), "12")

    def test_control_deletion_keeps_the_list_only_selectors(self):
        rows = {
            "Ctrl+Backspace at the end of the days": ("Tage in der Woche", "End", "ctrl+BackSpace", "7"),
            "Ctrl+Delete at the start of the days": ("Tage in der Woche", "Home", "ctrl+Delete", "7"),
            "Ctrl+Backspace at the end of the weeks": ("Wochen im Jahr", "End", "ctrl+BackSpace", "52"),
            "Ctrl+Delete at the start of the weeks": ("Wochen im Jahr", "Home", "ctrl+Delete", "52"),
        }
        for name, (selector, caret, deletion, shown) in rows.items():
            with self.subTest(name):
                app = self.start()
                app.click(selector)
                app.wait_focus(selector)
                app.key(caret, deletion)
                # Back to the field before: the deletion has been handled once the focus arrives there.
                app.key("shift+Tab")
                app.wait_focus({"Tage in der Woche": "Stunden am Tag", "Wochen im Jahr": "Tage in der Woche"}[selector])
                self.assertEqual(app.read(selector), shown)

    def test_page_change_moves_the_focus_straight_to_a_named_object(self):
        rows = {
            "first to second page": (None, "Stromzähler"),
            "second to third page": ("Stromzähler", "Empfehlenswert"),
        }
        for name, (start, page) in rows.items():
            with self.subTest(name):
                app = self.start()
                if start:
                    app.click(start)
                    app.wait_page(start)
                    app.focused()
                app.focus_history()
                app.key("ctrl+Tab")
                app.wait_page(page)
                # The page has changed, so every focus move of the key press has been announced.
                focus = wait_until(app.focus_history, what="the focus to move")
                self.assertEqual(len(focus), 1, f"the focus stopped on the way: {focus}")
                self.assertTrue(focus[0], "the focus stopped on an object without a name")

    def test_error_highlight_on_after_a_failed_check_and_off_at_the_next_key(self):
        rows = {
            "empty power": (0, [], "Leistung"),
            "empty price": (0, [("Leistung", "60")], "Strompreis"),
            "empty old reading": (1, [], "Zählerstand alt"),
            "empty new reading": (1, [("Zählerstand alt", "5")], "Zählerstand neu"),
        }
        for name, (page, typed, field) in rows.items():
            with self.subTest(name):
                app = self.start()
                if page:
                    app.click("Stromzähler")
                    app.wait_page("Stromzähler")
                normal = app.colour(field)
                self.assertNotEqual(normal, YELLOW)
                for into, text in typed:
                    app.type_into(into, text)
                app.key("Return")
                app.dialog()
                app.close_dialog("Return")
                app.wait_focus(field)
                wait_until(lambda: app.colour(field) == YELLOW, what=f"{field!r} in yellow")
                app.key("Tab")  # moves on and leaves the highlight where it is
                self.assertEqual(app.colour(field), YELLOW)
                app.click(field)
                app.wait_focus(field)
                app.key("a")  # a key the filter discards still takes the highlight off
                wait_until(lambda: app.colour(field) == normal, what=f"{field!r} in its normal colour")
                self.assertEqual(app.read(field), "")


if __name__ == "__main__":
    main()
