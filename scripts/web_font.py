#!/usr/bin/python3
"""Cuts the game's font down to the characters the game can show, for the browser build's download
(the whole of DejaVu Sans is three quarters of a megabyte; the game shows about a hundred glyphs).

  web_font.py SOURCE_ROOT FONT OUT

The characters kept: every printable ASCII character (digits and every format the code builds its
texts from: counts, "#N", "K/N pins knocked down"), and every other character found in a text of
the data (each string of every JSON file under assets/) or in a string literal of the code. A
character the font itself lacks is named on standard error; the cut font is checked to hold every
character kept that the font has. Runs with Debian's python3 and its python3-fonttools.
"""
import json
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The code that can put a text on the screen (the engine's interface, the game, its framework...).
CODE_FOLDERS = ("engine", "framework", "game", "publisher", "experimental", "app")
# A C++ string literal on one line, escapes and all (an approximation: enough to find characters).
LITERAL = re.compile(r'"(?:\\.|[^"\\\n])*"')


def data_texts(root):
    """Every string in every JSON file under root/assets (keys too: cheap, and never wrong)."""
    def strings(value):
        if isinstance(value, str):
            yield value
        elif isinstance(value, dict):
            for k, v in value.items():
                yield k
                yield from strings(v)
        elif isinstance(value, list):
            for v in value:
                yield from strings(v)
    for folder, _, names in os.walk(os.path.join(root, "assets")):
        for name in sorted(names):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    yield from strings(json.load(f))


def code_texts(root):
    for top in CODE_FOLDERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        yield from LITERAL.findall(f.read())


def wanted_characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for text in list(data_texts(root)) + list(code_texts(root)):
        chars.update(c for c in text if c.isprintable())
    return chars


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().split("\n\n")[1].strip())
    root, font_path, out = sys.argv[1:]
    chars = wanted_characters(root)
    # The source's own time stamp: the same characters give the same file, which relinks nothing.
    font = TTFont(font_path, recalcTimestamp=False)
    has = font.getBestCmap()
    lacking = sorted(c for c in chars if ord(c) not in has)
    for c in lacking:
        print(f"web_font: the font has no glyph for U+{ord(c):04X} {c!r}: it shows as a box", file=sys.stderr)
    options = subset.Options()
    # SDL_ttf without HarfBuzz kerns from the old 'kern' table, which the cut drops by default.
    options.legacy_kern = True
    options.drop_tables += ["FFTM"]  # a font editor's time stamps, which fontTools cannot cut
    options.notdef_outline = True    # the box a character the font lacks is drawn as
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(ord(c) for c in chars if ord(c) in has))
    cutter.subset(font)
    tmp = out + ".tmp"
    font.save(tmp)
    kept = TTFont(tmp).getBestCmap()
    missing = [c for c in chars if ord(c) in has and ord(c) not in kept]
    if missing:
        os.remove(tmp)
        sys.exit(f"web_font: the cut font lost {''.join(sorted(missing))!r}")
    os.replace(tmp, out)
    print(f"web_font: {len(kept)} characters, {os.path.getsize(out)} bytes (of {os.path.getsize(font_path)})",
          file=sys.stderr)


if __name__ == "__main__":
    main()
