#!/usr/bin/env python3
"""The offline manual holds together, in English and in each language it is
translated into (a folder of its own beside the English pages, with the same
pages): every link and picture of every page resolves to a file of the
manual (or an anchor of its page), every page is reached from the first one,
and every picture has a text for those who cannot see it.
    check_manual.py HELP_FOLDER
"""

import html.parser
import pathlib
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.targets, self.ids, self.pictures_without_text = [], set(), []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.add(attrs["id"])
        for name in ("href", "src"):
            if name in attrs:
                self.targets.append(attrs[name])
        if tag == "img" and not attrs.get("alt"):
            self.pictures_without_text.append(attrs.get("src"))


def check(folder, english=None):
    """The faults of the manual in `folder`; the pages of a translation must
    be those of the English manual."""
    pages = {path.name: Page() for path in sorted(folder.glob("*.html"))}
    for name, page in pages.items():
        page.feed((folder / name).read_text(encoding="utf-8"))
    faults = []
    links = {}
    for name, page in pages.items():
        links[name] = set()
        for target in page.targets:
            parts = urllib.parse.urlsplit(target)
            if parts.scheme:
                faults.append(f"{name}: {target} leaves the manual, which must work offline")
                continue
            path = urllib.parse.unquote(parts.path) or name
            if not (folder / path).is_file():
                faults.append(f"{name}: {target} does not resolve")
            elif parts.fragment and path in pages and parts.fragment not in pages[path].ids:
                faults.append(f"{name}: {target} names no place on its page")
            if path in pages:
                links[name].add(path)
        faults += [f"{name}: the picture {src} has no alt text" for src in page.pictures_without_text]
    reached, waiting = set(), ["index.html"]
    while waiting:
        page = waiting.pop()
        if page not in reached:
            reached.add(page)
            waiting += links.get(page, [])
    faults += [f"{name} is not reached from index.html" for name in pages if name not in reached]
    if "index.html" not in pages:
        faults.append("there is no index.html")
    if english is not None and set(pages) != english:
        faults.append(f"the pages are not the English ones: {sorted(set(pages) ^ english)}")
    print(f"{folder}: {len(pages)} pages checked")
    return [f"{folder.name}/{fault}" for fault in faults], set(pages)


def main():
    folder = pathlib.Path(sys.argv[1])
    faults, english = check(folder)
    for translation in sorted(path.parent for path in folder.glob("*/index.html")):
        faults += check(translation, english)[0]
    for fault in faults:
        print("FAIL:", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
