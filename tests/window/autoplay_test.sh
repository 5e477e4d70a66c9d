#!/usr/bin/env bash
# The computer plays in a real X window (Xvfb) with --autoplay: turns settle one
# after another with nobody at the mouse; SIGKILL at a random moment loses at most
# the turn in progress (OMBREL_REPORT_TURNS=1 says what each settled turn saved);
# a game played to its end stays in view with its popup until Ctrl+Q quits, which
# exits with 0; no run prints an error line on the console.
# Usage: autoplay_test.sh GAME SAVE_TOOL. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

. "$(dirname "$0")/window_lib.sh"
[ "${1:-}" = --inside ] || window_reexec "$0" python3 -- "$@"
shift
game=$1
save_tool=$2

window_setup
export SDL_AUDIODRIVER=dummy OMBREL_REPORT_TURNS=1
RANDOM=7
data=$scratch/data

. "$(dirname "$0")/../../scripts/lib/returning_player.sh"
returning "$data"

# The save as the turn lines show it: "score S high H cells V,V,..." or "... cells none".
save_key() {
  "$save_tool" dump "$data/playerInfor.dat" | python3 -c '
import json, sys
record = json.load(sys.stdin)
cells = record.get("dataCell")
text = ",".join(str(v) for row in cells for v in row) if cells else "none"
print("score %d high %d cells %s" % (record["currScore"], record["hightScore"], text))'
}

# The settled-turn lines of a run's log written whole (one the kill cut short is left out).
settled() {
  local log=$1
  [ -s "$log" ] || return 0
  if [ -n "$(tail -c 1 "$log")" ]; then sed '$d' "$log"; else cat "$log"; fi |
    grep '^settled-turn ' | sed 's/^settled-turn [0-9]* //' || true
}
cut_short() { [ -s "$1" ] && [ -n "$(tail -c 1 "$1")" ]; }

# start N: run N of the game autoplaying in its window; waits for the window.
start() {
  "$game" --autoplay --data-dir "$data" --seed "$1" >"$scratch/run$1.log" 2>&1 &
  game_pid=$!
  wid=$(timeout 30 xdotool search --sync --pid "$game_pid" --name '^Ombrel$' | head -1) ||
    fail "no window appeared (run $1)"
}

# Until the run has settled at least N turns (the first is the board it loaded), at most 60 s.
wait_turns() {
  local deadline=$((SECONDS + 60))
  until [ "$(settled "$scratch/run$1.log" | wc -l)" -ge "$2" ]; do
    [ $SECONDS -lt $deadline ] || fail "run $1 settled fewer than $2 turns in 60 s"
    kill -0 "$game_pid" 2>/dev/null || fail "run $1 ended by itself"
    sleep 0.05
  done
}

# Four runs killed at random moments while the computer plays.
for run in 1 2 3 4; do
  start $run
  wait_turns $run $((2 + RANDOM % 3))
  sleep 0.$((RANDOM % 10))$((RANDOM % 10))
  kill -KILL "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
  mapfile -t turns < <(settled "$scratch/run$run.log")
  saved=$(save_key) || fail "the save does not load after the kill of run $run"
  found=-1
  for ((i = ${#turns[@]} - 1; i >= 0; i--)); do
    if [ "${turns[$i]}" = "$saved" ]; then found=$i; break; fi
  done
  if [ $found -lt 0 ]; then
    # Killed between a turn's save and its line: the save is the turn after the last line.
    cut_short "$scratch/run$run.log" || fail "run $run: the save matches no settled turn: [$saved]"
  else
    [ $((${#turns[@]} - 1 - found)) -le 1 ] ||
      fail "run $run lost more than the turn in progress: the save is turn $found of ${#turns[@]}"
  fi
done

# A board with four empty cells: the computer fills it within a few turns; the game
# over stays in view, the window open, until Ctrl+Q.
cat >"$data/board.json" <<'JSON'
{"hightScore":5210,"currScore":1240,"timeClickMyAds":{"ticks":0,"kind":"Unspecified"},
 "dataCell":[[8,16,4,2,64,1],[2,32,8,4,16,2],[1,4,128,0,8,4],[64,2,16,0,2,1],
             [4,128,32,2,32,8],[16,1,8,0,4,64],[2,8,64,16,128,1],[32,4,1,0,16,2]]}
JSON
"$save_tool" write "$data/board.json" "$data/playerInfor.dat"
start 5
deadline=$((SECONDS + 60))
until settled "$scratch/run5.log" | grep -q 'cells none$'; do
  [ $SECONDS -lt $deadline ] || fail "the computer did not play the game to its end in 60 s"
  kill -0 "$game_pid" 2>/dev/null || fail "run 5 ended by itself"
  sleep 0.1
done
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the window closed at game over"
xdotool key --window "$wid" ctrl+q
deadline=$((SECONDS + 20))
while kill -0 "$game_pid" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "Ctrl+Q did not quit the autoplaying game"
  sleep 0.1
done
wait "$game_pid" || fail "the game exited with status $? after Ctrl+Q"
game_pid=
[ "$(save_key)" = "$(settled "$scratch/run5.log" | tail -n 1)" ] || fail "the finished game's save is not its last turn"

for log in "$scratch"/run*.log; do
  ! grep -q '\[error\]' "$log" || fail "an error line on the console: $log"
done
echo "PASS: the computer played in the window, four kills lost at most the turn in progress," \
  "a game played to its end stayed in view until Ctrl+Q"
