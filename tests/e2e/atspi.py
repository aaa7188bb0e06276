#!/usr/bin/python3
"""Drives the real program from outside, as assistive technology does.

  atspi.py texts                  the main window's title and button labels
  atspi.py language-choosable     opens the settings through the menu and says
                                  whether its language choice can be changed
  atspi.py start-match A B ABSENT opens the options, names the teams, gives the
                                  absent shirt numbers, ticks every unit of the
                                  list loaded, applies and kicks off
  atspi.py answer BUTTON          prints the question over the main window and
                                  clicks its button BUTTON
  atspi.py keyboard-match LIST    plays a first match by key presses alone,
                                  finding each control by the focus and the
                                  names the program tells: New Game, the list
                                  LIST opened, every unit, Apply, Kick-off!,
                                  the ball to the right, Next; prints the
                                  controls of the board, each announcement
                                  and each step done
  atspi.py presenter-match LIST   sets up a first match as keyboard-match does,
                                  opens the presenter view by Ctrl+T and plays
                                  from it by keys: Kick-off!, the vocable shown
                                  now, the ball to the right, Next; prints the
                                  view's buttons, the pair it shows in the
                                  countdown, what of it the board shows then,
                                  and each step done
Each command waits up to 30 s for the program and prints one line a finding.
"""
import csv
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

APP_ID = "org.kicklex.Kicklex"


def wait_for(find, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except GLib.Error:
            found = None  # a node went while it was looked at: look again
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"atspi.py: no {what} within {seconds} s")


def children(node):
    # A window that closes meanwhile takes its nodes with it: they are gone.
    try:
        count = node.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            yield child


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == APP_ID:
            return app
    return None


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def frames(app):
    return [f for f in children(app) if f.get_role() == Atspi.Role.FRAME and showing(f)]


def click(node):
    names = [node.get_action_name(i) for i in range(node.get_n_actions())]
    node.do_action(names.index("click") if "click" in names else 0)


def main_window(app):
    return wait_for(lambda: next(iter(frames(app)), None), "main window")


def texts():
    app = wait_for(application, "program on the accessibility bus")
    window = main_window(app)
    print(f"title: {window.get_name()}")
    for node in descendants(window):
        if node.get_role() == Atspi.Role.PUSH_BUTTON and showing(node) and node.get_name():
            print(f"button: {node.get_name()}")


def language_choosable(settings_entry):
    app = wait_for(application, "program on the accessibility bus")
    window = main_window(app)
    menu = next(n for n in descendants(window) if n.get_role() == Atspi.Role.TOGGLE_BUTTON)
    click(menu)

    def entry():
        for node in descendants(app):
            if node.get_name() == settings_entry and showing(node):
                return node
        return None

    click(wait_for(entry, f"menu entry {settings_entry!r}"))

    def settings_window():
        for frame in frames(app):
            if frame != window:
                return frame
        return None

    settings = wait_for(settings_window, "settings window")
    print(f"settings: {settings.get_name()}")
    for node in descendants(settings):
        if node.get_role() != Atspi.Role.COMBO_BOX:
            continue
        labels = labels_of(node)
        if labels:
            sensitive = node.get_state_set().contains(Atspi.StateType.SENSITIVE)
            print(f"combo {labels[0]}: {'sensitive' if sensitive else 'insensitive'}")


def labels_of(node):
    return [t.get_name() for r in node.get_relation_set()
            if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
            for t in (r.get_target(i) for i in range(r.get_n_targets()))]


def named(app, name, role=None):
    """A showing, sensitive node of that name (and role), or None."""
    for node in descendants(app):
        if node.get_name() == name and showing(node) and (role is None or node.get_role() == role):
            if node.get_state_set().contains(Atspi.StateType.SENSITIVE):
                return node
    return None


def start_match(team_a, team_b, absent):
    app = wait_for(application, "program on the accessibility bus")
    main_window(app)
    click(wait_for(lambda: named(app, "New Game", Atspi.Role.PUSH_BUTTON), "button New Game"))
    for label, text in [("Team A", team_a), ("Team B", team_b), ("Absent shirt numbers", absent)]:
        entry = wait_for(lambda: next((n for n in descendants(app) if n.get_role() == Atspi.Role.TEXT
                                       and showing(n) and label in labels_of(n)), None), f"entry {label}")
        entry.set_text_contents(text)
    click(wait_for(lambda: named(app, "Select all units"), "button Select all units"))
    click(wait_for(lambda: named(app, "Apply", Atspi.Role.PUSH_BUTTON), "button Apply"))
    click(wait_for(lambda: named(app, "Kick-off!", Atspi.Role.PUSH_BUTTON), "button Kick-off!"))
    wait_for(lambda: named(app, "Next", Atspi.Role.PUSH_BUTTON), "vocable on show")
    print("match: kicked off")


