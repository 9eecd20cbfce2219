"""A screen reader's view of a learning run, through AT-SPI.

Listens as a screen reader does: it speaks the object that takes the focus, by its name and its
description, and changes of the object that has the focus; text that changes elsewhere goes
unspoken. Starts testrunner on PACKAGE with test form 0 and, through AT-SPI as a blind
candidate's tools would, presses "Pokračuj výukou", moves the focus over the four choices,
chooses answer 1 and presses "Další". Checks that the question, the four answers and the verdict
were spoken. The expected texts come from BANK.json, the package taken apart by mkpackage
--extract.

usage: screenreader_listener.py TESTRUNNER PACKAGE BANK.json
"""
import json
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

testrunner, package, bank_file = sys.argv[1:4]
bank = json.load(open(bank_file, encoding="utf-8"))
form = bank["forms"][0]
record = bank["records"][form["questions"][0]]
key = form["keys"][0]
answers = record["answers"]
# Answer 1 is display slot 0, which shows answers[key]: right only when the key is 0.
verdict = ("Vaše odpověď je správná" if key == 0 else
           "Chybně. Správná odpověď: " + answers[0])

spoken = []


def speak(source):
    for text in (source.get_name(), source.get_description()):
        if text:
            spoken.append(text)


def listen(event):
    try:
        source = event.source
        if event.type.startswith("focus") or (
                event.type == "object:state-changed:focused" and event.detail1 == 1):
            speak(source)
        elif source.get_state_set().contains(Atspi.StateType.FOCUSED):
            speak(source)  # a name or a description of the focused object changed
    except GLib.Error:
        pass  # the object went away meanwhile


listener = Atspi.EventListener.new(listen)
for kind in ("focus:", "object:state-changed:focused", "object:property-change:accessible-name",
             "object:property-change:accessible-description"):
    listener.register(kind)


def pump(seconds):
    """Lets the events come in for a while."""
    GLib.timeout_add(int(seconds * 1000), lambda: Atspi.event_quit() or False)
    Atspi.event_main()


def find(node, role, name):
    if node is None:
        return None
    try:
        if node.get_role_name() == role and node.get_name() == name:
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), role, name)
            if found:
                return found
    except GLib.Error:
        pass
    return None


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "testrunner":
            return app
    return None


def act(role, name, action, wait=15):
    """Does `action` to the control once it is enabled and showing."""
    deadline = time.time() + wait
    while time.time() < deadline:
        control = find(application(), role, name)
        if control is not None and control.get_state_set().contains(Atspi.StateType.ENABLED) \
                and control.get_state_set().contains(Atspi.StateType.SHOWING):
            action(control)
            pump(0.7)
            return True
        pump(0.2)
    print(f"no {role} {name!r}")
    return False


def press(control):
    # The candidate's window has the keyboard, as a window manager gives it to the window shown.
    subprocess.run(["xdotool", "search", "--name", "^Pruvex$", "windowfocus"], timeout=20)
    Atspi.Action.do_action(control, 0)


def focus(control):
    Atspi.Component.grab_focus(control)


program = subprocess.Popen([testrunner, "--form", "0", package])
try:
    ok = act("push button", "Pokračuj výukou", press)
    for choice in ("Odpověď 2", "Odpověď 3", "Odpověď 4", "Odpověď 1"):
        ok = ok and act("radio button", choice, focus)
    ok = ok and act("radio button", "Odpověď 1", press) and act("push button", "Další", press)
finally:
    program.terminate()
    program.wait()

missing = [text for text in [record["question"], *answers, verdict] if text not in spoken]
for text in missing:
    print("not spoken:", text)
if ok and not missing:
    print("spoke the question, the four answers and the verdict")
sys.exit(0 if ok and not missing else 1)
