#!/usr/bin/env bash
# Measures a still screen and a session in a real window under Xvfb (a 1280 x 1400
# display), drawn with SDL's software renderer: wake-ups a second and CPU on the still
# play and home screens (every thread of the process, from /proc), and the peak
# resident memory of a session drawn frame by frame: the home screen with the rating
# popup, the play screen with its sliding menu and help, a screenshot, and a game
# played by the computer to its end with a screenshot. The session runs twice: in the
# returning player's 540 x 960 window, and in the window a first start fits to this
# display; each says the size of the game area it drew, read from its screenshots.
#   bench/idle_measure.sh [BUILD_DIR]      (default: build)
#   IDLE_MEMORY_ONLY=1 bench/idle_measure.sh ...   (the session only)
# Prints "name value unit" lines, then a table; bench/figures.sh may take the lines.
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

# The size of a PNG file's picture, "WIDTHxHEIGHT" (from its header), or "none".
png_size() {
  [ -s "$1" ] || { echo none; return; }
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }'
}

# A returning player's data folder in DIR holding the window a first start opens on
# this 1280 x 1400 display (85 % of its height, 9:16): the scripted runs open the
# stored window, as the windowed game does, and fit none to the display themselves.
fitted() {
  returning "$1"
  printf '{"ints":{"isfirsttime":0,"windowWidth":669,"windowHeight":1190},"floats":{},"strings":{}}' >"$1/prefs.json"
}

# session stored|fitted: "SCREENS_KB GAME_KB SIZE" of the session in the window the
# player left (540 x 960) or in one fitted to the display, in two runs drawn into the
# window frame by frame (a screenshot asks for pictures from the start): the screens
# and popups by script, then a whole game by the autoplayer. SIZE is the game area
# drawn, as the screenshots show it.
session() {
  local make=returning
  [ "$1" = fitted ] && make=fitted
  "$make" "$scratch/session"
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
  rm -f "$scratch/session.png" "$scratch/game.png"
  local screens games shown
  screens=$(peak "$game" --headless --data-dir "$scratch/session" --scene HomeScene --script "$scratch/session.txt")
  "$make" "$scratch/game"
  games=$(peak "$game" --headless --autoplay --seed 3 --data-dir "$scratch/game" --screenshot "$scratch/game.png")
  shown=$(png_size "$scratch/session.png")
  [ "$shown" = "$(png_size "$scratch/game.png")" ] || shown="$shown/$(png_size "$scratch/game.png")"
  echo "$screens $games $shown"
}
mb() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (a > b ? a : b) / 1024 }'; }

if [ -z "${IDLE_MEMORY_ONLY:-}" ]; then
  read -r play_wakes play_cpu < <(still PlayScene)
  read -r home_wakes home_cpu < <(still HomeScene)
  echo "still_play_wakeups_per_s $play_wakes /s"
  echo "still_play_cpu_ms_per_s $play_cpu ms"
  echo "still_home_wakeups_per_s $home_wakes /s"
  echo "still_home_cpu_ms_per_s $home_cpu ms"
fi
read -r screens_peak game_peak stored_size < <(session stored)
read -r fitted_screens_peak fitted_game_peak fitted_size < <(session fitted)
session_mb=$(mb "$screens_peak" "$game_peak")
fitted_mb=$(mb "$fitted_screens_peak" "$fitted_game_peak")

echo "session_peak_mb $session_mb MB"
echo "screens_peak_kb $screens_peak kB"
echo "game_peak_kb $game_peak kB"
echo "session_size $stored_size px"
echo "session_fitted_peak_mb $fitted_mb MB"
echo "fitted_screens_peak_kb $fitted_screens_peak kB"
echo "fitted_game_peak_kb $fitted_game_peak kB"
echo "session_fitted_size $fitted_size px"
echo
printf '%-52s %10s   %s\n' "measure (window under Xvfb, $(nproc) cores)" "value" "target"
if [ -z "${IDLE_MEMORY_ONLY:-}" ]; then
  printf '%-52s %7s /s   none\n' "wake-ups a second, still play screen" "$play_wakes"
  printf '%-52s %7s ms   none\n' "CPU a second, still play screen" "$play_cpu"
  printf '%-52s %7s /s   none\n' "wake-ups a second, still home screen" "$home_wakes"
  printf '%-52s %7s ms   none\n' "CPU a second, still home screen" "$home_cpu"
fi
printf '%-52s %7s MB   <= 25 MB\n' "peak memory, screens and a whole game, $stored_size" "$session_mb"
printf '%-52s %7s MB   (the window a first start opens here)\n' "peak memory, screens and a whole game, $fitted_size" "$fitted_mb"
