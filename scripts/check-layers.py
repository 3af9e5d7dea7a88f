#!/usr/bin/env python3
"""Fails when an include in src/ runs back up the floors listed in scripts/layers.txt.

What each object file included comes from the build itself (ninja -t deps of a configured and
built tree), so conditional includes and every build's own sources are what is checked. Each
header in those lists is read once more for its own quoted includes, so a header that reaches
up is named even when the object that pulls it in sits high enough not to mind.

A line "FOLDER only A B ..." in layers.txt seals FOLDER and everything below it: outside its
own subtree its files may include only from the folders (with theirs below) or files named.
Usage: scripts/check-layers.py [--root TREE] [BUILD_DIR]   (default build/default)
TREE (default: this repository) holds the src/ and scripts/layers.txt that are checked.
"""
import os
import re
import subprocess
import sys

args = sys.argv[1:]
root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
if args[:1] == ["--root"] and len(args) > 1:
    root = os.path.realpath(args[1])
    args = args[2:]
src = os.path.join(root, "src") + os.sep
build = args[0] if args else os.path.join(root, "build", "default")

floors = []
sealed = {}  # folder -> what its subtree may include outside itself
with open(os.path.join(root, "scripts", "layers.txt"), encoding="utf-8") as f:
    for line in f:
        words = line.split("#", 1)[0].split()
        if len(words) >= 2 and words[1] == "only":
            sealed[words[0]] = words[2:]
        elif len(words) == 1:
            floors.append(words[0])
        elif words:
            sys.exit(f"check-layers: cannot read this line of layers.txt: {line.strip()}")
# A lower number is a higher floor.
rank = {folder: i for i, folder in enumerate(floors)}


def folder_of(path):
    return os.path.dirname(os.path.relpath(path, src))


def within(path, folder):
    """Whether a folder or file (relative to src/) is `folder` itself or lies below it."""
    return path == folder or path.startswith(folder + "/")


def seal_broken(a_rel, b_rel):
    """The sealed folder whose files may not include b_rel, or None."""
    for folder, allowed in sealed.items():
        if within(a_rel, folder) and not within(b_rel, folder):
            if not any(within(b_rel, x) for x in allowed):
                return folder
    return None


deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], check=True, capture_output=True,
                      text=True).stdout
edges = {}  # (including file, included file) from the build's lists
headers = set()
current = None
first = False
for line in deps.splitlines():
    if line and not line.startswith(" "):
        current, first = None, True
        continue
    path = os.path.realpath(line.strip())
    if first:
        # The first entry is the object's own source; objects of tests and tools are not ours.
        first = False
        current = path if path.startswith(src) else None
        continue
    if current is None or not path.startswith(src):
        continue
    headers.add(path)
    edges.setdefault((current, path), None)

include = re.compile(r'\s*#\s*include\s+"([^"]+)"')
for h in sorted(headers):
    with open(h, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = include.match(line)
            if m and os.path.exists(src + m.group(1)):
                edges.setdefault((h, os.path.realpath(src + m.group(1))), None)

problems = []
unknown = set()
for a, b in sorted(edges):
    fa, fb = folder_of(a), folder_of(b)
    for f in (fa, fb):
        if f not in rank:
            unknown.add(f)
    if fa == fb or fa not in rank or fb not in rank:
        continue
    a_rel, b_rel = os.path.relpath(a, src), os.path.relpath(b, src)
    # Objects list everything they pulled in; only a header's own includes are edges of theirs.
    if a.endswith((".cpp", ".c")):
        direct = False
        with open(a, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = include.match(line)
                if m and os.path.realpath(src + m.group(1)) == b:
                    direct = True
        if not direct:
            continue
    if rank[fb] < rank[fa]:
        problems.append(f"{os.path.relpath(a, root)} includes {b_rel}: "
                        f"{fb}/ is above {fa}/")
    sealer = seal_broken(a_rel, b_rel)
    if sealer is not None:
        problems.append(f"{os.path.relpath(a, root)} includes {b_rel}: {sealer}/ may include "
                        f"only {' '.join(sealed[sealer])} outside itself")

for f in sorted(unknown):
    print(f"check-layers: src/{f}/ is on no floor of scripts/layers.txt", file=sys.stderr)
for p in problems:
    print(f"check-layers: {p}", file=sys.stderr)
if problems or unknown:
    sys.exit(1)
print(f"check-layers: {len(edges)} includes over {len(floors)} floors, none runs back up "
      f"or out of a sealed folder")
