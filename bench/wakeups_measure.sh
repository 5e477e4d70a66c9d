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

# Voluntary context switches of every thread the process has now.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }

returning "$scratch/still"
"$game" --data-dir "$scratch/still" >/dev/null 2>&1 &
pid=$!
sleep 2
before=$(switches "$pid")
sleep 10
after=$(switches "$pid")
kill -TERM "$pid"
wait "$pid" || true
awk -v a="$before" -v b="$after" 'BEGIN { printf "wake-ups-per-second %.1f\n", (b - a) / 10 }'
