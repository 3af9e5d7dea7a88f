#!/usr/bin/env python3
"""Fails when an include in src/ runs back up the floors listed in scripts/layers.txt.

What each object file included comes from the build itself (ninja -t deps of a configured and
built tree), so conditional includes and every build's own sources are what is checked. Each
header in those lists is read once more for its own quoted includes, so a header that reaches
up is named even when the object that pulls it in sits high enough not to mind.
Usage: scripts/check-layers.py [BUILD_DIR]   (default build/default)
"""
import os
import re
import subprocess
import sys

root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
src = os.path.join(root, "src") + os.sep
build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "default")

floors = []
with open(os.path.join(root, "scripts", "layers.txt"), encoding="utf-8") as f:
    for line in f:
        line = line.split("#", 1)[0].strip()
        if line:
            floors.append(line)
# A lower number is a higher floor.
rank = {folder: i for i, folder in enumerate(floors)}


def folder_of(path):
    return os.path.dirname(os.path.relpath(path, src))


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
        problems.append(f"{os.path.relpath(a, root)} includes {os.path.relpath(b, src)}: "
                        f"{fb}/ is above {fa}/")

for f in sorted(unknown):
    print(f"check-layers: src/{f}/ is on no floor of scripts/layers.txt", file=sys.stderr)
for p in problems:
    print(f"check-layers: {p}", file=sys.stderr)
if problems or unknown:
    sys.exit(1)
print(f"check-layers: {len(edges)} includes over {len(floors)} floors, none runs back up")
