#!/usr/bin/env python3
"""Packs the game's content for the page in two downloads: what the start screen draws, and the
rest (the solar system's maps and sprites), which arrives while the start screen shows. Both are mounted at
/content. The facts read aloud and the scores stay single files beside the page
(OUT_DIR/readings/, OUT_DIR/sounds/), each fetched when it is first wanted. Usage: pack_content.py FILE_PACKAGER CONTENT_DIR OUT_DIR"""
import fnmatch
import os
import shutil
import subprocess
import sys

# Shown only after EXPLORE: every image but those the start screen draws (start_images.txt),
# and the old gun's shot (a WAV, the only one), never heard before the solar system either.
LATER = ["images/*.png", "sounds/snd_shot.wav"]
# Fetched on demand, never packed: the readings, heard one at a time and a few per visit (each
# language's in its own folder, readings/CODE/, asked for only while that language is chosen),
# and the scores, which only start once the player's first touch lets the page make sound.
ON_DEMAND = ["readings/*.ogg", "sounds/mus_*.ogg"]


def start_images():
    listed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "start_images.txt")
    with open(listed, encoding="utf-8") as f:
        names = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    return ["images/%s.png" % n for n in names]


FIRST = start_images()
# The kana and pinyin the Japanese and Chinese voices were given are for reading in the build.
SKIP = [".generated", "CMakeFiles", "*.cmake", "Makefile", "*.spoken.txt"]


def main():
    packager, content, out = sys.argv[1:4]
    stage = os.path.join(out, ".content-stage")
    shutil.rmtree(stage, ignore_errors=True)
    for folder in ("readings", "sounds"):
        shutil.rmtree(os.path.join(out, folder), ignore_errors=True)
        os.makedirs(os.path.join(out, folder))
    for part in ("start", "rest"):
        os.makedirs(os.path.join(stage, part))
    for root, dirs, files in os.walk(content):
        dirs[:] = [d for d in dirs if not any(fnmatch.fnmatch(d, p) for p in SKIP)]
        for name in files:
            if any(fnmatch.fnmatch(name, p) for p in SKIP):
                continue
            src = os.path.join(root, name)
            rel = os.path.relpath(src, content)
            if any(fnmatch.fnmatch(rel, p) for p in ON_DEMAND):
                os.makedirs(os.path.dirname(os.path.join(out, rel)), exist_ok=True)
                shutil.copyfile(src, os.path.join(out, rel))
                continue
            later = any(fnmatch.fnmatch(rel, p) for p in LATER)
            part = "rest" if later and rel not in FIRST else "start"
            dst = os.path.join(stage, part, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
    for part in ("start", "rest"):
        # Names relative to the site folder, so the loader asks for them beside the page.
        subprocess.run([sys.executable, packager, "content-%s.data" % part,
                        "--preload", os.path.join(stage, part) + "@/content",
                        "--js-output=content-%s.js" % part],
                       check=True, cwd=out)
    shutil.rmtree(stage)


if __name__ == "__main__":
    main()
