#!/usr/bin/env python3
"""Draws the game's pictures as SVG into data/pixmaps and the application
icon into data/icons: one flat style, bold shapes with dark outlines, so that
they read well on a projector. Run it after changing a drawing."""

import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PIXMAPS = ROOT / "data" / "pixmaps"
ICON = ROOT / "data" / "icons" / "hicolor" / "scalable" / "apps" / "org.kicklex.Kicklex.svg"
OUTLINE = "#1a1a1a"


def svg(width, height, body, title):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n  <title>{title}</title>\n{body}</svg>\n')


def polygon(points):
    return " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def regular(cx, cy, r, n, start):
    return [(cx + r * math.cos(start + 2 * math.pi * k / n), cy + r * math.sin(start + 2 * math.pi * k / n))
            for k in range(n)]


def pitch():
    w, h, m = 1050, 680, 20
    stripes = 14
    sw = w / stripes
    body = [f'  <rect width="{w}" height="{h}" fill="#358a38"/>']
    light = " ".join(f"M{i * sw:.1f} 0h{sw:.1f}v{h}h-{sw:.1f}z" for i in range(0, stripes, 2))
    body.append(f'  <path fill="#3f9c42" d="{light}"/>')
    cx, cy = w / 2, h / 2
    lines = ['    <rect x="{0}" y="{0}" width="{1}" height="{2}"/>'.format(m, w - 2 * m, h - 2 * m),
             f'    <line x1="{cx}" y1="{m}" x2="{cx}" y2="{h - m}"/>',
             f'    <circle cx="{cx}" cy="{cy}" r="91.5"/>']
    for side in (0, 1):
        x0 = m if side == 0 else w - m
        d = 1 if side == 0 else -1
        for depth, width in ((165, 403), (55, 183)):
            x = x0 if side == 0 else x0 - depth
            lines.append(f'    <rect x="{x}" y="{cy - width / 2}" width="{depth}" height="{width}"/>')
        spot, edge = x0 + d * 110, x0 + d * 165
        dy = math.sqrt(91.5 ** 2 - (edge - spot) ** 2)
        lines.append(f'    <path d="M {edge} {cy - dy:.2f} A 91.5 91.5 0 0 {1 if side == 0 else 0} {edge} {cy + dy:.2f}"/>')
        # the goal behind the line
        gx = x0 - 14 if side == 0 else x0
        lines.append(f'    <rect x="{gx}" y="{cy - 36.6}" width="14" height="73.2"/>')
    for x, y, sweep in ((m, m, 1), (w - m, m, 0), (m, h - m, 0), (w - m, h - m, 1)):
        dx = 10 if x == m else -10
        dy = 10 if y == m else -10
        lines.append(f'    <path d="M {x + dx} {y} A 10 10 0 0 {sweep} {x} {y + dy}"/>')
    body.append('  <g fill="none" stroke="#ffffff" stroke-width="4" stroke-opacity="0.92">')
    body += lines
    body.append('  </g>')
    body.append('  <g fill="#ffffff" fill-opacity="0.92">')
    body += [f'    <circle cx="{x}" cy="{cy}" r="{r}"/>' for x, r in ((cx, 5), (m + 110, 4), (w - m - 110, 4))]
    body.append('  </g>')
    return svg(w, h, "\n".join(body) + "\n", "Football pitch")


def ball():
    c, r = 50, 45
    body = ['  <defs><clipPath id="ball"><circle cx="50" cy="50" r="45"/></clipPath></defs>',
            f'  <circle cx="{c}" cy="{c}" r="{r}" fill="#ffffff"/>',
            '  <g clip-path="url(#ball)">']
    inner = regular(c, c, 15, 5, -math.pi / 2)
    body.append(f'    <polygon points="{polygon(inner)}" fill="{OUTLINE}"/>')
    for k in range(5):
        angle = -math.pi / 2 + 2 * math.pi * k / 5
        # a seam from each corner of the middle patch outwards
        x0, y0 = inner[k]
        x1, y1 = c + 30 * math.cos(angle), c + 30 * math.sin(angle)
        body.append(f'    <line x1="{x0:.2f}" y1="{y0:.2f}" x2="{x1:.2f}" y2="{y1:.2f}" stroke="{OUTLINE}" stroke-width="3"/>')
        # the patches at the rim
        rim = regular(c + 44 * math.cos(angle + math.pi / 5), c + 44 * math.sin(angle + math.pi / 5), 15, 5,
                      angle + math.pi / 5)
        body.append(f'    <polygon points="{polygon(rim)}" fill="{OUTLINE}"/>')
        a2 = angle + math.pi / 5
        xa, ya = c + 30 * math.cos(angle), c + 30 * math.sin(angle)
        xb, yb = c + 30 * math.cos(angle + 2 * math.pi / 5), c + 30 * math.sin(angle + 2 * math.pi / 5)
        xr, yr = c + 31 * math.cos(a2), c + 31 * math.sin(a2)
        body.append(f'    <polyline points="{xa:.2f},{ya:.2f} {xr:.2f},{yr:.2f} {xb:.2f},{yb:.2f}" fill="none" '
                    f'stroke="{OUTLINE}" stroke-width="3"/>')
    body.append('  </g>')
    body.append(f'  <circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{OUTLINE}" stroke-width="4"/>')
    body.append('  <ellipse cx="36" cy="30" rx="10" ry="6" fill="#ffffff" fill-opacity="0.5" transform="rotate(-35 36 30)"/>')
    return svg(100, 100, "\n".join(body) + "\n", "Football")


