#!/usr/bin/env bash
# Plays the game in a real X window (Xvfb): a move made with the mouse and saved by
# closing the window as a window manager does, a move made with the keyboard cursor
# and saved by SIGTERM, Ctrl+Q saving too, the window size kept from one run to the
# next, a screen that is not blank, and the way from the home screen into a game,
# home again and out through the quit confirmation. Usage: window_test.sh GAME SAVE_TOOL.
# Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

. "$(dirname "$0")/window_lib.sh"
[ "${1:-}" = --inside ] || window_reexec "$0" -- "$@"
shift
game=$1
save_tool=$2
here=$(cd "$(dirname "$0")" && pwd)

# Without a sound card the game must start silently: let it find that out itself.
if ! compgen -G "/dev/snd/pcm*" >/dev/null; then
  unset SDL_AUDIODRIVER
fi

window_setup
data=$scratch

# A returning player (no tutorial) with a 540 x 960 window and a known board, given
# from row 0 (the bottom row) up: a 64 in the corner and a 32 under the keyboard
# cursor's start cell (3, 2), among small tiles that cannot merge.
printf '{"ints":{"isfirsttime":0,"windowWidth":540,"windowHeight":960},"floats":{},"strings":{}}' >"$data/prefs.json"
cat >"$data/board.json" <<'JSON'
{"hightScore":120,"currScore":40,"timeClickMyAds":{"ticks":0,"kind":"Unspecified"},
 "dataCell":[[64,0,0,2,0,1],[0,1,0,0,4,0],[2,0,0,0,0,0],[0,0,32,0,1,0],
             [0,0,0,0,0,0],[0,4,0,0,0,2],[0,0,0,0,0,0],[0,0,0,0,0,0]]}
JSON
"$save_tool" write "$data/board.json" "$data/playerInfor.dat"

