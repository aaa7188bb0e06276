#!/usr/bin/env python3
"""Fails when a folder of src/ includes a header of a folder above it.

The layers, from the bottom: core (no toolkit), platform, app (the program's
services), ui, list, the secondary windows, and the main window with the
launcher. A window's folder uses no other window's folder; only the main
window opens the others. The build runs this check, so that an include
upwards fails the build as a missing library would.
Usage: check_layers.py SRC_DIR STAMP_FILE
"""
import pathlib
import re
import sys

LAYERS = {"core": 0, "platform": 1, "app": 2, "ui": 3, "list": 4,
          "about": 5, "shortcuts": 5, "settings": 5, "editor": 5, "report": 5,
          "classview": 5, "presenter": 5, "game": 6}
WINDOWS = {"about", "shortcuts", "settings", "editor", "report", "classview", "presenter"}
TOOLKIT = re.compile(r'#include\s*<(gtk|gtkmm|gdk|gdkmm|giomm|glibmm|gst)/')
INCLUDE = re.compile(r'#include\s*"([a-z_]+)/')


def problems(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cc") or path.parent == src:
            continue
        folder = path.relative_to(src).parts[0]
        rank = LAYERS.get(folder)
        if rank is None:
            yield f"{path}: the folder {folder} has no layer"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if folder == "core" and TOOLKIT.search(line):
                yield f"{path}:{number}: core uses no toolkit: {line.strip()}"
            match = INCLUDE.search(line)
            if not match or match.group(1) not in LAYERS:
                continue
            used = match.group(1)
            if LAYERS[used] > rank or (used != folder and used in WINDOWS and folder in WINDOWS):
                yield f"{path}:{number}: {folder} may not use {used}: {line.strip()}"


def main():
    src, stamp = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    found = list(problems(src))
    for problem in found:
        print(problem, file=sys.stderr)
    if found:
        return 1
    stamp.write_text("layers pointing down\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
