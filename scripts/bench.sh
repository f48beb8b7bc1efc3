#!/usr/bin/env bash
# Builds the Release benchmarks into build-bench and runs them: the core's
# conversions and calculations, single keystrokes through the real window
# (offscreen), and the start-up of voltaro against a bare Qt window (X server
# in Xvfb). Prints a table with the targets. Usage: scripts/bench.sh
# Environment: RUNS (start-up rounds per program, default 10), MEDIAN (Qt Test
# -median for the keystrokes, default 9).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RUNS=${RUNS:-10}
MEDIAN=${MEDIAN:-9}
BENCH_PACKAGES=(
    libbenchmark-dev xvfb xauth python3
    libx11-dev libxdamage-dev libxfixes-dev
)
install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
build bench "$ROOT/build-bench"

BUILD=$ROOT/build-bench
OUT=$BUILD/bench-results
mkdir -p "$OUT"

echo "== Core (Google Benchmark, median of 5 repetitions)"
"$BUILD/bench/core_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$OUT/core.json" --benchmark_out_format=json

echo "== Keystrokes (Qt Test, offscreen, median of $MEDIAN runs)"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/bench_keystroke" -median "$MEDIAN" \
    -o "$OUT/keystroke.csv,csv" -o -,txt

echo "== Start-up (Xvfb, $RUNS rounds each, alternating)"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" env QT_QPA_PLATFORM=xcb \
    "$BUILD/bench/startup_driver" --runs "$RUNS" \
    voltaro="$BUILD/src/voltaro" bare="$BUILD/bench/bare_window" | tee "$OUT/startup.txt"

echo
python3 - "$OUT" <<'EOF'
import csv, json, sys

out = sys.argv[1]
rows = []

def row(name, value, target, met):
    rows.append((name, value, target, "yes" if met else "NO"))

with open(f"{out}/core.json") as f:
    core = json.load(f)
for b in core["benchmarks"]:
    if b.get("aggregate_name") != "median":
        continue
    name = b["run_name"]
    ns = b["real_time"] if b["time_unit"] == "ns" else b["real_time"] * {"us": 1e3, "ms": 1e6}[b["time_unit"]]
    conversion = name.split("/")[0] in ("TextToNumberBench", "TextToNumberRejected", "NumberToTextBench",
                                        "RoundHundredthsBench")
    if conversion:
        row(f"core {name}", f"{ns:.0f} ns", "< 200 ns", ns < 200)
    else:
        row(f"core {name}", f"{ns:.0f} ns", "", True)

keystrokes = {}
with open(f"{out}/keystroke.csv") as f:
    for function, tag, metric, value, *_ in csv.reader(f):
        us = float(value) * (1e3 if metric == "WalltimeMilliseconds" else 1e-3)
        keystrokes[(function, tag)] = us
labels = [
    (("enterInPriceAlone", ""), "keystroke: Enter in price, to painted results", True),
    (("enterInPrice", "handled"), "  the same, handled only, incl. set-up", False),
    (("periodChangeWithArrowKeys", "handled and painted"), "keystroke: period change, to painted results", True),
    (("periodChangeWithArrowKeys", "handled"), "  the same, handled only", False),
    (("bareLineEditRepaint", ""), "bare Qt: one line edit's new text painted", False),
    (("firstCtrlTabToMeter", ""), "keystroke: first Ctrl+Tab to the meter, painted", False),
    (("firstCtrlTabToStation", ""), "keystroke: first Ctrl+Tab to the station, painted", False),
]
for key, label, targeted in labels:
    if key in keystrokes:
        us = keystrokes[key]
        row(label, f"{us:.1f} us", "< 100 us" if targeted else "", us < 100 or not targeted)

summary = {}
with open(f"{out}/startup.txt") as f:
    for line in f:
        parts = line.split()
        if len(parts) == 5 and parts[0] in ("voltaro", "bare"):
            try:
                summary[parts[0]] = [float(p) for p in parts[1:]]
            except ValueError:
                pass
if "voltaro" in summary and "bare" in summary:
    v, b = summary["voltaro"], summary["bare"]
    row("start-up to painted window: voltaro / bare", f"{v[0]:.1f} / {b[0]:.1f} ms = {v[1]:.2f}x", "<= 1.15x",
        v[1] <= 1.15)
    row("peak RSS: voltaro / bare", f"{v[2]:.0f} / {b[2]:.0f} kB = {v[3]:.2f}x", "<= 1.10x", v[3] <= 1.10)

width = max(len(r[0]) for r in rows)
vwidth = max(len(r[1]) for r in rows)
print(f"{'benchmark':<{width}}  {'median':>{vwidth}}  {'target':<9} met")
for name, value, target, met in rows:
    print(f"{name:<{width}}  {value:>{vwidth}}  {target:<9} {met if target else ''}")
EOF
