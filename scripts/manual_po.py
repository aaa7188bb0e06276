#!/usr/bin/env python3
"""The manual's texts through gettext, as the program's are.

Every page holds an empty <nav></nav>, where its navigation goes: the
manual's title and a link to each page named in contents.txt beside the
pages, in that order, by the page's heading.

  manual_po.py english PAGE OUT
      the English page with its navigation
  manual_po.py pot PAGE... > manual.pot
      the texts of the pages: each title, heading, paragraph, list item,
      table cell and caption (with the inline markup it holds), and each
      picture's alt text
  manual_po.py page PAGE LANGUAGE CATALOGUE.mo OUT
      the page in LANGUAGE, for a folder of that language beside the English
      pages: each text replaced by its translation, where the catalogue has
      one, and the stylesheet taken from the English pages' folder
  manual_po.py check TEMPLATE.pot CATALOGUE.mo
      fails unless the catalogue translates every text of the template, each
      with the same markup (tags and links) as the English text
"""
import gettext
import html
import pathlib
import re
import sys

# A block of text: an element of these whose content holds no other block.
BLOCK = re.compile(r'(<(title|h1|h2|h3|p|li|td|th|figcaption|dt|dd)(\s[^>]*)?>)(.*?)(</\2>)', re.S)
ALT = re.compile(r'(\balt=")([^"]*)(")')
NESTED = re.compile(r'<(p|ul|ol|li|table|tr|div|pre|figure|h[1-6])[\s>]')


NAVIGATION = '<nav></nav>'
HEADING = re.compile(r'<h1>(.*?)</h1>', re.S)


def normal(text):
    return re.sub(r'\s+', ' ', text).strip()


def navigation(folder):
    """The navigation of every page of the manual in `folder`."""
    items = []
    for name in (folder / 'contents.txt').read_text(encoding='utf-8').split():
        heading = HEADING.search((folder / name).read_text(encoding='utf-8'))
        if heading is None:
            sys.exit(f'{folder / name}: no <h1> to name the page by in the navigation')
        items.append(f'    <li><a href="{name}">{normal(heading.group(1))}</a></li>\n')
    return '<nav>\n  <p class="title">Kicklex manual</p>\n  <ul>\n' + ''.join(items) + '  </ul>\n</nav>'


def read_page(path):
    """A page of the manual, with its navigation."""
    path = pathlib.Path(path)
    text = path.read_text(encoding='utf-8')
    if NAVIGATION not in text:
        sys.exit(f'{path}: no {NAVIGATION} for the navigation')
    return text.replace(NAVIGATION, navigation(path.parent), 1)


def english(path, out):
    open(out, 'w', encoding='utf-8').write(read_page(path))


def texts(page):
    """The page's texts in order, each once."""
    found = []
    for match in BLOCK.finditer(page):
        content = match.group(4)
        if NESTED.search(content):
            continue
        text = normal(content)
        if text and re.search(r'[A-Za-z]', re.sub(r'<[^>]*>', '', text)):
            found.append(text)
    for match in ALT.finditer(page):
        if match.group(2).strip():
            found.append(html.unescape(normal(match.group(2))))
    return found


def po_string(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


def pot(pages):
    seen = {}
    for path in pages:
        for text in texts(read_page(path)):
            seen.setdefault(text, []).append(path)
    out = ['# The texts of the Kicklex manual (data/help), made by scripts/manual_po.py.',
           'msgid ""', 'msgstr ""', '"Project-Id-Version: kicklex-manual\\n"', '"MIME-Version: 1.0\\n"',
           '"Content-Type: text/plain; charset=UTF-8\\n"', '"Content-Transfer-Encoding: 8bit\\n"', '']
    for text, where in seen.items():
        out.append('#: ' + ' '.join(sorted(set(where))))
        out.append('msgid ' + po_string(text))
        out.append('msgstr ""')
        out.append('')
    sys.stdout.write('\n'.join(out))


def page(path, language, catalogue, out):
    with open(catalogue, 'rb') as file:
        translations = gettext.GNUTranslations(file)
    text = read_page(path)

    def block(match):
        content = match.group(4)
        if NESTED.search(content):
            return match.group(0)
        key = normal(content)
        translated = translations.gettext(key) if key else key
        return match.group(1) + (translated if translated != key else content) + match.group(5)

    def alt(match):
        key = html.unescape(normal(match.group(2)))
        translated = translations.gettext(key) if key else key
        return match.group(1) + html.escape(translated, quote=True) + match.group(3)

    text = BLOCK.sub(block, text)
    text = ALT.sub(alt, text)
    text = text.replace('<html lang="en">', f'<html lang="{language}">', 1)
    text = text.replace('href="style.css"', 'href="../style.css"')
    open(out, 'w', encoding='utf-8').write(text)


def template_texts(path):
    """The msgids of a template this script made (one line each)."""
    found = []
    for line in open(path, encoding='utf-8'):
        if line.startswith('msgid "') and line.strip() != 'msgid ""':
            found.append(line[len('msgid "'):].rstrip('\n')[:-1].replace('\\"', '"').replace('\\\\', '\\'))
    return found


def check(template, catalogue):
    with open(catalogue, 'rb') as file:
        translations = gettext.GNUTranslations(file)
    tags = re.compile(r'<[^>]+>')
    faults = []
    for text in template_texts(template):
        translated = translations.gettext(text)
        if text not in translations._catalog:
            faults.append(f'not translated: {text}')
        elif sorted(tags.findall(translated)) != sorted(tags.findall(text)):
            faults.append(f'other markup: {text}\n  -> {translated}')
    for fault in faults:
        print(f'{catalogue}: {fault}')
    return not faults


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'english':
        english(*sys.argv[2:])
    elif len(sys.argv) > 2 and sys.argv[1] == 'pot':
        pot(sys.argv[2:])
    elif len(sys.argv) == 6 and sys.argv[1] == 'page':
        page(*sys.argv[2:])
    elif len(sys.argv) == 4 and sys.argv[1] == 'check':
        sys.exit(0 if check(*sys.argv[2:]) else 1)
    else:
        sys.exit(__doc__)
