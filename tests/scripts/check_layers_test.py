#!/usr/bin/env python3
"""scripts/check-layers.py on small trees built for the purpose: it passes a tree whose
includes point down and fails, naming the file, on one that runs back up, one that leaves a
sealed folder, and a header that reaches up while the object including it sits high enough.
Usage: check_layers_test.py NINJA CXX"""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECKER = os.path.join(ROOT, "scripts", "check-layers.py")
NINJA, CXX = sys.argv[1], sys.argv[2]

LAYERS = """# top first
app
app only session
session
game
"""

# What every tree has; each case adds or replaces files.
BASE = {
    "src/app/run.cpp": '#include "session/seam.hpp"\nint run() { return seam(); }\n',
    "src/session/seam.hpp": '#include "game/state.hpp"\ninline int seam() { return state(); }\n',
    "src/game/state.hpp": "inline int state() { return 1; }\n",
    "src/game/state.cpp": '#include "game/state.hpp"\nint twice() { return 2 * state(); }\n',
}


def run_checker(files):
    with tempfile.TemporaryDirectory() as tree:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            with open(os.path.join(tree, path), "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(os.path.join(tree, "scripts"))
        with open(os.path.join(tree, "scripts", "layers.txt"), "w", encoding="utf-8") as f:
            f.write(LAYERS)
        build = os.path.join(tree, "build")
        os.makedirs(build)
        src = os.path.join(tree, "src")
        lines = ["rule cxx",
                 f"  command = {CXX} -std=c++17 -I{src} -MD -MF $out.d -c $in -o $out",
                 "  depfile = $out.d", "  deps = gcc"]
        for path in sorted(files):
            if path.endswith(".cpp"):
                lines.append(f"build {path}.o: cxx {os.path.join(tree, path)}")
        with open(os.path.join(build, "build.ninja"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([NINJA, "-C", build], check=True, capture_output=True)
        done = subprocess.run([sys.executable, CHECKER, "--root", tree, build],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class check_layers(unittest.TestCase):
    def test_includes_that_point_down_pass(self):
        rc, out = run_checker(BASE)
        self.assertEqual(rc, 0, out)
        self.assertIn("none runs back up", out)

    def test_each_way_out_fails_and_names_the_file(self):
        cases = [
            ("an object including a folder above its own",
             {"src/game/state.cpp": '#include "session/seam.hpp"\nint twice() { return 2; }\n'},
             "src/game/state.cpp includes session/seam.hpp: session/ is above game/"),
            ("a sealed folder including a feature below its seam",
             {"src/app/run.cpp": '#include "game/state.hpp"\nint run() { return state(); }\n'},
             "src/app/run.cpp includes game/state.hpp: app/ may include only session"),
            ("a header reaching up, pulled in by an object above it",
             {"src/game/state.hpp": '#include "session/other.hpp"\ninline int state() { return 1; }\n',
              "src/session/other.hpp": "inline int other() { return 3; }\n"},
             "src/game/state.hpp includes session/other.hpp: session/ is above game/"),
            ("a folder on no floor",
             {"src/extra/more.cpp": '#include "game/state.hpp"\nint more() { return state(); }\n'},
             "src/extra/ is on no floor"),
        ]
        for name, changed, message in cases:
            with self.subTest(name):
                rc, out = run_checker(dict(BASE, **changed))
                self.assertNotEqual(rc, 0, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
