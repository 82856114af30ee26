#!/usr/bin/python3
"""Writes the caption sprites whose words are drawn as shapes (the SVG loader draws no text).

    tools/make_captions.py          # rewrites the files listed in CAPTIONS and BADGES
    tools/make_captions.py OUTDIR   # or writes them under OUTDIR, to compare

Needs Debian's python3-fonttools and fonts-dejavu-core (DejaVu Sans Bold). The letters
are the font's glyph outlines, turned into SVG paths on a rounded plate.
"""

import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# (file under assets/sprites, words, plate width and height in px, plate colours)
CAPTIONS = [
    ("site/caption_rocks.svg", "Zap the rocks from 1 to 20!", 740, 150, "#7b3fe4", "#ffd23f"),
    ("POPUPS/Pick up stones using UFO copy.svg", "Pick up the stones with the UFO!", 780, 150,
     "#1f9e6e", "#ffd23f"),
]
# Round number badges for the rocks: (file pattern, numbers, diameter in px)
BADGES = ("site/number_{}.svg", range(1, 21), 64)


class Font:
    def __init__(self, path):
        self.font = TTFont(path)
        self.glyphs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.units = self.font["head"].unitsPerEm
        self.ascent = self.font["hhea"].ascent

    def line(self, text, size):
        """The text as SVG path data at `size` px per em, its width and cap height in px."""
        scale = size / self.units
        parts, x = [], 0.0
        for ch in text:
            name = self.cmap.get(ord(ch))
            if name is None:
                continue
            glyph = self.glyphs[name]
            pen = SVGPathPen(self.glyphs)
            glyph.draw(pen)
            d = pen.getCommands()
            if d:
                parts.append(
                    f'<path transform="translate({x:.2f},0) scale({scale:.5f},{-scale:.5f})" '
                    f'd="{d}"/>')
            x += glyph.width * scale
        cap = self.glyphs[self.cmap[ord("H")]]
        return parts, x, size * 0.73


def caption_svg(font, text, width, height, plate, rim):
    size = height * 0.46
    parts, w, cap = font.line(text, size)
    limit = width - height * 0.6
    if w > limit:
        size *= limit / w
        parts, w, cap = font.line(text, size)
    ox, oy = (width - w) / 2, height / 2 + cap / 2
    r = height / 2
    body = [
        f'<rect x="4" y="10" width="{width - 8}" height="{height - 12}" rx="{r - 4}" '
        f'fill="#000000" opacity="0.25"/>',
        f'<rect x="4" y="4" width="{width - 8}" height="{height - 12}" rx="{r - 4}" '
        f'fill="{plate}" stroke="{rim}" stroke-width="8"/>',
        f'<rect x="{r}" y="14" width="{width - 2 * r}" height="{height * 0.22:.1f}" '
        f'rx="{height * 0.11:.1f}" fill="#ffffff" opacity="0.18"/>',
    ]
    oy -= 4
    letters = "".join(parts)
    body += [
        f'<g transform="translate({ox:.2f},{oy + 3:.2f})" fill="#2b1d55" opacity="0.6">'
        f'{letters}</g>',
        f'<g transform="translate({ox:.2f},{oy:.2f})" fill="#ffffff" stroke="#2b1d55" '
        f'stroke-width="{size * 0.05:.1f}" stroke-linejoin="round">{letters}</g>',
    ]
    return svg(width, height, body)


def badge_svg(font, number, d):
    size = d * (0.62 if number < 10 else 0.5)
    parts, w, cap = font.line(str(number), size)
    r = d / 2
    body = [
        f'<circle cx="{r}" cy="{r + 2}" r="{r - 2}" fill="#000000" opacity="0.25"/>',
        f'<circle cx="{r}" cy="{r}" r="{r - 3}" fill="#ffd23f" stroke="#ffffff" stroke-width="4"/>',
        f'<g transform="translate({(d - w) / 2:.2f},{r + cap / 2:.2f})" fill="#3a2a10">'
        f'{"".join(parts)}</g>',
    ]
    return svg(d, d, body)


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}px" height="{height}px" '
            f'viewBox="0 0 {width} {height}">\n' + "\n".join(body) + "\n</svg>\n")


def write(out, name, text):
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    print("  " + name)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sprites")
    font = Font(FONT)
    for name, text, width, height, plate, rim in CAPTIONS:
        write(out, name, caption_svg(font, text, width, height, plate, rim))
    pattern, numbers, d = BADGES
    for n in numbers:
        write(out, pattern.format(n), badge_svg(font, n, d))


if __name__ == "__main__":
    main()
