#!/usr/bin/env bash
# Measures the desktop game in a real window under Xvfb, drawn with SDL's software
# renderer: time to the first pictures, peak memory, and CPU time per frame on a
# still screen and while tiles move.
#   bench/desktop_measure.sh [BUILD_DIR]      (default: build)
# Targets: first frame under 100 ms, peak memory under 40 MB, under 2 ms of CPU a
# frame while tiles move, close to none on a still screen (under 1% of a core).
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in Xvfb /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)"; exit 2; }
  done
  build=$(cd "${1:-build}" && pwd)
  . "$(dirname "$0")/../scripts/lib/xvfb.sh"
  xvfb_run "$0" --inside "$build"
  exit
fi
build=$2
game=$build/src/app/ombrel
save_tool=$build/src/tools/ombrel-save
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A returning player's data folder with a settled board.
. "$(dirname "$0")/../scripts/lib/returning_player.sh"

# Runs the game under /usr/bin/time; prints "CPU_SECONDS PEAK_KB".
measure() {
  /usr/bin/time -f '%U %S %M' -o "$scratch/time.txt" "$@" >/dev/null 2>"$scratch/stderr.txt"
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$scratch/time.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "Ombrel in a 540x960 window under Xvfb, SDL software renderer; $(nproc) cores"

# First pictures: the window's background, then the first frame of the game, from
# process start (clock ticks of /proc, so up to 10 ms over). Median of five runs.
for _ in 1 2 3 4 5; do
  returning "$scratch/start"
  OMBREL_REPORT_FIRST_FRAME=1 "$game" --data-dir "$scratch/start" --frames 2 2>&1 >/dev/null |
    awk '/^first-frame-ms/ { a = $2 } /^first-game-frame-ms/ { b = $2 } END { print a, b }'
done >"$scratch/first.txt"
first=$(cut -d' ' -f1 "$scratch/first.txt" | median)
game_frame=$(cut -d' ' -f2 "$scratch/first.txt" | median)

# A still screen: the settled board in a window, left alone for 10 seconds once it
# has settled. CPU time from /proc (clock ticks), per second and per 60 fps frame.
cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
returning "$scratch/still"
"$game" --data-dir "$scratch/still" >/dev/null 2>&1 &
still_pid=$!
sleep 2
ticks_before=$(cpu_ticks "$still_pid")
sleep 10
ticks_after=$(cpu_ticks "$still_pid")
still_peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$still_pid/status")
kill -TERM "$still_pid"
# A game still there ten seconds after SIGTERM is stopped and reported, so that the
# measurement never hangs.
for _ in $(seq 100); do kill -0 "$still_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$still_pid" 2>/dev/null; then
  kill -KILL "$still_pid"
  echo "the game did not leave within 10 s of SIGTERM" >&2
fi
wait "$still_pid" || true
hz=$(getconf CLK_TCK)
still_ms_per_s=$(awk -v a="$ticks_before" -v b="$ticks_after" -v hz="$hz" 'BEGIN { printf "%.2f", (b - a) * 1000 / hz / 10 }')
still_ms=$(awk -v s="$still_ms_per_s" 'BEGIN { printf "%.3f", s / 60 }')

# Tiles moving: a game played by the computer, every frame drawn into the window as
# fast as it goes.
read -r moving_short _ < <(measure "$game" --headless --autoplay --seed 3 --data-dir "$scratch/auto1" --frames 100 \
  --screenshot "$scratch/auto1.png")
read -r moving_long moving_peak < <(measure "$game" --headless --autoplay --seed 3 --data-dir "$scratch/auto2" \
  --frames 1300 --screenshot "$scratch/auto2.png")

per_frame() { awk -v a="$1" -v b="$2" -v n="$3" 'BEGIN { printf "%.3f", (b - a) * 1000 / n }'; }
moving_ms=$(per_frame "$moving_short" "$moving_long" 1200)
peak_mb=$(awk -v a="$still_peak" -v b="$moving_peak" 'BEGIN { printf "%.1f", (a > b ? a : b) / 1024 }')

verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "ok" : "MISSED" }'; }
printf '%-40s %10s   %s\n' "measure" "value" "target"
printf '%-40s %7s ms   < 100 ms  %s\n' "first frame (window background)" "$first" "$(verdict "$first" 100)"
printf '%-40s %7s ms   < 100 ms  %s\n' "first frame of the game" "$game_frame" "$(verdict "$game_frame" 100)"
printf '%-40s %7s MB   < 40 MB   %s\n' "peak resident memory" "$peak_mb" "$(verdict "$peak_mb" 40)"
printf '%-40s %7s ms   < 2 ms    %s\n' "CPU a frame, tiles moving" "$moving_ms" "$(verdict "$moving_ms" 2)"
printf '%-40s %7s ms   ~ 0       %s\n' "CPU a frame time (1/60 s), still screen" "$still_ms" "$(verdict "$still_ms" 0.17)"
printf '%-40s %7s ms   (%s%% of one core; under 1%% counts as none)\n' "CPU a second, still screen" \
  "$still_ms_per_s" "$(awk -v s="$still_ms_per_s" 'BEGIN { printf "%.2f", s / 10 }')"

# The first pictures on each screen, on two cores.
"$(dirname "$0")/first_frame_measure.sh" --rows "$build"
