#!/usr/bin/env bash
# Measures a still screen and a session in a real window under Xvfb, drawn with SDL's
# software renderer: wake-ups a second and CPU on the still play and home screens
# (every thread of the process, from /proc), and the peak resident memory of a
# session: the home screen with the rating popup, the play screen with its sliding
# menu and help, and a game played by the computer to its end.
#   bench/idle_measure.sh [BUILD_DIR]      (default: build)
# Prints "name value unit" lines, then a table; bench/figures.sh may take the lines.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "needs $tool (scripts/setup.sh installs it)"; exit 2; }
  done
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

settle=${IDLE_SETTLE_SECONDS:-12} # past the start-up's work and the sound device's release
span=${IDLE_SPAN_SECONDS:-20}

# Context switches (voluntary and not) and CPU clock ticks of every thread of a process.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'; }
ticks() { cat /proc/"$1"/task/*/stat 2>/dev/null | awk '{ sub(/.*\) /, ""); n += $12 + $13 } END { print n + 0 }'; }

# still SCENE: "WAKEUPS_PER_SECOND CPU_MS_PER_SECOND" on that screen left alone.
still() {
  returning "$scratch/$1"
  "$game" --data-dir "$scratch/$1" --scene "$1" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local s0 t0 s1 t1
  s0=$(switches $pid) t0=$(ticks $pid)
  sleep "$span"
  s1=$(switches $pid) t1=$(ticks $pid)
  kill -TERM $pid
  wait $pid || true
  awk -v s0="$s0" -v s1="$s1" -v t0="$t0" -v t1="$t1" -v span="$span" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.2f %.2f\n", (s1 - s0) / span, (t1 - t0) * 1000 / hz / span }'
}

# Peak resident memory of a run, in kB.
peak() {
  /usr/bin/time -f '%M' -o "$scratch/peak.txt" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$scratch/peak.txt"
}

read -r play_wakes play_cpu < <(still PlayScene)
read -r home_wakes home_cpu < <(still HomeScene)

# The session, in two runs drawn into the window: the screens and popups by script,
# then a whole game by the autoplayer.
returning "$scratch/session"
cat >"$scratch/session.txt" <<EOF
frames 30
click btnRate
frames 30
click btnClose
frames 30
click btnPlay
frames 60
click btnSetting
frames 90
click btnHelp
wait 4
key escape
frames 60
screenshot $scratch/session.png
EOF
screens_peak=$(peak "$game" --headless --data-dir "$scratch/session" --scene HomeScene --script "$scratch/session.txt")
returning "$scratch/game"
game_peak=$(peak "$game" --headless --autoplay --seed 3 --data-dir "$scratch/game" --screenshot "$scratch/game.png")
session_mb=$(awk -v a="$screens_peak" -v b="$game_peak" 'BEGIN { printf "%.1f", (a > b ? a : b) / 1024 }')

echo "still_play_wakeups_per_s $play_wakes /s"
echo "still_play_cpu_ms_per_s $play_cpu ms"
echo "still_home_wakeups_per_s $home_wakes /s"
echo "still_home_cpu_ms_per_s $home_cpu ms"
echo "session_peak_mb $session_mb MB"
echo "screens_peak_kb $screens_peak kB"
echo "game_peak_kb $game_peak kB"
echo
printf '%-44s %10s   %s\n' "measure (window under Xvfb, $(nproc) cores)" "value" "target"
printf '%-44s %7s /s   none\n' "wake-ups a second, still play screen" "$play_wakes"
printf '%-44s %7s ms   none\n' "CPU a second, still play screen" "$play_cpu"
printf '%-44s %7s /s   none\n' "wake-ups a second, still home screen" "$home_wakes"
printf '%-44s %7s ms   none\n' "CPU a second, still home screen" "$home_cpu"
printf '%-44s %7s MB   <= 25 MB\n' "peak memory, screens and a whole game" "$session_mb"
