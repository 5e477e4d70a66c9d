#!/usr/bin/env bash
# The game's figures in one table: builds in release mode, then measures the window
# under Xvfb on two cores (bench/desktop_measure.sh under taskset -c 0,1), still
# screens and a session (bench/idle_measure.sh), and the Google Benchmark binaries of bench/; the soak and fuzz
# figures come from the files their runs leave in bench/results/ (bench/soak.sh
# writes soak.txt; a fuzz run's summary goes in fuzz.txt), when present.
#   bench/figures.sh [BUILD_DIR]      (default: build-release)
# Rows that desktop_measure.sh adds later show up as they are; any other
# bench/results/*.txt adds its first line.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=${1:-$source_dir/build-release}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "building $build (Release)..." >&2
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOMBREL_BENCH=ON -DOMBREL_TESTS=OFF \
  "${launcher[@]}" >/dev/null
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! nice cmake --build "$build" -j 6 >"$scratch/build.log" 2>&1; then
  grep -E 'error|FAILED' "$scratch/build.log" | head -20 >&2
  exit 1
fi
build=$(cd "$build" && pwd)

rows=()
row() { rows+=("$(printf '%-46s %14s   %s' "$1" "$2" "${3:-}")"); }

# The window: first pictures, memory, CPU a frame (median of five starts, two cores).
echo "measuring the window under Xvfb on cores 0,1..." >&2
if taskset -c 0,1 "$here/desktop_measure.sh" "$build" >"$scratch/desktop.txt" 2>"$scratch/desktop.err"; then
  # Every row of the measuring script (a 40-column label, then value and unit), with
  # its own target and verdict as notes.
  while IFS=$'\t' read -r label value notes; do
    row "$label" "$value" "$notes"
  done < <(tail -n +3 "$scratch/desktop.txt" | python3 -c '
import sys
for line in sys.stdin:
    label, rest = line[:40].strip(), line[40:].split()
    if len(rest) >= 2:
        print(label, rest[0] + " " + rest[1], " ".join(rest[2:]), sep="\t")')
else
  row "window measurements" "failed" "$(tail -1 "$scratch/desktop.err")"
fi
if grep -q 'did not leave' "$scratch/desktop.err"; then
  row "window left on SIGTERM" "no" "stopped after 10 s"
fi
# Still screens and a whole session (bench/idle_measure.sh): wake-ups and CPU on the
# still play and home screens, every thread counted, and the session's peak memory.
echo "measuring still screens and a session..." >&2
if taskset -c 0,1 "$here/idle_measure.sh" "$build" >"$scratch/idle.txt" 2>/dev/null; then
  idle() { awk -v k="$1" '$1 == k { print $2 " " $3 }' "$scratch/idle.txt"; }
  row "wake-ups a second, still play screen" "$(idle still_play_wakeups_per_s)" "context switches, all threads"
  row "wake-ups a second, still home screen" "$(idle still_home_wakeups_per_s)" "context switches, all threads"
  row "CPU a second, still home screen" "$(idle still_home_cpu_ms_per_s)"
  row "peak memory, screens, popups and a game" "$(idle session_peak_mb)" "<= 25 MB; $(idle session_size | cut -d' ' -f1) window"
  row "peak memory, the same, a first start's window" "$(idle session_fitted_peak_mb)" "$(idle session_fitted_size | cut -d' ' -f1) window"
else
  row "still screens and session" "failed"
fi

# Benchmarks: one JSON file per binary, read by name below.
echo "running the benchmarks..." >&2
for bench in GameBench EngineFrameBench PathFinderBench NrbfBench SaveBench; do
  [ -x "$build/bench/$bench" ] || continue
  # Whole games differ in length from seed to seed: a few seconds of them average that out.
  min_time=0.2
  [ "$bench" = GameBench ] && min_time=3
  nice "$build/bench/$bench" --benchmark_min_time=$min_time --benchmark_format=json >"$scratch/$bench.json" 2>/dev/null ||
    echo '{"benchmarks": []}' >"$scratch/$bench.json"
done
# Prints a counter (or the time in the benchmark's unit, for "time") of one benchmark.
value() {
  python3 - "$scratch/$1.json" "$2" "$3" <<'PY'
import json, sys
try:
    data = json.load(open(sys.argv[1]))
except Exception:
    sys.exit(0)
for b in data.get("benchmarks", []):
    if b.get("name") == sys.argv[2] and b.get("run_type", "iteration") == "iteration":
        v = b.get("real_time") if sys.argv[3] == "time" else b.get(sys.argv[3])
        if v is not None:
            print(f"{v:.0f}" if abs(v) >= 100 else f"{v:.3g}")
        break
PY
}
bench_row() { # label bench name field unit note
  local v; v=$(value "$2" "$3" "$4")
  if [ -n "$v" ]; then row "$1" "$v $5" "${6:-}"; else row "$1" "—" "not measured ($2 $3)"; fi
}
bench_row "frame logic at rest (headless)" GameBench FrameWaitingForInput time µs "board waiting for a move"
bench_row "heap allocations a frame at rest" GameBench FrameWaitingForInput allocs_per_frame "" "the play screen"
bench_row "heap allocations a frame at rest" GameBench FrameWaitingOnHomeScreen allocs_per_frame "" "the home screen"
bench_row "heap allocations a frame, engine" EngineFrameBench SteadyFrame/200 allocs_per_frame "" "200 objects"
bench_row "frame logic while tiles move (headless)" GameBench FramePlaying time µs "autoplay"
bench_row "autoplay games a second (headless)" GameBench WholeGames games_per_second /s "one process, one core"
bench_row "path finder, worst board" PathFinderBench BM_FindPathWalledInTarget/manual_time worst_ns ns \
  "every empty cell searched: the target walled in"
bench_row "path finder, worst of 4096 boards (90% full)" PathFinderBench BM_FindPath/90/manual_time worst_ns ns
bench_row "save: record to bytes" NrbfBench BM_WritePlayerData time ns
bench_row "load: bytes to record" NrbfBench BM_ReadPlayerData time ns
bench_row "save on the frame thread, settled turn" SaveBench BM_SettledTurnSaveOnTheFrameThread time ns "hand-over to the writer"
bench_row "save written whole (with flush)" SaveBench BM_SaveWrittenOnTheFrameThread time µs

# Benchmark binaries added later: each benchmark's time, as it reports it.
for binary in "$build"/bench/*Bench; do
  bench=$(basename "$binary")
  case " GameBench EngineFrameBench PathFinderBench NrbfBench SaveBench " in *" $bench "*) continue ;; esac
  [ -x "$binary" ] || continue
  while IFS=$'\t' read -r name time; do
    row "$bench $name" "$time"
  done < <(nice "$binary" --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
try:
    for b in json.load(sys.stdin).get("benchmarks", []):
        if b.get("run_type", "iteration") == "iteration":
            print(b["name"], "%.4g %s" % (b["real_time"], b.get("time_unit", "ns")), sep="\t")
except Exception:
    pass')
done

# Long runs, from the files they leave.
result() { # label file
  if [ -f "$here/results/$2" ]; then row "$1" "see right" "$(head -1 "$here/results/$2" | sed -E 's/^[a-z]+: //')"
  else row "$1" "not run" "bench/results/$2 is written by its run"; fi
}
result "soak" soak.txt
result "fuzzing" fuzz.txt
for file in "$here"/results/*.txt; do
  [ -f "$file" ] || continue
  case $(basename "$file") in soak.txt | fuzz.txt) continue ;; esac
  row "$(basename "$file" .txt)" "see right" "$(head -1 "$file")"
done

echo "Ombrel figures, $(date -u +%Y-%m-%d), $(nproc) cores ($(uname -m)), release build"
printf '%-46s %14s   %s\n' "measure" "value" "notes"
printf '%s\n' "${rows[@]}"
