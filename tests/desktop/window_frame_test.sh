#!/usr/bin/env bash
# While the world is drawn scaled down, a software renderer draws straight into a window that
# its frame fills instead of copying an offscreen frame there. At full resolution nothing may
# change: the window's last frame is the headless one byte for byte. Scaled, the window's
# buffers (rasterised the other way up) may round a level differently here and there, no more.
# Usage: window_frame_test.sh BUILD_DIR SOURCE_DIR   (exit 77: Xvfb missing, skipped)
set -euo pipefail
game="$1/src/app/solar-cockpit"
script="$2/examples/explore.txt"
command -v xvfb-run >/dev/null || exit 77
work="$(mktemp -d)"
# An asan build's windows: SDL's D-Bus connection is a system library's, not a leak of ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

run() {  # NAME WORLD_RESOLUTION COMMAND...
  local name="$1" world="$2"
  shift 2
  mkdir "$work/$name"
  # Fixed, so that a busy machine cannot make it move in one run only.
  echo "{\"width\":1280,\"height\":800,\"world_resolution\":$world}" >"$work/$name/window.json"
  LP_NUM_THREADS=2 "$@" --input "$script" --frames 150 --seed 3 --data-dir "$work/$name" \
    --screenshot "$work/$name.png" >"$work/$name.out" 2>&1 ||
    { echo "$name failed:"; cat "$work/$name.out"; exit 1; }
}
window=(xvfb-run -a -s "-screen 0 1600x1000x24" "$game" --window 1280x800 --windowed)
run full 1 "${window[@]}"
run headless 1 "$game" --headless
cmp -s "$work/full.png" "$work/headless.png" ||
  { echo "at full resolution the window's picture differs from the headless one"; exit 1; }
run scaled 0.5 "${window[@]}"
run scaled_copied 0.5 env SC_FRAME_COPY=1 "${window[@]}"
python3 - "$work/scaled.png" "$work/scaled_copied.png" <<'PY'
import struct, sys, zlib

def pixels(path):
    data = open(path, "rb").read()
    at, idat, w, h = 8, b"", 0, 0
    while at < len(data):
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, "8-bit RGB expected"
        elif kind == b"IDAT":
            idat += body
        at += 12 + n
    raw, rows, prev, stride = zlib.decompress(idat), [], bytearray(w * 3), w * 3
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b, c = prev[i], prev[i - 3] if i >= 3 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, b"".join(rows)

wa, ha, a = pixels(sys.argv[1])
wb, hb, b = pixels(sys.argv[2])
assert (wa, ha) == (wb, hb), f"sizes {wa}x{ha} and {wb}x{hb}"
worst = max(abs(x - y) for x, y in zip(a, b))
off = sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
print(f"scaled world, window against copy: {off} pixels differ, by at most {worst}")
assert worst <= 2 and off < wa * ha // 100, "the window's own frame is not the copied picture"
PY

# A window larger than 1280x800 starts its first visit with the world at about that many
# pixels (1920x1200: the 0.72 step), before a single frame of the visit was measured.
mkdir "$work/large"
LP_NUM_THREADS=2 SC_FRAME_LOG="$work/large.tsv" xvfb-run -a -s "-screen 0 2000x1300x24" \
  "$game" --window 1920x1200 --windowed --input "$script" --frames 150 --seed 3 \
  --data-dir "$work/large" >"$work/large.out" 2>&1 || { cat "$work/large.out"; exit 1; }
first="$(awk 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
              $c["in_visit"] == 1 && $c["presented"] == 1 { print $c["world_scale"]; exit }' \
         "$work/large.tsv")"
[ "$first" = "0.72" ] || { echo "first visit frame of a 1920x1200 window at '$first', not 0.72"; exit 1; }

# Everything a visit draws is prepared in one pass, the one that shows the start screen's
# first picture (after the blank one): none of it is left to land between two frames of the
# start screen or the visit, and nothing is loaded in play.
awk 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
     $c["presented"] == 1 { ++shown }
     $c["prepared"] == 1 && (shown != 2 || done) { print "prepared in pass " NR - 1 ", present " shown; bad = 1 }
     $c["prepared"] == 1 { done = 1 }
     shown >= 2 && !done { print "the start screen'"'"'s first picture did not prepare"; bad = 1 }
     { lazy = $c["lazy_loads"] }
     END { if (lazy != 0) { print lazy " images or variants loaded in play"; bad = 1 }; exit bad }' \
  "$work/large.tsv"
