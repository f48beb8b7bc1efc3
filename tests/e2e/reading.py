"""Reading a program as a screen reader does, through AT-SPI: its objects, their roles, names, texts and
places, and where the focus went."""

from session import session
from waits import pump, wait_until


def atspi():
    """The AT-SPI bindings, loaded once the session runs: on loading they join the buses its environment
    names."""
    session()
    import pyatspi

    return pyatspi


class FocusEvents:
    """Every object that announced it took the focus, in order, as a screen reader hears it."""

    def __init__(self):
        self.history, self.seen, self.listening = [], 0, False

    def reset(self):
        self.history, self.seen = [], 0
        if not self.listening:
            atspi().Registry.registerEventListener(self._heard, "object:state-changed:focused")
            self.listening = True

    def _heard(self, event):
        if event.detail1 == 1 and self.pid_of(event.source) == self.pid:
            self.history.append(event.source)

    @staticmethod
    def pid_of(acc):
        try:
            return acc.get_process_id()
        except Exception:
            return None


# One listener for the whole test program: the AT-SPI registry's listeners are the process's own, and each
# new program under test only resets what it heard.
_FOCUS_EVENTS = None


def focus_events():
    """The focus events heard from the program under test."""
    global _FOCUS_EVENTS
    if _FOCUS_EVENTS is None:
        _FOCUS_EVENTS = FocusEvents()
    return _FOCUS_EVENTS


class Reader:
    """The accessible tree of the program whose process is self.pid, from its application object self.root;
    positions come out in the screen's pixels by self.scale. Knows nothing of any one program's window."""

    def __init__(self):
        self.at = atspi()
        self._children, self._roles, self._found = {}, {}, {}

    def application(self):
        """The program's application object on the accessibility bus, once it is there."""
        desktop = self.at.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.pid:
                # Names and states change under the reader's feet; read them fresh every time.
                app.set_cache_mask(0)
                return app
        return None

    # ------------------------------------------------------------ the accessible tree

    def children(self, acc):
        # The window's structure is fixed; only the top level (dialogs, menus) comes and goes.
        key = acc.path
        if acc is self.root or key not in self._children:
            found = [child for child in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if child is not None]
            if acc is self.root:
                return found
            self._children[key] = found
        return self._children[key]

    def role(self, acc):
        if acc.path not in self._roles:
            self._roles[acc.path] = acc.get_role()
        return self._roles[acc.path]

    def showing(self, acc):
        return acc.getState().contains(self.at.STATE_SHOWING)

    def walk(self, acc=None, showing_only=True):
        """Depth first, in the order of the tree; hidden parts are left out."""
        stack = [acc or self.root]
        while stack:
            node = stack.pop()
            if showing_only and node is not self.root and not self.showing(node):
                continue
            yield node
            stack.extend(reversed(self.children(node)))

    def windows(self):
        return [w for w in self.children(self.root) if self.showing(w)]

    def labelled_by(self, acc):
        """Texts of the labels that name the object (not the group boxes around it)."""
        names = []
        for relation in acc.getRelationSet():
            if relation.getRelationType() == self.at.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    target = relation.getTarget(i)
                    if self.role(target) == self.at.ROLE_LABEL:
                        names.append(target.name.rstrip(":").strip())
        return names

    def find(self, name, role=None, within=None):
        """The showing object of that name (a field is found by its own name or its label's)."""
        roles = {role} if role is not None else None

        def matches(node, by_label):
            if roles and self.role(node) not in roles:
                return False
            # A label shows the name of the field beside it; the field is what is meant.
            if not roles and self.role(node) == self.at.ROLE_LABEL:
                return False
            if not by_label:
                return node.name == name
            return self.role(node) in self.field_roles and name in self.labelled_by(node)

        for by_label in (False, True):
            found = [node for node in self.walk(within or self.root) if matches(node, by_label)]
            # Where a selector's edit part carries the selector's name, the selector is the field.
            found = [node for node in found if self.role(node) == self.at.ROLE_COMBO_BOX
                     or self.role(node.parent) != self.at.ROLE_COMBO_BOX]
            if len(found) == 1:
                return found[0]
            if len(found) > 1:
                raise AssertionError(f"{len(found)} objects named {name!r}")
        return None

    @property
    def field_roles(self):
        return {self.at.ROLE_COMBO_BOX, self.at.ROLE_TEXT, self.at.ROLE_ENTRY, self.at.ROLE_PASSWORD_TEXT}

    def get(self, name, role=None, timeout=None):
        """Finds the showing object once; the window's objects stay the same for the whole run."""
        known = self._found.get((name, role))
        try:
            if known is not None and self.showing(known):
                return known
        except Exception:
            pass
        found = wait_until(lambda: self.find(name, role), timeout=timeout, what=f"an object named {name!r}")
        self._found[(name, role)] = found
        return found

    def text_part(self, acc):
        """Where a field's text is: the field itself, or a combo box's edit part."""
        if self.role(acc) == self.at.ROLE_COMBO_BOX:
            for child in self.children(acc):
                if self.role(child) in (self.at.ROLE_TEXT, self.at.ROLE_ENTRY):
                    return child
        return acc

    def extents(self, acc):
        """Where the object is on the screen, in the screen's pixels."""
        box = acc.queryComponent().getExtents(self.at.DESKTOP_COORDS)
        scale = getattr(self, "scale", 1)
        return tuple(round(value * scale) for value in (box.x, box.y, box.width, box.height))

    # ------------------------------------------------------------ reading

    def read(self, field):
        """The field's text, as a screen reader reads it."""
        acc = self.text_part(self.get(field) if isinstance(field, str) else field)
        return acc.queryText().getText(0, -1)

    def focused(self):
        """The focused object as the last focus event announced it (a selector, not its edit part)."""
        pump()
        if not focus_events().history:
            return None
        node = focus_events().history[-1]
        parent = node.parent
        if parent is not None and self.role(parent) == self.at.ROLE_COMBO_BOX:
            return parent
        return node

    def focus_history(self):
        """Names of the objects that took the focus since the last call."""
        pump()
        heard = focus_events()
        names = [self.field_name(node) for node in heard.history[heard.seen:]]
        heard.seen = len(heard.history)
        return names

    def focused_name(self):
        node = self.focused()
        if node is None:
            return None
        return self.field_name(node)

    def field_name(self, node):
        """What the user knows the object as: a field by its label, anything else by its name."""
        if self.role(node) == self.at.ROLE_COMBO_BOX:
            labels = self.labelled_by(node)
            if labels:
                return labels[0]
            name = self.unlabelled_selector_name(node)
            if name:
                return name
        return node.name

    def unlabelled_selector_name(self, selector):
        """The name a user knows a selector without a label by; only the program's own driver knows it."""
        return None

    def wait_focus(self, name, timeout=None):
        return wait_until(lambda: self.focused_name() == name, timeout=timeout,
                          what=f"the focus in {name!r} (it is in {self.focused_name()!r})")