def shirt():
    path = ("M 34 8 L 14 16 L 2 38 L 18 46 L 24 36 L 24 94 L 76 94 L 76 36 L 82 46 L 98 38 L 86 16 L 66 8 "
            "Q 50 22 34 8 Z")
    body = [f'  <path d="{path}" fill="#f4f4f4" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>',
            f'  <path d="M 34 8 Q 50 22 66 8" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>',
            '  <path d="M 24 36 L 18 46 M 76 36 L 82 46" stroke="#c8c8c8" stroke-width="2"/>']
    return svg(100, 100, "\n".join(body) + "\n", "Shirt")


def arrow(rotation, title):
    # An arrow pointing right, turned to its diagonal.
    shape = "M 12 40 L 54 40 L 54 22 L 90 50 L 54 78 L 54 60 L 12 60 Z"
    body = (f'  <g transform="rotate({rotation} 50 50)">\n'
            f'    <path d="{shape}" fill="#ffdd00" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>\n'
            '  </g>\n')
    return svg(100, 100, body, title)


# Seven segments of a scoreboard digit on a 44 × 60 tile: a top, b upper
# right, c lower right, d bottom, e lower left, f upper left, g middle.
SEGMENTS = {
    "a": "M 12 6 L 32 6 L 28 12 L 16 12 Z",
    "b": "M 34 8 L 38 12 L 38 28 L 34 30 L 32 28 L 32 14 Z",
    "c": "M 34 32 L 38 34 L 38 50 L 34 54 L 32 48 L 32 34 Z",
    "d": "M 16 50 L 28 50 L 32 56 L 12 56 Z",
    "e": "M 10 32 L 12 34 L 12 48 L 10 54 L 6 50 L 6 34 Z",
    "f": "M 10 8 L 12 14 L 12 28 L 10 30 L 6 28 L 6 12 Z",
    "g": "M 12 28 L 32 28 L 34 31 L 32 34 L 12 34 L 10 31 Z",
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def score(digit):
    body = ['  <rect x="1" y="1" width="42" height="58" rx="7" style="fill:#000000"/>']
    body += [f'  <path d="{SEGMENTS[s]}" style="fill:#ffffff"/>' for s in DIGITS[digit]]
    return svg(44, 60, "\n".join(body) + "\n", f"Score {digit}")


def icon():
    body = ['  <rect x="4" y="4" width="120" height="120" rx="24" fill="#358a38"/>',
            '  <path d="M 4 28 A 24 24 0 0 1 28 4 H 46 V 124 H 28 A 24 24 0 0 1 4 100 Z M 82 4 H 100 A 24 24 0 0 1 124 28 '
            'V 100 A 24 24 0 0 1 100 124 H 82 Z" fill="#3f9c42"/>',
            '  <g fill="none" stroke="#ffffff" stroke-width="4">',
            '    <rect x="14" y="14" width="100" height="100" rx="4"/>',
            '    <line x1="64" y1="14" x2="64" y2="114"/>',
            '  </g>',
            '  <g transform="translate(29 29) scale(0.7)">']
    inner = ball().split("\n")
    body += ["  " + line for line in inner[2:-2]]
    body.append('  </g>')
    return svg(128, 128, "\n".join(body) + "\n", "Kicklex")


def main():
    PIXMAPS.mkdir(parents=True, exist_ok=True)
    files = {"football_field.svg": pitch(), "football.svg": ball(), "football_shirt.svg": shirt(),
             "arrow_left_up.svg": arrow(225, "Arrow up to the left"),
             "arrow_left_down.svg": arrow(135, "Arrow down to the left"),
             "arrow_right_up.svg": arrow(-45, "Arrow up to the right"),
             "arrow_right_down.svg": arrow(45, "Arrow down to the right")}
    files.update({f"score{d}.svg": score(d) for d in range(10)})
    for name, text in files.items():
        (PIXMAPS / name).write_text(text)
    ICON.parent.mkdir(parents=True, exist_ok=True)
    ICON.write_text(icon())


if __name__ == "__main__":
    main()