def answer(button):
    app = wait_for(application, "program on the accessibility bus")
    dialog = wait_for(lambda: next((n for n in children(app) if n.get_role() in
                                    (Atspi.Role.ALERT, Atspi.Role.DIALOG) and showing(n)), None), "question")
    for node in descendants(dialog):
        if node.get_role() == Atspi.Role.LABEL and node.get_name():
            print(f"question: {node.get_name()}")
    click(wait_for(lambda: named(dialog, button, Atspi.Role.PUSH_BUTTON), f"button {button}"))


class Listener:
    """What the program tells the accessibility bus: focus and announcements."""

    def __init__(self):
        self.focused = None
        self.announced = []
        self.listener = Atspi.EventListener.new(self.heard)
        self.listener.register("object:state-changed:focused")
        self.listener.register("object:announcement")

    def heard(self, event):
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1 == 1:
                self.focused = event.source
            elif event.source == self.focused:
                self.focused = None  # a control made insensitive loses the focus to none
        elif event.type.startswith("object:announcement"):
            self.announced.append(str(event.any_data))
            print(f"announced: {event.any_data}", flush=True)

    def pump(self, seconds):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def wait(self, done, seconds):
        """Whether `done` came true within `seconds`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump(0.1)
            try:
                if done():
                    return True
            except GLib.Error:
                pass  # a node went while it was looked at: look again
        return False

    def until(self, done, what, seconds=30):
        if not self.wait(done, seconds):
            sys.exit(f"atspi.py: no {what} within {seconds} s")


def press(keys):
    """Key presses as the keyboard gives them: xdotool's names, '+' for chords."""
    subprocess.run(["xdotool", "key", "--delay", "60", *keys.split()], check=True)


def name_of(node):
    """The node's name, or for a text field the name of its label."""
    try:
        if node is None:
            return None
        return node.get_name() or next(iter(labels_of(node)), "")
    except GLib.Error:
        return None


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def window_of(node):
    """The frame that holds the node, or None."""
    try:
        while node is not None and node.get_role() != Atspi.Role.FRAME:
            node = node.get_parent()
    except GLib.Error:
        return None
    return node


def tab_to(listener, name, window=None, limit=60):
    """Tab on until the control of that name (in that window) has the focus,
    as a screen reader's user listens for it."""
    def reached():
        return name_of(listener.focused) == name and (window is None or window_of(listener.focused) == window)

    for _ in range(limit):
        if reached():
            return
        before = listener.focused
        press("Tab")
        listener.until(lambda: listener.focused is not before or reached(), "focus moving on", 5)
    sys.exit(f"atspi.py: Tab never reached {name!r}")


def set_up_by_keys(listener, app, list_path):
    """New Game from the board, the list opened, every unit, Apply."""
    press("ctrl+n")
    listener.until(lambda: named(app, "Apply", Atspi.Role.PUSH_BUTTON) is not None, "options")
    print("step: the options are open")
    for label, name in [("Team A", "Lions"), ("Team B", "Tigers")]:
        tab_to(listener, label)
        type_text(name)
    tab_to(listener, "Open …")
    press("space")
    listener.until(lambda: any(f.get_role() == Atspi.Role.FILE_CHOOSER and showing(f) for f in children(app)),
                   "file dialog")
    # The dialog's place to type a file's name: Ctrl+L, once it has the focus.
    for _ in range(10):
        listener.pump(0.5)
        press("ctrl+l")
        listener.pump(0.5)
        if listener.focused is not None and listener.focused.get_role() == Atspi.Role.TEXT:
            break
    type_text(list_path)

    def dialog_open():
        return any(f.get_role() == Atspi.Role.FILE_CHOOSER and showing(f) for f in children(app))

    # A slow program may take the Return for its name completion: as a user
    # does, press it again while the dialog stays.
    for _ in range(6):
        listener.pump(1)
        press("Return")
        if listener.wait(lambda: not dialog_open(), 5):
            break
    list_name = list_path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
    listener.until(lambda: any(list_name in (name_of(n) or "") and showing(n) for n in descendants(app)
                               if n.get_role() == Atspi.Role.LABEL), f"list {list_name} in the options")
    print(f"step: the list {list_name} is open")
    # The units come into their list after the name: all of them before
    # they are ticked.
    listener.until(lambda: any((name_of(n) or "").startswith("Unit 5") and showing(n) for n in descendants(app)),
                   "the list's units")
    tab_to(listener, "Select all units")
    press("space")
    tab_to(listener, "Apply")
    press("space")
    listener.until(lambda: named(app, "Kick-off!", Atspi.Role.PUSH_BUTTON) is not None, "match set up")
    print("step: the match is set up")