# The value in a cell of the saved board.
cell() {
  local rows
  rows=$("$save_tool" dump "$data/playerInfor.dat" | sed 's/.*"dataCell":\[\[//; s/\]\].*//; s/\],\[/ /g')
  local row=($rows)
  local values=(${row[$1]//,/ })
  echo "${values[$2]}"
}

# start_game N [SCENE]: run N of the game, on the play screen unless another is named.
start_game() {
  OMBREL_REPORT_FIRST_FRAME=1 "$game" --data-dir "$data" --seed 5 --scene "${2:-PlayScene}" >"$data/run$1.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --name '^Ombrel$' | head -1) || fail "no window appeared (run $1)"
  # The game says when it has drawn its first frame; then the board settles from the save.
  local deadline=$((SECONDS + 30))
  until grep -q '^first-game-frame-ms' "$data/run$1.log"; do
    [ $SECONDS -lt $deadline ] || fail "the game drew nothing (run $1)"
    sleep 0.1
  done
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# Waits for the game to leave by itself, at most 20 s; fails unless it exits with 0.
wait_game() {
  local deadline=$((SECONDS + 20))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the game did not leave"
    sleep 0.1
  done
  wait "$game_pid" || fail "the game exited with status $?"
  game_pid=
}

# Where a cell's centre is in the window: the 9:16 game screen letterboxed in it, a
# camera 16 world units high centred on the screen, the board at (-2.3, -4.54), and
# cells 0.92 apart across and 1.05 up, odd columns half a row higher.
cell_x() { awk -v w="$WIDTH" -v h="$HEIGHT" -v c="$2" 'BEGIN {
  gh = (w * 16 > h * 9) ? h : w * 16 / 9; gw = gh * 9 / 16; ppu = gh / 16
  printf "%d", (w - gw) / 2 + gw / 2 + (-2.3 + 0.92 * c) * ppu }'; }
cell_y() { awk -v w="$WIDTH" -v h="$HEIGHT" -v r="$1" -v c="$2" 'BEGIN {
  gh = (w * 16 > h * 9) ? h : w * 16 / 9; ppu = gh / 16
  printf "%d", (h - gh) / 2 + gh / 2 - (-4.54 + 1.05 * r + (c % 2) * 0.525) * ppu }'; }
# Where a point of the screen's canvas is in the window: the canvas is 1080 x 1920
# units scaled to the screen (the geometric mean of the width's and height's
# scales); x and y are units from the screen's centre, y upwards.
canvas_x() { awk -v w="$WIDTH" -v h="$HEIGHT" -v x="$1" 'BEGIN {
  s = sqrt((w / 1080) * (h / 1920)); printf "%d", w / 2 + x * s }'; }
canvas_y() { awk -v w="$WIDTH" -v h="$HEIGHT" -v y="$1" 'BEGIN {
  s = sqrt((w / 1080) * (h / 1920)); printf "%d", h / 2 - y * s }'; }
click_canvas() {
  xdotool mousemove --window "$wid" "$(canvas_x "$1")" "$(canvas_y "$2")" click 1
  sleep 0.6
}
# The screen views of the run so far, in order, from the analytics log: "Home Play ...".
screens_seen() {
  grep -o '"screen_name":"[A-Za-z]*"' "$data/analytics.jsonl" | sed 's/.*:"//; s/"//' | tr '\n' ' '
}
click_cell() {
  xdotool mousemove --window "$wid" "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")" click 1
  sleep 0.4
}
key() {
  xdotool key --window "$wid" "$@"
  sleep 0.15
}

# Run 1: the mouse moves the 64 from (0, 0) to (7, 5); closing the window saves.
start_game 1
[ "$WIDTH" = 540 ] && [ "$HEIGHT" = 960 ] || fail "the window opened at ${WIDTH}x$HEIGHT, not the 540x960 of its settings"
click_cell 0 0
click_cell 7 5
sleep 1.5
if command -v import >/dev/null && command -v identify >/dev/null; then
  import -window root "$data/shot.png"
  spread=$(identify -format '%[fx:standard_deviation]' "$data/shot.png")
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || fail "the screen looks blank (standard deviation $spread)"
else
  echo "note: ImageMagick missing, the screen is not checked"
fi
xdotool windowsize "$wid" 600 1000
sleep 0.5
xdotool mousemove 1270 1390 # off the window, so that run 2 starts with the mouse away
if command -v python3 >/dev/null; then
  python3 "$here/close_window.py" "$wid" # what a window manager's close button sends
else
  echo "note: python3 missing, the window is closed with Ctrl+Q instead"
  key ctrl+q
fi
wait_game
[ "$(cell 7 5)" = 64 ] || fail "the clicked move was not saved: (7,5) holds $(cell 7 5)"
[ "$(cell 0 0)" != 64 ] || fail "the 64 is still in (0,0)"
grep -q '"windowWidth": 600' "$data/prefs.json" && grep -q '"windowHeight": 1000' "$data/prefs.json" ||
  fail "the window size was not kept: $(cat "$data/prefs.json")"

# Run 2: the window comes back at its new size; the keyboard cursor, which starts on
# the 32 at (3, 2), moves it to an empty cell of the top row; SIGTERM saves.
start_game 2
[ "$WIDTH" = 600 ] && [ "$HEIGHT" = 1000 ] || fail "the window came back at ${WIDTH}x$HEIGHT, not 600x1000"
target=
for column in 2 3 1 4 0 5; do
  if [ "$(cell 7 $column)" = 0 ]; then
    target=$column
    break
  fi
done
[ -n "$target" ] || fail "no empty cell left in the top row"
key Up      # shows the cursor
key Return  # picks the 32
for _ in 1 2 3 4; do key Up; done
steps=$((target - 2))
while [ $steps -gt 0 ]; do key Right; steps=$((steps - 1)); done
while [ $steps -lt 0 ]; do key Left; steps=$((steps + 1)); done
key space
sleep 1.5
kill -TERM "$game_pid"
wait_game
[ "$(cell 7 "$target")" = 32 ] || fail "the keyboard move was not saved: (7,$target) holds $(cell 7 "$target")"
grep -q '"windowWidth": 600' "$data/prefs.json" || fail "the window size drifted: $(cat "$data/prefs.json")"

# Run 3: Ctrl+Q quits and saves (the save is written again).
touch -d @946684800 "$data/playerInfor.dat"
start_game 3
key ctrl+q
wait_game
[ "$(stat -c %Y "$data/playerInfor.dat")" -gt 946684800 ] || fail "Ctrl+Q did not save"
[ "$(cell 7 "$target")" = 32 ] || fail "the board changed between runs"

# Run 4: the window opens on the home screen. A click on Play opens the saved game,
# a mouse move is made, Escape (the back key) goes home and saves; Play again, and the
# settings menu's home item leads home too; Escape on the home screen opens the quit
# confirmation, a second press closes it, a third opens it again, and a click on its
# Yes quits: the game exits with 0 and its save holds the move.
# A board with one tile, a 16 at (3, 2), which the mouse moves to (7, 2).
cat >"$data/board.json" <<'JSON'
{"hightScore":120,"currScore":40,"timeClickMyAds":{"ticks":0,"kind":"Unspecified"},
 "dataCell":[[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,16,0,0,0],
             [0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0],[0,0,0,0,0,0]]}
JSON
"$save_tool" write "$data/board.json" "$data/playerInfor.dat"
rm -f "$data/analytics.jsonl"
start_game 4 HomeScene
[ "$(screens_seen)" = "Home " ] || fail "the window did not open on the home screen: $(screens_seen)"
click_canvas 0 60 # Play
sleep 1
[ "$(screens_seen)" = "Home Play " ] || fail "Play did not open the play screen: $(screens_seen)"
click_cell 3 2
click_cell 7 2
sleep 1.5
touch -d @946684800 "$data/playerInfor.dat"
key Escape
sleep 1
[ "$(screens_seen)" = "Home Play Home " ] || fail "Escape did not lead home: $(screens_seen)"
[ "$(stat -c %Y "$data/playerInfor.dat")" -gt 946684800 ] || fail "going home did not save"
[ "$(cell 7 2)" = 16 ] || fail "the move on the play screen was not saved: (7,2) holds $(cell 7 2)"
# Into the game again, and home through the settings menu: the gear in the top right
# corner, then the third item of the column that slides out below it.
click_canvas 0 60
click_canvas 460 882
sleep 0.5
click_canvas 460 432
sleep 1
[ "$(screens_seen)" = "Home Play Home Play Home " ] || fail "the menu's home item did not lead home: $(screens_seen)"
key Escape
key Escape
key Escape
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game left before its quit confirmation was answered"
click_canvas -200 -140 # Yes
wait_game

# Run 5: a run asked for a number of frames plays them and leaves, even on a still screen.
"$game" --data-dir "$data" --seed 5 --scene HomeScene --frames 30 >"$data/run5.log" 2>&1 &
game_pid=$!
wait_game

# Each run's console: no error line (the services a desktop goes without tell only the
# data folder's log), at most the one warning about a missing sound device, and none
# of the sound library's own complaints; the log keeps the ad networks' lines.
for log in "$data"/run*.log; do
  ! grep -qi '\[error\]' "$log" || fail "an error was reported"
  [ "$(grep -c '\[warning\]' "$log")" -le 1 ] || fail "more than one warning"
  ! grep -q 'ALSA lib' "$log" || fail "the sound library printed its own errors"
done
grep -q '\[error\] string\.IsNullOrEmpty(appId)$' "$data/ombrel.log" || fail "the log file lacks the ad network's line"
echo "PASS: mouse and keyboard moves saved by closing, SIGTERM and Ctrl+Q; the window kept its size;" \
  "from the home screen into a game, home again and quit from the confirmation; a run of 30 frames left"
