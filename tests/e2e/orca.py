"""Orca reading the program as a blind user hears it: in German and with a fresh settings folder, speaking
through Speech Dispatcher, whose only output module writes each utterance to a text file instead of a sound
card. What reaches that file is what Speech Dispatcher would have had spoken; Orca's debug log tells what it
generated and how far it has got with the program's events.
"""

import os
import re
import shutil
import subprocess
import sys
import time

import psutil

from cases import Case
from processes import SetUpError, processes
from session import session
from waits import PATIENCE, scaled, wait_until

# Orca is started through this program, beside this module (run_orca.py tells why).
LAUNCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "run_orca.py")

# One utterance in Orca's debug log, after the time it was logged: what Orca handed to speech, and the voice
# it chose (Orca 43 writes that straight after the text, Orca 48 after a blank).
UTTERANCE = re.compile(r"^(?:[\d:.]+ - )?SPEECH OUTPUT: '(.*?)'(?: ?(?:\{|ACSS|None).*)?$", re.MULTILINE)

# Orca taking a key press, in its debug log: Orca 48's words, then Orca 43's.
KEY_PRESS = re.compile(r"KEYBINDINGS: '[^']+' \(\d+\) mods: \d+ key-pressed-event"
                       r"|PROCESS ATSPI_KEY_PRESSED_EVENT: '[^']+' \(\d+\)")

# Orca 43 taking keys through the accessibility registry, which then asks it about every key before it
# answers the program.
ORCA_KEYSTROKE_LISTENER = "EVENT MANAGER: registering keystroke listener"

# Orca queueing and taking up one of the program's events, in its debug log.
QUEUED = re.compile(r"EVENT MANAGER: Queued .* counter: (\d+)$", re.MULTILINE)
DEQUEUED = re.compile(r"EVENT MANAGER: Dequeued .* counter: (\d+)$", re.MULTILINE)


class OrcaProgress:
    """How far Orca has got with the program's events, from its debug log. The log grows to hundreds of
    kilobytes in a case and every key waits on it, so each poll reads on from where the one before
    stopped; each Orca writes a log of its own and only appends to it."""

    def __init__(self, path):
        self.path, self.offset = path, 0
        self.queued, self.dequeued = set(), set()
        # Orca started presenting an event after it last finished presenting one.
        self.presenting = False

    def caught_up(self):
        with open(self.path, "rb") as debug:
            debug.seek(self.offset)
            new = debug.read()
        # Whole lines only: Orca may be writing the last one, which a later poll reads whole.
        lines = new[:new.rfind(b"\n") + 1]
        self.offset += len(lines)
        text = lines.decode("utf-8", errors="replace")
        self.queued.update(QUEUED.findall(text))
        self.dequeued.update(DEQUEUED.findall(text))
        started, finished = text.rfind("vvvvv START"), text.rfind("^^^^^ FINISHED")
        if started != finished:
            self.presenting = started > finished
        return not self.queued - self.dequeued and not self.presenting


