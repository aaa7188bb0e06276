#!/usr/bin/python3
"""Drives the real program from outside, as assistive technology does.

  atspi.py texts                  the main window's title and button labels
  atspi.py language-choosable     opens the settings through the menu and says
                                  whether its language choice can be changed
Each command waits up to 30 s for the program and prints one line a finding.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

APP_ID = "org.kicklex.Kicklex"


def wait_for(find, what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"atspi.py: no {what} within {seconds} s")


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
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
        labels = [t.get_name() for r in node.get_relation_set()
                  if r.get_relation_type() == Atspi.RelationType.LABELLED_BY
                  for t in (r.get_target(i) for i in range(r.get_n_targets()))]
        if labels:
            sensitive = node.get_state_set().contains(Atspi.StateType.SENSITIVE)
            print(f"combo {labels[0]}: {'sensitive' if sensitive else 'insensitive'}")


if __name__ == "__main__":
    if sys.argv[1:2] == ["texts"]:
        texts()
    elif sys.argv[1:2] == ["language-choosable"] and len(sys.argv) == 3:
        language_choosable(sys.argv[2])
    else:
        sys.exit(__doc__)
