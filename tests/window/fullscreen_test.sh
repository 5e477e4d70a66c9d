#!/usr/bin/env bash
# F11 and Alt+Enter in a real X window (Xvfb): F11 fills the display, the choice is
# kept and the next start opens filling it, Alt+Enter gives the window back at the
# size it had, and the size kept for the next start is always the window's.
# Filling the display is the window manager's to do: without one on the display (as
# under a bare Xvfb) the sizes are not checked, only the keys and what is kept.
# Usage: fullscreen_test.sh GAME. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

. "$(dirname "$0")/window_lib.sh"
[ "${1:-}" = --inside ] || window_reexec "$0" -- "$@"
shift
game=$1

if ! compgen -G "/dev/snd/pcm*" >/dev/null; then
  unset SDL_AUDIODRIVER
fi

window_setup
data=$scratch

printf '{"ints":{"isfirsttime":0,"windowWidth":540,"windowHeight":960},"floats":{},"strings":{}}' >"$data/prefs.json"

start_game() {
  OMBREL_REPORT_FIRST_FRAME=1 "$game" --data-dir "$data" --scene HomeScene >"$data/run$1.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --name '^Ombrel$' | head -1) || fail "no window appeared (run $1)"
  local deadline=$((SECONDS + 30))
  until grep -q '^first-game-frame-ms' "$data/run$1.log"; do
    [ $SECONDS -lt $deadline ] || fail "the game drew nothing (run $1)"
    sleep 0.1
  done
  sleep 0.5
}

# Waits until the window has that size, at most 10 s.
expect_size() {
  local deadline=$((SECONDS + 10))
  while :; do
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return
    [ $SECONDS -lt $deadline ] || fail "the window is $WIDTH x $HEIGHT, not $1 x $2 ($3)"
    sleep 0.1
  done
}

quit_game() {
  xdotool key --window "$wid" ctrl+q
  local deadline=$((SECONDS + 20))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the game did not leave"
    sleep 0.1
  done
  wait "$game_pid" || fail "the game exited with status $?"
  game_pid=
}

pref() { grep -o "\"$1\": *[0-9]*" "$data/prefs.json" | sed 's/.*: *//'; }

read -r screen_width screen_height < <(xdotool getdisplaygeometry)
window_manager=
if command -v xprop >/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  window_manager=1
fi
# expect_size, where a window manager does the switch.
expect_switched_size() {
  if [ -n "$window_manager" ]; then expect_size "$@"; else sleep 1; fi
}

start_game 1
expect_size 540 960 "at start"
xdotool key --window "$wid" F11
expect_switched_size "$screen_width" "$screen_height" "after F11"
quit_game
[ "$(pref fullScreen)" = 1 ] || fail "full screen was not kept: $(cat "$data/prefs.json")"
[ "$(pref windowWidth)" = 540 ] && [ "$(pref windowHeight)" = 960 ] ||
  fail "the window's own size was not kept: $(cat "$data/prefs.json")"

start_game 2
expect_switched_size "$screen_width" "$screen_height" "a start after leaving in full screen"
xdotool key --window "$wid" alt+Return
expect_switched_size 540 960 "after Alt+Enter"
quit_game
[ "$(pref fullScreen)" = 0 ] || fail "the window was not kept: $(cat "$data/prefs.json")"
echo "PASS"