class Speech:
    """Speech Dispatcher writing into a text file, and Orca speaking through it."""

    def __init__(self):
        self.started = False
        # Phrases Orca generated and cut off itself before they were spoken.
        self.cuts = []
        # Steps a case took because Orca, not the program, lost track.
        self.recoveries = []

    def start(self):
        if self.started:
            return
        for tool, package in (("speech-dispatcher", "speech-dispatcher"), ("orca", "orca")):
            if not shutil.which(tool):
                raise SetUpError(f"missing: {tool} (Debian package {package}); scripts/test.sh installs it")
        desktop = session()
        folder = os.path.join(desktop.dir, "speech")
        os.makedirs(os.path.join(folder, "modules"))
        self.log = os.path.join(folder, "spoken.txt")
        open(self.log, "w").close()
        with open(os.path.join(folder, "speechd.conf"), "w") as conf:
            # The socket goes into the session's own runtime folder; nothing is played.
            conf.write(f'CommunicationMethod "unix_socket"\nSocketPath "default"\nLogLevel 3\nLogDir "{folder}"\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "textlog" "sd_generic" "textlog.conf"\nDefaultModule textlog\n'
                       'LanguageDefaultModule "de" "textlog"\nDefaultLanguage "de"\n')
        with open(os.path.join(folder, "modules", "textlog.conf"), "w") as conf:
            conf.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.log}"\n'
                       'AddVoice "de" "MALE1" "de"\nDefaultVoice "de"\nGenericLanguage "de" "de" "utf-8"\n')
        env = dict(desktop.env, LANG="de_DE.UTF-8", LANGUAGE="de")
        processes().start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", folder],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = env
        self.settings = os.path.join(desktop.dir, "orca-settings")
        os.makedirs(self.settings)
        # Each case starts Orca with the program (OrcaCase.start).
        self.orca = None
        self.started = True

    def start_orca(self):
        """Orca anew, with a debug log of its own."""
        if self.orca is not None:
            processes().stop(self.orca)
        # Without --replace Orca does not start beside another Orca of its user, and that one is left be.
        others = [str(other.pid) for other in psutil.process_iter(["name", "uids"])
                  if other.info["name"] == "orca" and other.info["uids"] and other.info["uids"].real == os.getuid()]
        if others:
            raise SetUpError(f"an Orca of this user is running (PID {', '.join(others)}); the screen reader cases "
                             "start one of their own and cannot beside it")
        mark = len(self._text())
        self.debug = os.path.join(session().dir, f"orca-debug-{time.monotonic_ns()}.txt")
        self.orca = processes().start(["/usr/bin/python3", LAUNCHER, self.debug, shutil.which("orca"),
                                       "--user-prefs", self.settings, "--debug-file", self.debug],
                                      env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.progress = OrcaProgress(self.debug)
        wait_until(lambda: "Bildschirmleser an" in self._text()[mark:], timeout=60, what="Orca to say it is on")

    def _text(self):
        with open(self.log, encoding="utf-8", errors="replace") as spoken:
            return spoken.read()

    def debug_text(self):
        """Orca's debug log so far."""
        with open(self.debug, encoding="utf-8", errors="replace") as debug:
            return debug.read()

    def mark(self):
        """A place in what was spoken and in what Orca generated."""
        return len(self._text()), len(self.debug_text())

    def heard(self, since=(0, 0)):
        """What was spoken since the mark, utterances joined into one line."""
        return spoken(self._text()[since[0]:])

    def generated(self, since=(0, 0)):
        """The utterances Orca handed to speech since the mark, as its debug log tells them, whether or
        not they were spoken."""
        return [spoken(text) for text in UTTERANCE.findall(self.debug_text()[since[1]:])]

    def said(self, since=(0, 0)):
        """Everything Orca handed to speech since the mark, spoken or not, joined into one line: what a
        listener must not hear is looked for here, whether or not it reached the speaker."""
        return " ".join(self.generated(since))

    def cut_by_orca(self, since, phrase):
        """Orca generated the phrase, then took a key press, stopped what it was saying for that key's echo
        and spoke the echo, before Speech Dispatcher had spoken the phrase: on a loaded machine, the key that
        brought the phrase, taken late, or the next key of the case. The program did tell Orca; the user hears
        the phrase on an idle machine, or when pausing for it. A phrase cut by anything but a key does not
        count: the program's next event cutting it off is a fault a listener meets too."""
        if phrase in self.heard(since):
            return False
        debug = self.debug_text()[since[1]:]
        end = _phrase_end(debug, phrase)
        if end is None:
            return False
        interrupted = debug.find("Interrupting presentation", end)
        return interrupted >= 0 and KEY_PRESS.search(debug, end, interrupted) is not None

    def takes_keys_through_a_keystroke_listener(self):
        """Orca takes keys through a keystroke listener of the accessibility registry (Orca 43), not through a
        device of its own (Orca 48)."""
        return ORCA_KEYSTROKE_LISTENER in self.debug_text()

    def caught_up(self):
        """Orca has taken up every event it queued and finished presenting the last one (its debug log).
        Orca takes focus changes before caret and selection events; on a loaded machine it may still
        hold a caret event of a field when the focus comes back to it, and then takes that field as
        already presented and never names it."""
        return self.progress.caught_up()

    def got_focus_event(self, since, name):
        """Orca's debug log has the program's event of the focus reaching the named field."""
        return f"object:state-changed:focused for [text: '{name}']" in self.debug_text()[since[1]:]

    def wait_heard(self, since, *phrases, timeout=15):
        """Waits until every phrase was spoken since the mark, or generated by Orca and cut off for the
        echo of a key; returns what was heard. A phrase cut off is Orca's own doing and noted in the
        transcript; one Orca never generated fails the case."""
        phrases = [spoken(phrase) for phrase in phrases]

        def missing():
            return [phrase for phrase in phrases
                    if phrase not in self.heard(since) and not self.cut_by_orca(since, phrase)]

        def detail():
            never = [phrase for phrase in missing() if phrase not in self.said(since)]
            dead = ("; Orca took objects of the program for dead (\"[DEAD]\" in its log)"
                    if "[DEAD] in Voltaro" in self.debug_text()[since[1]:] else "")
            return (f"heard: {self.heard(since)!r}; Orca never generated {never!r}; it generated "
                    f"{self.generated(since)!r}{dead}; its debug log {self.debug} tells whether the program's "
                    "events reached it")

        try:
            wait_until(lambda: not missing(), timeout=timeout, what=f"Orca to say {phrases!r}")
        except AssertionError as error:
            raise AssertionError(f"{error} ({detail()})") from None
        for phrase in phrases:
            if phrase not in self.heard(since):
                self.cuts.append(phrase)
        return self.heard(since)

    def settle(self, since):
        """Paces the keys as a listener does: Orca echoes a Shift press once it has taken the keys
        before it, and then takes up the events they brought. What the program says in answer may
        still follow; cases wait for that by its words."""
        before = self.heard(since).count("Umschalt")
        # Speech that starts with a new window (an alert, say) may cut the
        # echo off before it is spoken; then Shift is pressed again, as a
        # user would, until the echo comes or the deadline passes.
        deadline = time.monotonic() + scaled(PATIENCE)
        while True:
            subprocess.run(["xdotool", "key", "shift"], env=session().env, check=True, timeout=10)
            try:
                wait_until(lambda: self.heard(since).count("Umschalt") > before,
                           timeout=min(5, max(0.1, deadline - time.monotonic())), what="Orca to echo the Shift key")
                wait_until(self.caught_up, timeout=max(0.1, deadline - time.monotonic()),
                           what="Orca to take up the program's events")
                return self.heard(since)
            except AssertionError:
                if time.monotonic() >= deadline:
                    raise


def _phrase_end(debug, phrase):
    """Where in Orca's debug log the last utterance ends that completes the phrase, or None: a field's name,
    its value and its unit come as utterances of their own, and a phrase may span them."""
    joined, ends = "", []
    for utterance in UTTERANCE.finditer(debug):
        joined = f"{joined} {spoken(utterance.group(1))}" if joined else spoken(utterance.group(1))
        ends.append((len(joined), utterance.end()))
    found = joined.rfind(phrase)
    if found < 0:
        return None
    return next(end for length, end in ends if length >= found + len(phrase))


def spoken(text):
    """The words a listener hears: utterances joined into one line, without the colons that Orca 48 reads
    after a field's name now and then and now and then not, and that are not spoken either way."""
    return " ".join(text.replace(":", "").split())


SPEECH = Speech()


class OrcaCase(Case):
    """A case whose program Orca reads from its start, and whose keys come at a listener's pace."""

    time_limit = 120

    @classmethod
    def setUpClass(cls):
        SPEECH.start()

    def setUp(self):
        super().setUp()
        self.start_mark = None
        SPEECH.cuts = []
        SPEECH.recoveries = []

    def start(self):
        for _ in range(3):
            # Orca anew for each start of the program. Orca 48 keeps a list of objects it found dead,
            # keyed by the address of libatspi's object for them; once the program before has closed,
            # the new program's objects come to lie at the same addresses, and Orca takes them for dead
            # and drops their events (its log shows them as "[DEAD]") until it clears the list a minute
            # later. A user who restarts the program at once meets the same silence. (Related:
            # GNOME/orca#715, a live window taken for dead.)
            self._stop()
            SPEECH.start_orca()
            mark = SPEECH.mark()
            app = super().start()
            # Orca has read the new window once it named the power field, where the focus starts.
            try:
                wait_until(lambda: "Leistung" in SPEECH.heard(mark), timeout=30,
                           what=f"Orca to name the power field (heard: {SPEECH.heard(mark)!r})")
            except AssertionError:
                if SPEECH.got_focus_event(mark, "Leistung"):
                    raise
                # Qt 6.8 sends a screen reader only the events it has asked for, and on a loaded machine
                # it may start before it has learnt which: Orca then hears nothing of it. The program
                # is started anew, as a user would.
                SPEECH.recoveries.append("the program started anew: Orca got no event from it")
                continue
            break
        else:
            self.fail(f"Orca never named the power field in three starts (see above: {SPEECH.recoveries})")
        SPEECH.settle(mark)
        self.start_mark = SPEECH.mark()
        self.addCleanup(self._transcript)
        return app

    def _transcript(self):
        print(f"\n--- heard in {self.id().split('.')[-1]}:\n{SPEECH.heard(self.start_mark)}", file=sys.stderr)
        if SPEECH.cuts:
            print(f"--- generated, but cut off by Orca for a key's echo: {SPEECH.cuts}", file=sys.stderr)
        if SPEECH.recoveries:
            print(f"--- Orca lost track; the case took: {SPEECH.recoveries}", file=sys.stderr)

    def steps(self, *keys):
        """Presses keys at a user's pace: each one once Orca has said what the one before
        brought. Returns the mark before them."""
        mark = SPEECH.mark()
        for key in keys:
            self.app.key(key)
            SPEECH.settle(mark)
        return mark

    def tab_to(self, name):
        """Tab after Tab, each once the focus has moved, until the focus is in the named field."""
        for _ in range(20):
            if self.app.focused_name() == name:
                return
            before = self.app.focused_name()
            self.app.key("Tab")
            wait_until(lambda: self.app.focused_name() != before, what="the focus to move on")
            SPEECH.settle(SPEECH.mark())
        self.fail(f"Tab did not reach {name!r}")
