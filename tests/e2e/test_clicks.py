#!/usr/bin/python3
"""Clicks on the icons and web addresses with real X events: a double or triple click, which many people
give pictures and links out of habit, does what one click does, once. The calculator and the opener of web
pages are stand-ins that note each start."""

from cases import Case, main
from standins import StandIns
from steps import MAKER_URL, POWER_TIP, STATION, STATION_URL
from waits import wait_until

CALCULATOR = "gnome-calculator"
OPENER = "xdg-open"

CLICKS = {"double click": 2, "triple click": 3}


class Clicks(Case):
    def start_with_stand_ins(self):
        self.stand_ins = StandIns(CALCULATOR, OPENER)
        self.extra_env = self.stand_ins.env()
        self.addCleanup(setattr, self, "extra_env", None)
        return self.start()

    def test_calculator_icon_starts_it_once(self):
        for name, times in CLICKS.items():
            with self.subTest(name):
                app = self.start_with_stand_ins()
                app.click(app.get("Taschenrechner", app.at.ROLE_PUSH_BUTTON), times=times)
                # The maker's page opens after whatever the clicks started.
                app.key("ctrl+shift+w")
                self.stand_ins.wait_noted(OPENER, MAKER_URL)
                self.assertEqual(self.stand_ins.noted(CALCULATOR), [""])
                self.assertTrue(app.no_dialog())

    def test_station_banner_and_address_open_the_page_once(self):
        rows = {f"{name} on the {target}": (role, label, times) for name, times in CLICKS.items()
                for target, role, label in (("banner", "ROLE_PUSH_BUTTON", STATION),
                                            ("address", "ROLE_LINK", STATION_URL))}
        for name, (role, label, times) in rows.items():
            with self.subTest(name):
                app = self.start_with_stand_ins()
                app.click("Empfehlenswert")
                app.wait_page("Empfehlenswert")
                app.click(app.get(label, getattr(app.at, role)), times=times)
                app.key("ctrl+shift+w")
                self.stand_ins.wait_noted(OPENER, MAKER_URL)
                self.assertEqual(sorted(self.stand_ins.noted(OPENER)), sorted([STATION_URL, MAKER_URL]))

    def test_info_dialog_address_opens_the_page_once(self):
        for name, times in CLICKS.items():
            with self.subTest(name):
                app = self.start_with_stand_ins()
                app.key("ctrl+i")
                dialog = app.dialog()
                app.click(self.address(app, dialog), times=times)
                app.close_dialog("Escape")
                # The calculator starts from the power field once the dialog has gone.
                app.wait_focus("Leistung")
                app.key("ctrl+r")
                self.stand_ins.wait_noted(CALCULATOR)
                self.assertEqual(self.stand_ins.noted(OPENER), [MAKER_URL])

    def test_enter_closes_the_info_dialog_after_a_click_on_its_address(self):
        app = self.start_with_stand_ins()
        app.key("ctrl+i")
        dialog = app.dialog()
        app.click(self.address(app, dialog))
        wait_until(lambda: self.stand_ins.noted(OPENER) == [MAKER_URL], what="the maker's page opened by the click")
        app.key("Return")
        # A Return that went to the address would open the page once more and leave the dialog open.
        wait_until(lambda: app.no_dialog() or len(self.stand_ins.noted(OPENER)) > 1,
                   what="the dialog to close or the page to open again")
        self.assertTrue(app.no_dialog(), "Return did not close the dialog")
        app.wait_focus("Leistung")
        app.key("ctrl+r")
        self.stand_ins.wait_noted(CALCULATOR)
        self.assertEqual(self.stand_ins.noted(OPENER), [MAKER_URL])

    def test_tip_icon_shows_its_tip_once(self):
        for name, times in CLICKS.items():
            with self.subTest(name):
                app = self.start_with_stand_ins()
                app.click(app.get("Tipps", app.at.ROLE_PUSH_BUTTON), times=times)
                dialog = app.dialog()
                self.assertEqual(dialog.texts[0].replace("\r", "\n").split("\n")[0], POWER_TIP[0])
                app.close_dialog("Return")
                # A second tip open would keep the key from the window.
                app.key("ctrl+r")
                self.stand_ins.wait_noted(CALCULATOR)
                self.assertTrue(app.no_dialog())

    @staticmethod
    def address(app, dialog):
        return next(node for node in app.walk(dialog.window) if app.role(node) == app.at.ROLE_LINK)


if __name__ == "__main__":
    main()
