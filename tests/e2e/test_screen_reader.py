"""What a blind user hears: the cases press real keys and wait, with deadlines, for the words that Orca,
in German, speaks through Speech Dispatcher into a text file (orca.py): what Speech Dispatcher would have
had spoken.
"""

import os
import time

from cases import main
from orca import SPEECH, OrcaCase
from waits import pump

# Role and state words of Orca's English voice that a German listener must not hear.
# ("Panel", "Text" and "Dialog" are German words too.)
ENGLISH_WORDS = ["push button", "combo box", "page tab", "layered pane", "filler", "menu bar", "menu item",
                 "notification", "selected", "frame", "alert", "link", "label", "editable", "read only"]


class Heard(OrcaCase):
    def assertGerman(self, heard):
        for word in ENGLISH_WORDS:
            self.assertNotRegex(heard.lower(), rf"\b{word}\b", f"English {word!r} heard")

    def fill_in_the_appliance(self):
        """2000 W, 3 hours a day, 30 ct, from the power field on, with keys only."""
        app = self.start()
        self.steps("2", "0", "0", "0")
        self.tab_to("Stunden am Tag")
        self.steps("3")
        self.tab_to("Strompreis")
        self.steps("3", "0")
        return app

    def test_enter_announces_the_results_and_the_power_whole(self):
        app = self.fill_in_the_appliance()
        mark = self.steps("Return")
        app.wait_focus("Leistung")
        # The power field again, its value whole ("200" cut short), then the results.
        SPEECH.wait_heard(mark, "Leistung: Text. 2000 ausgewählt",
                          "Verbrauch 2190 Kilowattstunden, Kosten 657 Euro im Jahr")
        self.assertNotRegex(SPEECH.said(mark), r"\b200 ausgewählt")
        self.assertGerman(SPEECH.heard(self.start_mark))

    def test_a_new_period_announces_the_results(self):
        app = self.fill_in_the_appliance()
        self.steps("Return")
        app.wait_focus("Leistung")
        self.tab_to("Zeitraum")
        mark = self.steps("Down")
        SPEECH.wait_heard(mark, "Verbrauch 182,5 Kilowattstunden, Kosten 54,75 Euro im Monat")
        self.assertEqual(app.focused_name(), "Zeitraum")
        self.assertGerman(SPEECH.heard(self.start_mark))

    def test_results_speak_their_values_whole_on_their_first_visit(self):
        app = self.fill_in_the_appliance()
        self.steps("Return")
        app.wait_focus("Leistung")
        self.tab_to("Strompreis")
        mark = SPEECH.mark()
        self.tab_to("Verbrauch")
        # Cut short, it would be "219 ausgewählt"; silent, nothing.
        SPEECH.wait_heard(mark, "2190 ausgewählt")

    def test_tab_is_not_followed_by_selection_chatter(self):
        app = self.start()
        self.steps("2", "0", "0", "0")
        # Each selector's text is selected as the Tab comes in and deselected as it leaves; the
        # listener hears the field and its value, but nothing of the field left behind.
        for name, value in (("Stunden am Tag", "24"), ("Tage in der Woche", "7"), ("Wochen im Jahr", "52"),
                            ("Tage im Jahr", None)):
            with self.subTest(name=name):
                mark = SPEECH.mark()
                app.key("Tab")
                app.wait_focus(name)
                SPEECH.wait_heard(mark, name, *([value] if value else []))
                SPEECH.settle(mark)
                self.assertNotIn("nicht mehr ausgewählt", SPEECH.said(mark))
                if value:
                    self.assertRegex(SPEECH.said(mark), rf"\b{value}\b")

    def test_a_message_names_its_field_without_brackets(self):
        app = self.start()
        self.steps("ctrl+Tab")
        app.wait_page("Stromzähler")
        mark = self.steps("Return")
        SPEECH.wait_heard(mark, "Zählerstand alt wurde nicht eingegeben!")
        self.assertNotIn("kleiner", SPEECH.said(mark))
        self.assertNotIn("größer", SPEECH.said(mark))
        self.assertNotIn("Schichtleiste", SPEECH.said(self.start_mark))
        app.close_dialog("Return")

    def choose_info(self, app):
        """Info... in the "?" menu, with the menu keys. The menu bar is not reliable while Orca
        runs (see the menu case below): a try that goes astray is left with Escape and made again,
        as a user would."""
        for _ in range(3):
            mark = SPEECH.mark()
            app.key("alt")
            try:
                SPEECH.wait_heard(mark, "Datei", timeout=5)
                app.key("Right")
                SPEECH.wait_heard(mark, "Hilfe", timeout=5)
                app.key("Down")
                SPEECH.wait_heard(mark, "Webseite", timeout=5)
                app.key("Down")
                app.wait_focus("Info...")
                return
            except AssertionError:
                app.key("Escape", "Escape")
                app.wait_focus("Leistung")
                SPEECH.settle(SPEECH.mark())
        self.fail("the menu keys did not reach Info... in three tries")

    def test_the_info_dialog_is_read_whole_and_its_link_reached_with_tab(self):
        app = self.start()
        # Menu keys only: a Shift to wait on would leave the menu.
        self.choose_info(app)
        mark = SPEECH.mark()
        app.key("Return")
        SPEECH.wait_heard(mark, "Voltaro Version 2.0.2", "Gewähr", "Webseite des Herstellers: voltaro.example")
        # The dialog has two focus stops, OK (where it opens) and the link. Each Tab is pressed once the
        # one before has moved the focus, and the focus is read through AT-SPI: a Tab that Qt's key
        # forwarding lost (see the menu case below) is told apart from a link Orca did not read.
        for _ in range(3):
            mark = SPEECH.mark()
            app.key("Tab")
            try:
                app.wait_focus("voltaro.example", timeout=5)
                break
            except AssertionError:
                SPEECH.recoveries.append(f"Tab pressed again: the focus stayed in {app.focused_name()!r}")
        else:
            self.fail(f"Tab never reached the link (heard: {SPEECH.heard(self.start_mark)!r})")
        SPEECH.wait_heard(mark, "voltaro.example", "Verknüpfung")
        self.assertGerman(SPEECH.heard(self.start_mark))
        app.close_dialog("Escape")

    def test_ctrl_i_opens_the_info_dialog_while_orca_runs(self):
        app = self.start()
        # From a selector, as from any field: the entry's own key, not the menu bar.
        self.tab_to("Stunden am Tag")
        mark = SPEECH.mark()
        app.key("ctrl+i")
        SPEECH.wait_heard(mark, "Info Dialog", "Voltaro Version 2.0.2", "Webseite des Herstellers: voltaro.example")
        self.assertGerman(SPEECH.heard(self.start_mark))
        app.close_dialog("Escape")
        app.wait_focus("Stunden am Tag")

    def test_the_menu_stays_open_while_orca_runs(self):
        """Alt and Down open "Datei", and it stays open. While a screen reader runs, Qt holds each key back
        until the accessibility registry answers for it, for at most 100 ms; a late answer releases every
        held key, and from then on the answers release or drop the wrong ones (Qt 6.4.2 and 6.8.2 alike).
        The registry answers late where it must ask the screen reader first: Orca 43 (Debian 12) takes keys
        through a keystroke listener of the registry, Orca 48 (Debian 13) through a device of its own, so
        the registry answers Qt at once. Where Orca registers a keystroke listener the case runs only with
        VOLTARO_E2E_KNOWN_FAULTS=1 (docs/workarounds.md). Where Qt says it timed out ("keyEventError"),
        the program is started anew, as a user would, and the menu tried again; any other failure counts."""
        app = self.start()
        if SPEECH.takes_keys_through_a_keystroke_listener() and not os.environ.get("VOLTARO_E2E_KNOWN_FAULTS"):
            self.skipTest("Orca takes keys through the registry's keystroke listener: Qt's hold-back may "
                          "release the menu keys out of order (VOLTARO_E2E_KNOWN_FAULTS=1 runs it)")
        restarts = 0
        attempt = 0
        while attempt < 5:
            mark = SPEECH.mark()
            app.key("alt", "Down")
            try:
                SPEECH.wait_heard(mark, "Beenden")
                # Open, and still open a second later: it does not close by itself.
                app.wait_focus("Beenden")
                deadline = time.monotonic() + 1.0
                while time.monotonic() < deadline:
                    pump()
                    self.assertEqual(app.focused_name(), "Beenden", "the menu closed by itself")
                    time.sleep(0.05)
            except AssertionError:
                if "keyEventError" not in _read(app.log) or restarts == 2:
                    raise
                restarts += 1
                SPEECH.recoveries.append(f"the program started anew after attempt {attempt + 1}: Qt's key "
                                         "forwarding timed out (keyEventError) and released the keys out of order")
                app = self.start()
                continue
            attempt += 1
            app.key("Escape", "Escape")
            app.wait_focus("Leistung")
            SPEECH.settle(SPEECH.mark())


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        return text.read()


if __name__ == "__main__":
    main()
