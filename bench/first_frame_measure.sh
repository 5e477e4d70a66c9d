#!/usr/bin/env bash
# Time from exec to the first pictures in a real window under Xvfb, drawn with SDL's
# software renderer on two cores (taskset -c 0,1): the window's background, then the
# first frame of the game, for the home screen and the play screen of a returning
# player, and the CPU time the game spent until that frame (all its threads, from
# exec; less swayed by a busy machine than the wall times). Median of five starts
# each, timed from the clock read just before the exec, one second apart so that
# the X server is done with the last run's window; a busy machine slows them all.
#   bench/first_frame_measure.sh [BUILD_DIR]      (default: build)
#   bench/first_frame_measure.sh --rows BUILD_DIR (inside a display: the rows only)
# Target: the first game frame within 35 ms on both screens.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" != --rows ] && [ "${1:-}" != --inside ]; then
  command -v Xvfb >/dev/null || { echo "needs Xvfb (scripts/setup.sh installs it)"; exit 2; }
  build=$(cd "${1:-build}" && pwd)
  . "$here/../scripts/lib/xvfb.sh"
  xvfb_run "$0" --inside "$build"
  exit
fi
mode=$1
build=$(cd "$2" && pwd)
game=$build/src/app/ombrel
save_tool=$build/src/tools/ombrel-save
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$here/../scripts/lib/returning_player.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v != "" && v < t) ? "ok" : "MISSED" }'; }

# Prints "WINDOW_MS GAME_FRAME_MS GAME_FRAME_CPU_MS" of one start on the screen NAME.
start_once() {
  returning "$scratch/data" >/dev/null
  sleep 1
  # A start that never ends (a still screen waiting for input) is cut off; its
  # figures were printed already.
  OMBREL_REPORT_FIRST_FRAME=$(date +%s%N) timeout 20 taskset -c 0,1 "$game" --data-dir "$scratch/data" --scene "$1" --frames 2 2>&1 >/dev/null |
    awk '/^first-frame-ms/ { a = $2 } /^first-game-frame-ms/ { b = $2 } /^first-game-frame-cpu-ms/ { c = $2 }
      END { print a, b, c }'
}

[ "$mode" = --inside ] && printf '%-40s %10s   %s\n' "measure (median of 5, cores 0,1)" "value" "target"
# The floor: a bare SDL window of the same size, opened the same way, cleared once.
if [ -x "$build/bench/BareWindow" ]; then
  for _ in 1 2 3 4 5; do
    sleep 1
    OMBREL_REPORT_FIRST_FRAME=$(date +%s%N) taskset -c 0,1 "$build/bench/BareWindow" | awk '{ print $2 }'
  done >"$scratch/bare.txt"
  printf '%-40s %7s ms   (the floor)\n' "bare SDL window, 540x960" "$(median <"$scratch/bare.txt")"
fi
for screen in HomeScene:home PlayScene:play; do
  name=${screen%%:*}
  label=${screen#*:}
  for _ in 1 2 3 4 5; do start_once "$name"; done >"$scratch/$label.txt"
  window=$(cut -d' ' -f1 "$scratch/$label.txt" | median)
  frame=$(cut -d' ' -f2 "$scratch/$label.txt" | median)
  cpu=$(cut -d' ' -f3 "$scratch/$label.txt" | median)
  printf '%-40s %7s ms   (the window background)\n' "first window, $label screen" "$window"
  printf '%-40s %7s ms   < 35 ms   %s\n' "first game frame, $label screen" "$frame" "$(verdict "$frame" 35)"
  printf '%-40s %7s ms   (CPU until then, all threads)\n' "first game frame CPU, $label screen" "$cpu"
done
