#!/usr/bin/env python3
"""Subsets each language's fonts to the characters its catalogue uses (plus ASCII, Latin-1 and
the signs the English facts use, which show where a text is not yet translated), keeping every
OpenType layout feature so HarfBuzz can still join Arabic and form Devanagari conjuncts.

usage: subset_fonts.py PO_DIR OUT_DIR   (writes OUT_DIR/CODE/FONT for each language below)"""
import os
import re
import sys

from fontTools import subset

NOTO = "/usr/share/fonts/truetype/noto/"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# The fallback chain per language: the script's own face first, then Latin for the rest.
STACKS = {
    # Noto Sans draws Cyrillic and the Latin letters alike: one face is the whole chain.
    "uk": [(NOTO + "NotoSans-Regular.ttf", 0, "script.ttf")],
    "ar": [(NOTO + "NotoSansArabic-Regular.ttf", 0, "script.ttf"),
           (NOTO + "NotoSans-Regular.ttf", 0, "latin.ttf")],
    "hi": [(NOTO + "NotoSansDevanagari-Regular.ttf", 0, "script.ttf"),
           (NOTO + "NotoSans-Regular.ttf", 0, "latin.ttf")],
    # Index 0 of the collection is the Japanese face, index 2 the simplified Chinese one: the
    # same characters are drawn differently in the two, so each language has its own face.
    "ja": [(CJK, 0, "script.otf"), (NOTO + "NotoSans-Regular.ttf", 0, "latin.ttf")],
    "zh": [(CJK, 2, "script.otf"), (NOTO + "NotoSans-Regular.ttf", 0, "latin.ttf")],
}
BASE = "".join(chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))) + \
    "‐‑‒–—―‘’‚“”„†•…‰′″‹›−×°→←↑↓€™\u200c\u200d"


def catalogue_text(path):
    text = open(path, encoding="utf-8").read()
    out = []
    for m in re.finditer(r'^(?:msgstr(?:\[\d\])?|")\s*"?(.*)"\s*$', text, re.M):
        out.append(m.group(1).encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8"))
    return "".join(out)


def main():
    po_dir, out_dir = sys.argv[1], sys.argv[2]
    for code, stack in STACKS.items():
        chars = BASE + catalogue_text(os.path.join(po_dir, code + ".po"))
        os.makedirs(os.path.join(out_dir, code), exist_ok=True)
        for src, index, name in stack:
            options = subset.Options()
            options.layout_features = ["*"]
            options.font_number = index
            options.name_IDs = ["*"]
            options.notdef_outline = True
            options.hinting = False
            font = subset.load_font(src, options)
            s = subset.Subsetter(options)
            s.populate(text=chars)
            s.subset(font)
            subset.save_font(font, os.path.join(out_dir, code, name), options)


if __name__ == "__main__":
    main()