def keyboard_match(list_path):
    app = wait_for(application, "program on the accessibility bus")
    window = main_window(app)
    listener = Listener()
    set_up_by_keys(listener, app, list_path)
    tab_to(listener, "Kick-off!")
    press("space")
    listener.until(lambda: named(app, "Next", Atspi.Role.PUSH_BUTTON) is not None, "vocable on show")
    print("step: kicked off, the vocable is on show")
    press("Right")
    listener.pump(0.5)
    print("step: the ball to the right")
    for node in descendants(window):
        if node.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.IMAGE, Atspi.Role.ICON, Atspi.Role.TEXT) and showing(node):
            if node.get_name():
                print(f"control: {node.get_role_name()}: {node.get_name()}")
    tab_to(listener, "Next")
    press("space")
    listener.until(lambda: len(listener.announced) >= 2, "the next vocable")
    print("step: next turn")


def labels(window):
    """The texts of the window's labels on show, in their order."""
    return [n.get_name() for n in descendants(window) if n.get_role() == Atspi.Role.LABEL and showing(n)]


def pair_shown(window, pairs):
    """The pair of the list whose two words the window shows, the one shown
    first (the vocable) first; None when it shows no whole pair."""
    shown = labels(window)
    for pair in pairs:
        if all(word in shown for word in pair):
            return sorted(pair, key=shown.index)
    return None


def presenter_match(list_path):
    with open(list_path, newline="", encoding="utf-8") as words:
        pairs = [row[1:3] for row in csv.reader(words) if len(row) >= 3]
    app = wait_for(application, "program on the accessibility bus")
    board = main_window(app)
    listener = Listener()
    set_up_by_keys(listener, app, list_path)
    press("ctrl+t")

    def presenter():
        return next((f for f in frames(app) if f.get_name() == "Presenter View"
                     and f.get_state_set().contains(Atspi.StateType.ACTIVE)), None)

    listener.until(lambda: presenter() is not None, "presenter view with the keyboard focus")
    view = presenter()
    print("step: the presenter view has the keyboard focus")
    for node in descendants(view):
        if node.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON) and showing(node):
            print(f"control: {node.get_role_name()}: {node.get_name()}")

    def counting_down():  # the countdown alone lets the vocable be shown now
        return named(view, "Show Now", Atspi.Role.PUSH_BUTTON) is not None

    tab_to(listener, "Kick-off!", view)
    press("space")
    listener.until(lambda: counting_down() and pair_shown(view, pairs), "vocable and answer in the presenter view")
    vocable, answer = pair_shown(view, pairs)
    print(f"presenter: {vocable} = {answer}")
    print("step: kicked off, the presenter view shows the vocable and its answer")
    on_board = [word for word in (vocable, answer) if word in labels(board)]
    for word in on_board:
        print(f"board: {word} in the countdown")
    if counting_down() and not on_board:
        print("step: in the countdown the board shows neither")
    press("s")
    listener.until(lambda: vocable in labels(board), "the vocable on the board")
    print("step: shown at once, the vocable is on the board")
    press("Right")
    print("step: the ball to the right")
    tab_to(listener, "Next", view)
    press("space")
    listener.until(counting_down, "the next countdown")
    print("step: next turn")


if __name__ == "__main__":
    if sys.argv[1:2] == ["texts"]:
        texts()
    elif sys.argv[1:2] == ["language-choosable"] and len(sys.argv) == 3:
        language_choosable(sys.argv[2])
    elif sys.argv[1:2] == ["start-match"] and len(sys.argv) == 5:
        start_match(*sys.argv[2:])
    elif sys.argv[1:2] == ["answer"] and len(sys.argv) == 3:
        answer(sys.argv[2])
    elif sys.argv[1:2] == ["keyboard-match"] and len(sys.argv) == 3:
        keyboard_match(sys.argv[2])
    elif sys.argv[1:2] == ["presenter-match"] and len(sys.argv) == 3:
        presenter_match(sys.argv[2])
    else:
        sys.exit(__doc__)
