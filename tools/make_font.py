#!/usr/bin/python3
"""Writes the game's own font: subsets of DejaVu Sans and DejaVu Sans Bold, and their licence.

    tools/make_font.py          # rewrites assets/fonts/
    tools/make_font.py OUTDIR   # or writes them under OUTDIR, to compare

The subsets hold every letter that the game's texts use (the scene files' strings and the
engine's and game's string literals), the Latin-1 and Latin Extended-A letters, so that a
translated text shows, and a little typographic punctuation. The output is the same on every
run of the same Debian packages. Installs python3-fonttools and fonts-dejavu-core when they
are missing (tools/install-deps.sh --font).
"""

import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SYSTEM_FONTS = "/usr/share/fonts/truetype/dejavu"
# Debian's face and the subset's name: a name of its own, since it is not the whole font.
FACES = {
    "DejaVuSans.ttf": "DejaVuSansSubset.ttf",
    "DejaVuSans-Bold.ttf": "DejaVuSansSubset-Bold.ttf",
}

LATIN = [range(0x20, 0x7F), range(0xA0, 0x100), range(0x100, 0x180)]
# Dashes, quotes, ellipsis, bullet, euro; the replacement mark shows where a text was broken.
PUNCTUATION = "\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u2026\u2022\u20ac\ufffd"

STRING_LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def set_up():
    try:
        import fontTools  # noqa: F401
        have_tools = True
    except ImportError:
        have_tools = False
    have_fonts = all(os.path.isfile(os.path.join(SYSTEM_FONTS, f)) for f in FACES)
    if not (have_tools and have_fonts):
        subprocess.run([os.path.join(ROOT, "tools/install-deps.sh"), "--font"], check=True)
        if not have_tools:
            os.execv(sys.executable, [sys.executable] + sys.argv)


def texts_of_the_game():
    """Every string of the scene and prefab files and every string literal of the code."""
    for folder in ("assets/scenes", "assets/prefabs"):
        for name in sorted(os.listdir(os.path.join(ROOT, folder))):
            if name.endswith(".json"):
                with open(os.path.join(ROOT, folder, name), encoding="utf-8") as f:
                    # Scene files may hold // comments: the strings are read from the text.
                    yield from STRING_LITERAL.findall(f.read())
    for folder in ("engine", "game"):
        for base, _, files in sorted(os.walk(os.path.join(ROOT, folder))):
            for name in sorted(files):
                if name.endswith((".cpp", ".hpp")):
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        yield from STRING_LITERAL.findall(f.read())


def code_points():
    points = set()
    for r in LATIN:
        points.update(r)
    points.update(ord(c) for c in PUNCTUATION)
    for text in texts_of_the_game():
        points.update(ord(c) for c in text if ord(c) >= 0x20)
    return sorted(points)


def subset(source, target, points):
    from fontTools import subset as fts
    from fontTools.ttLib import TTFont

    options = fts.Options()
    options.name_IDs = ["*"]  # keeps the copyright and licence in the font itself
    options.notdef_outline = True
    # The texts are drawn large and scaled down, where hinting changes nothing: without its
    # instructions each face is half the size.
    options.hinting = False
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM", "MATH"]  # FontForge's timestamps, formula layout
    font = TTFont(source, recalcTimestamp=False)
    subsetter = fts.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)
    font.save(target)
    return font


def main():
    set_up()
    from fontTools.ttLib import TTFont

    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets/fonts")
    os.makedirs(out, exist_ok=True)
    points = code_points()
    missing = []
    for face, name in FACES.items():
        source = os.path.join(SYSTEM_FONTS, face)
        cmap = TTFont(source).getBestCmap()
        missing += [f"U+{p:04X}" for p in points if p not in cmap]
        target = os.path.join(out, name)
        subset(source, target, points)
        print(f"{target}: {os.path.getsize(target)} bytes")
    if missing:
        sys.exit("DejaVu Sans has no letter for " + ", ".join(sorted(set(missing))))
    # The licence travels with the fonts; the font carries its own text of it.
    licence = TTFont(os.path.join(SYSTEM_FONTS, "DejaVuSans.ttf"))["name"].getDebugName(13)
    with open(os.path.join(out, "LICENSE"), "w", encoding="utf-8") as f:
        f.write("DejaVuSansSubset*.ttf: DejaVu Sans and DejaVu Sans Bold, version 2.37, cut down\n"
                "to the letters this game uses by tools/make_font.py; the letters themselves\n"
                "are unchanged.\n\n")
        f.write("\n".join(line.rstrip() for line in licence.splitlines()) + "\n")
    print(f"{len(points)} characters")


if __name__ == "__main__":
    main()
