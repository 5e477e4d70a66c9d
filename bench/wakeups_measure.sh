#!/usr/bin/env bash
# Counts how often the game wakes up on a still screen: the settled board of a
# returning player in a real window under Xvfb (SDL's software renderer), left alone
# for 10 seconds once it has settled. A wake-up is a voluntary context switch of any
# of the game's threads (each sleep that ends). Prints "wake-ups-per-second N".
#   bench/wakeups_measure.sh [BUILD_DIR]      (default: build)
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  command -v xvfb-run >/dev/null || { echo "needs xvfb-run (scripts/setup.sh installs it)"; exit 2; }
  build=$(cd "${1:-build}" && pwd)
  exec xvfb-run -a -s "-screen 0 1280x1400x24 -nolisten tcp" "$0" --inside "$build"
fi
build=$2
game=$build/src/app/ombrel
save_tool=$build/src/app/ombrel-save
export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/../scripts/lib/returning_player.sh"

# Voluntary context switches of each thread the process has now: "TID COUNT" lines.
switches() {
  for task in /proc/"$1"/task/*; do
    awk -v tid="${task##*/}" '/^voluntary_ctxt_switches/ { print tid, $2 }' "$task/status" 2>/dev/null || true
  done
}

returning "$scratch/still"
"$game" --data-dir "$scratch/still" >/dev/null 2>&1 &
pid=$!
sleep 2
switches "$pid" >"$scratch/before"
sleep 10
switches "$pid" >"$scratch/after"
# The game leaves on SIGTERM; one that is still there ten seconds later is stopped
# and reported, so that the measurement never hangs.
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "the game did not leave within 10 s of SIGTERM" >&2
fi
wait "$pid" || true
# A thread that started meanwhile counts whole; one that ended is left out.
awk 'NR == FNR { before[$1] = $2; next } { n += $2 - before[$1] } END { printf "wake-ups-per-second %.1f\n", n / 10 }' \
  "$scratch/before" "$scratch/after"
