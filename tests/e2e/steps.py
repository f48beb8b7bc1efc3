"""Steps and texts that cases of several test programs share: a user's way to the results, through the
menu, the tips as the user reads them, and the build's station and addresses."""

import json
import os

from waits import wait_until

# The station and the web addresses of the default build settings.
STATION = "Radio Beispielwelle"
STATION_URL = "https://radio.example.org/"
MAKER_URL = "https://voltaro.example/"


def results(app, page=1):
    names = ("Verbrauch", "Kosten") if page == 1 else ("Verbrauch", "Gesamtkosten")
    return tuple(app.read(name) for name in names)


def wait_results(app, expected, page=1):
    return wait_until(lambda: results(app, page) == expected, what=f"the results {expected}")


def appliance_results_shown(app):
    """60 W at the preset 24 h, 7 days, 52 weeks and 25 ct/kWh, by mouse and keys."""
    app.type_into("Leistung", "60")
    app.type_into("Strompreis", "25")
    app.key("Return")
    wait_results(app, ("525,6", "131,4"))
    app.wait_focus("Leistung")


def menu_entries(app):
    """The names of the entries of the open menu, without the keys shown beside them."""
    return [n.name.split("\t")[0] for n in app.walk() if app.role(n) == app.at.ROLE_MENU_ITEM]


def open_menu_item(app, menu, item):
    app.click(app.get(menu, app.at.ROLE_MENU_ITEM))
    entry = wait_until(lambda: next((n for n in app.walk() if app.role(n) == app.at.ROLE_MENU_ITEM
                                     and n.name == item), None), what=f"the menu entry {item!r}")
    app.click(entry)


# The tips as the user reads them, one line an entry, kept once for these cases and the window's tests.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tips.json"), encoding="utf-8") as tips:
    TIPS = json.load(tips)
POWER_TIP = TIPS["power"]
DAYS_TIP = TIPS["daysPerYear"]
