#!/usr/bin/python3
"""Checks where the real motions put the bodies on three dates against an independent
computation (PyEphem, Debian's python3-ephem): each planet's heliocentric ecliptic longitude
within 1 degree, the Moon's geocentric one within 2.5.

usage: sky-check.py GAME EXPLORE_SCRIPT
"""
import json
import math
import os
import subprocess
import sys
import tempfile

import ephem

DATES = ["2000-01-01", "2026-12-23", "2049-06-01"]
PLANETS = {
    "Mercury": ephem.Mercury, "Venus": ephem.Venus, "Mars": ephem.Mars,
    "Jupiter": ephem.Jupiter, "Saturn": ephem.Saturn, "Uranus": ephem.Uranus,
    "Neptune": ephem.Neptune, "Pluto": ephem.Pluto,
}


def gap(a, b):
    return abs((a - b + 180) % 360 - 180)


def direction(dx, dy):
    # The game's angles grow toward -y, the way its orbits run.
    return math.degrees(math.atan2(-dy, dx)) % 360


def truth(date):
    when = ephem.Date(date.replace("-", "/"))
    # PyEphem's heliocentric longitudes are measured from the equinox of the date; the game's
    # elements, from that of J2000. The equinox moves back 1.397 degrees a century.
    precession = 1.3970 * (when - ephem.J2000) / 36525
    out = {}
    for name, kind in PLANETS.items():
        body = kind()
        body.compute(when, epoch=ephem.J2000)
        out[name] = (math.degrees(body.hlon) - precession) % 360
    sun = ephem.Sun()
    sun.compute(when, epoch=ephem.J2000)
    # For the Sun, PyEphem gives the Earth's.
    out["Earth"] = (math.degrees(sun.hlon) - precession) % 360
    moon = ephem.Moon()
    moon.compute(when, epoch=ephem.J2000)
    out["Moon"] = math.degrees(ephem.Ecliptic(moon, epoch=ephem.J2000).lon) % 360
    return out


def game(binary, script, date, folder):
    with open(os.path.join(folder, "guide.txt"), "w") as f:
        f.write('{"helpers":1,"hints_seen":1,"real_motions":1}\n')
    trace = os.path.join(folder, "trace.jsonl")
    subprocess.run([binary, "--headless", "--frames", "20", "--seed", "1", "--data-dir", folder,
                    "--input", script, "--date", date, "--trace", trace],
                   check=True, stdout=subprocess.DEVNULL)
    with open(trace) as f:
        frames = [json.loads(line) for line in f]
    # The screen's first frame is written as its bodies are made, before any has moved.
    solar = [fr for fr in frames if fr["screen"] == "rm_solar_system"]
    first = solar[1]
    at = {e["fields"]["planet_name"]: (e["x"], e["y"])
          for e in first["entities"] if "rev" in e["fields"]}  # bodies, not their buttons
    out = {name: direction(*at[name]) for name in list(PLANETS) + ["Earth"]}
    ex, ey = at["Earth"]
    mx, my = at["Moon"]
    out["Moon"] = direction(mx - ex, my - ey)
    return out


def main():
    binary, script = sys.argv[1], sys.argv[2]
    failures = 0
    for date in DATES:
        with tempfile.TemporaryDirectory() as folder:
            shown = game(binary, script, date, folder)
        real = truth(date)
        for name in real:
            limit = 2.5 if name == "Moon" else 1.0
            off = gap(shown[name], real[name])
            ok = off <= limit
            failures += 0 if ok else 1
            print(f"{date} {name:8} game {shown[name]:7.2f} ephem {real[name]:7.2f} "
                  f"off {off:5.2f} {'ok' if ok else 'TOO FAR'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
