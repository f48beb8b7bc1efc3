#!/usr/bin/python3
"""What a screen reader announces and what a keyboard user can reach."""

from cases import Case, main
from steps import DAYS_TIP, POWER_TIP, open_menu_item
from waits import wait_until


def action_names(app, acc):
    try:
        actions = acc.queryAction()
    except NotImplementedError:
        return []
    # Qt names the action "Press"; screen readers do not mind the case.
    return [actions.getName(i).lower() for i in range(actions.nActions)]


def ancestors(node):
    while node is not None:
        yield node
        node = node.parent


def clickable(app):
    """What a mouse user clicks on: shown as a picture, or as the button or link it acts as."""
    return (app.at.ROLE_IMAGE, app.at.ROLE_PUSH_BUTTON, app.at.ROLE_LINK)


def find_clickable(app, name):
    return next(n for n in app.walk() if app.role(n) in clickable(app) and n.name == name)


def station_banner(app):
    """The one picture on the third page: the banner, in the group box captioned with the station's name."""
    return next(n for n in app.walk()
                if app.role(n) in (app.at.ROLE_IMAGE, app.at.ROLE_PUSH_BUTTON) and n.name not in ("Voltaro", "Beenden"))


class Accessibility(Case):
    def test_optional_group_is_announced_by_its_own_caption(self):
        app = self.app
        self.assertEqual(app.get("Tage im Jahr").parent.name, "Optional")

    def test_selectors_carry_the_names_of_their_labels(self):
        app = self.app
        for label in ("Stunden am Tag", "Tage in der Woche", "Wochen im Jahr", "Zeitraum"):
            with self.subTest(label):
                box = app.get(label)
                self.assertEqual(box.getRole(), app.at.ROLE_COMBO_BOX)
                self.assertEqual(box.name, label)
                self.assertTrue(app.text_part(box).name, "the selector's text part has no name")

    def test_page_name_is_announced_when_ctrl_tab_changes_the_page(self):
        app = self.app
        app.key("ctrl+Tab")
        app.wait_page("Stromzähler")
        focus = wait_until(lambda: app.focused_name() not in (None, "Leistung", "Beenden") and app.focused(),
                           what="the focus on the new page")
        self.assertIn("Stromzähler", [node.name for node in ancestors(focus)],
                      f"the focus in {app.field_name(focus)!r} does not tell the page")

    def test_info_dialog_picture_has_a_name(self):
        app = self.app
        open_menu_item(app, "Hilfe", "Info...")
        dialog = app.dialog()
        pictures = [n for n in app.walk(dialog.window) if app.role(n) == app.at.ROLE_IMAGE]
        self.assertTrue(pictures)
        for picture in pictures:
            self.assertTrue(picture.name, "a picture in the info dialog has no name")
        app.close_dialog("Return")

    def test_mouse_helps_have_a_name_and_a_press_action(self):
        rows = {
            "power tip icon": (None, lambda app: find_clickable(app, "Tipps")),
            "days-per-year tip icon": (None, lambda app: find_clickable(app, "Tipp")),
            "calculator icon": (None, lambda app: find_clickable(app, "Taschenrechner")),
            "station banner": ("Empfehlenswert", station_banner),
            "station address": ("Empfehlenswert", lambda app: next(
                n for n in app.children(station_banner(app).parent.parent) if n != station_banner(app).parent)),
        }
        for name, (page, find) in rows.items():
            with self.subTest(name):
                app = self.start()
                if page:
                    app.click(page)
                    app.wait_page(page)
                helper = wait_until(lambda: find(app), what=name)
                self.assertTrue(helper.name)
                self.assertIn("press", action_names(app, helper))

    def test_info_dialog_address_has_a_name_and_a_press_action(self):
        app = self.app
        open_menu_item(app, "Hilfe", "Info...")
        dialog = app.dialog()
        address = next(node for node in app.walk(dialog.window) if app.role(node) == app.at.ROLE_LINK)
        self.assertEqual(address.name, "voltaro.example")
        self.assertIn("press", action_names(app, address))
        app.close_dialog("Return")

    def test_tip_opens_by_its_press_action_and_by_f1_in_its_field(self):
        def press(name):
            def opening(app):
                icon = wait_until(lambda: find_clickable(app, name), what=name)
                names = action_names(app, icon)
                self.assertIn("press", names)
                icon.queryAction().doAction(names.index("press"))

            return opening

        def f1_in(field):
            def opening(app):
                app.click(field)
                app.wait_focus(field)
                app.key("F1")

            return opening

        rows = {
            "press on the power tip icon": (press("Tipps"), POWER_TIP),
            "press on the days-per-year tip icon": (press("Tipp"), DAYS_TIP),
            "F1 in the power field": (f1_in("Leistung"), POWER_TIP),
            "F1 in the days-per-year field": (f1_in("Tage im Jahr"), DAYS_TIP),
        }
        for name, (opening, tip) in rows.items():
            with self.subTest(name):
                app = self.start()
                opening(app)
                dialog = app.dialog()
                self.assertEqual(dialog.texts[0].replace("\r", "\n").split("\n")[0], tip[0])
                app.close_dialog("Return")


if __name__ == "__main__":
    main()
