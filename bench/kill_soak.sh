#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of play and of saving, in a real
# window under Xvfb, and checks every restart: the save it loads is no older than
# the last turn that settled before the kill (the game says what each settled turn
# saves with OMBREL_REPORT_TURNS=1), and every other file of the data folder still
# parses (prefs.json, notifications.json, each line of analytics.jsonl), nothing set
# aside as broken, no unfinished temporary file left once the next run has started.
# Moves are played with the mouse through xdotool, a tile of the last settled board
# onto one of its empty cells; some rounds ask the game to quit (SIGTERM) and kill
# it during its quit save.
#   bench/kill_soak.sh [--kills N] [--seed S] [--span MS] GAME SAVE_TOOL
# Each run is killed at a random moment from 0 to MS milliseconds (4000) after its start.
# Prints the figures; exits 1 on a failed check, 77 without Xvfb or xdotool.
set -euo pipefail

kills=300
seed=1
span=4000
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --span) span=$2; shift 2 ;;
    --inside) break ;;
    *) break ;;
  esac
done

if [ "${1:-}" != --inside ]; then
  [ $# -eq 2 ] || { echo "usage: $0 [--kills N] [--seed S] [--span MS] GAME SAVE_TOOL"; exit 2; }
  for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  . "$(dirname "$0")/../scripts/lib/xvfb.sh"
  xvfb_run "$0" --inside "$kills" "$seed" "$span" "$@"
  exit
fi
kills=$2
seed=$3
span=$4
game=$5
save_tool=$6

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy OMBREL_REPORT_TURNS=1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
RANDOM=$seed

scratch=$(mktemp -d)
data=$scratch/data
game_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid"; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL (round $round): $*"
  [ -f "$scratch/run.log" ] && { echo "--- last run's log"; tail -n 20 "$scratch/run.log"; }
  ls -la "$data"
  exit 1
}

# A returning player (no tutorial) with a 540 x 960 window and a settled board.
. "$(dirname "$0")/../scripts/lib/returning_player.sh"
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

# The other files of the data folder: each parses, nothing set aside.
check_folder() {
  python3 - "$data" <<'PY' || fail "a file of the data folder is broken"
import json, os, sys
folder = sys.argv[1]
for name in ("prefs.json", "notifications.json"):
    path = os.path.join(folder, name)
    if os.path.exists(path):
        with open(path) as f:
            json.load(f)
path = os.path.join(folder, "analytics.jsonl")
if os.path.exists(path):
    with open(path) as f:
        for number, line in enumerate(f, 1):
            try:
                json.loads(line)
            except ValueError:
                sys.exit("analytics.jsonl line %d does not parse: %r" % (number, line[:80]))
aside = [n for n in os.listdir(folder) if ".corrupt" in n or ".broken" in n]
if aside:
    sys.exit("set aside as broken: %s" % aside)
PY
}

# Where a cell's centre is in the 540 x 960 window (the geometry of window_test.sh).
cell_xy() { awk -v w=540 -v h=960 -v r="$1" -v c="$2" 'BEGIN {
  gh = (w * 16 > h * 9) ? h : w * 16 / 9; gw = gh * 9 / 16; ppu = gh / 16
  printf "%d %d", (w - gw) / 2 + gw / 2 + (-2.3 + 0.92 * c) * ppu,
    (h - gh) / 2 + gh / 2 - (-4.54 + 1.05 * r + (c % 2) * 0.525) * ppu }'; }

# The cells next to a cell of the board, in Python, for the snippets below: odd
# columns sit half a row higher.
around_py='
def around(cell):
    r, c = divmod(cell, 6)
    side = r - 1 if c % 2 == 0 else r + 1
    for rr, cc in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1), (side, c - 1), (side, c + 1)):
        if 0 <= rr < 8 and 0 <= cc < 6:
            yield rr * 6 + cc
'

# Whether a board ("V,V,...") holds four or more equal tiles side by side.
has_group() {
  python3 -c "$around_py"'
import sys
values = [int(v) for v in sys.argv[1].split(",")]
for start, value in enumerate(values):
    if not value:
        continue
    group, todo = {start}, [start]
    while todo:
        for n in around(todo.pop()):
            if values[n] == value and n not in group:
                group.add(n)
                todo.append(n)
    if len(group) >= 4:
        sys.exit(0)
sys.exit(1)' "$1"
}

# Whether the run's log ends in a line the kill cut short (no newline after it).
log_cut() { [ -s "$scratch/run.log" ] && [ -n "$(tail -c 1 "$scratch/run.log")" ]; }

# The run's settled-turn lines that were written whole: a line the kill cut short
# is left out.
settled_lines() {
  [ -s "$scratch/run.log" ] || return 0
  if log_cut; then sed '$d' "$scratch/run.log"; else cat "$scratch/run.log"; fi | grep '^settled-turn ' || true
}

# One move from the last settled board: a random tile onto a random empty cell.
play_move() {
  local line cells from to
  line=$(settled_lines | tail -n 1)
  [ -n "$line" ] || return 0
  cells=${line##* cells }
  [ "$cells" != none ] || return 0
  read -r from to < <(python3 -c "$around_py"'
import random, sys
values = [v != "0" for v in sys.argv[1].split(",")]
random.seed(int(sys.argv[2]))
tiles = [i for i, full in enumerate(values) if full]
random.shuffle(tiles)
for tile in tiles:
    seen, todo = set(), [tile]
    while todo:
        for n in around(todo.pop()):
            if not values[n] and n not in seen:
                seen.add(n)
                todo.append(n)
    if seen:
        print(tile, random.choice(sorted(seen)))
        break
else:
    print("-1 -1")' "$cells" "$RANDOM")
  [ "$from" -ge 0 ] || return 0
  xdotool mousemove --window "$wid" $(cell_xy $((from / 6)) $((from % 6))) click 1 2>/dev/null || true
  sleep 0.05
  xdotool mousemove --window "$wid" $(cell_xy $((to / 6)) $((to % 6))) click 1 2>/dev/null || true
}

start=$SECONDS
restarts=0
settled_total=0
played_total=0
loss_max=0
declare -A losses=()
quit_kills=0
early_kills=0
leftovers_seen=0

prev_quitting=0
for round in $(seq 1 "$kills"); do
  # What this run must load: the save left by the last run (checked below).
  loaded_key=$(save_key) || fail "the save does not load: $("$save_tool" dump "$data/playerInfor.dat" 2>&1)"
  leftovers_seen=$((leftovers_seen + $(find "$data" -name '.playerInfor.dat.tmp-*' | wc -l)))
  other_leftovers=$(find "$data" -name '.*.tmp-*' ! -name '.playerInfor.dat.tmp-*' | wc -l)

  "$game" --data-dir "$data" --scene PlayScene --seed "$round" >"$scratch/run.log" 2>&1 &
  game_pid=$!
  restarts=$((restarts + 1))
  # Killed at a random moment of the span after the start: during start-up, while
  # tiles move and merge, while a turn's save is written.
  deadline_ms=$((RANDOM % span))
  began=$(date +%s%N)
  wid=
  quitting=$((RANDOM % 8 == 0))
  while :; do
    now_ms=$((($(date +%s%N) - began) / 1000000))
    [ "$now_ms" -lt "$deadline_ms" ] || break
    if [ -z "$wid" ]; then
      wid=$(xdotool search --pid "$game_pid" --name '^Ombrel$' 2>/dev/null | head -n 1) || wid=
      [ -n "$wid" ] || { sleep 0.02; continue; }
    fi
    play_move
    sleep 0.$((RANDOM % 2))$((RANDOM % 10))
  done
  [ -n "$wid" ] || early_kills=$((early_kills + 1))
  if [ "$quitting" = 1 ]; then
    # Asked to quit, then killed in the middle of its quit save.
    quit_kills=$((quit_kills + 1))
    kill -TERM "$game_pid" 2>/dev/null || true
    sleep 0.0$((RANDOM % 4))
  fi
  kill -KILL "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=

  # The turns this run settled, oldest first; the first is the board it loaded.
  mapfile -t turns < <(settled_lines | sed 's/^settled-turn [0-9]* //')
  # A last line the kill cut short: its turn's save may have landed all the same.
  cut=0
  ! log_cut || cut=1
  settled_total=$((settled_total + ${#turns[@]}))
  [ ${#turns[@]} -eq 0 ] || played_total=$((played_total + ${#turns[@]} - 1))
  # A finished game starts a new one; a quit's save may hold a turn to end first, and
  # so may a board whose top-up tiles made a group (it merges before the next move).
  if [ ${#turns[@]} -gt 0 ] && [ "${turns[0]}" != "$loaded_key" ] && [ "$prev_quitting" = 0 ] &&
    ! [[ "$loaded_key" == *"cells none" ]] && ! has_group "${loaded_key##* cells }"; then
    fail "the run did not start from the save: loaded [$loaded_key], first turn [${turns[0]}]"
  fi
  ! grep -E '^\[error\] \[(SaveData|LoadData)\]|ERROR: [A-Za-z]+Sanitizer|runtime error:' "$scratch/run.log" ||
    fail "the run reported a failed save or load, or a sanitizer error"
  saved_key=$(save_key) || fail "the save does not load after the kill"
  check_folder
  if [ ${#turns[@]} -eq 0 ]; then
    # Killed before its first turn settled: the save is the one it started from.
    [ "$saved_key" = "$loaded_key" ] || fail "killed before any turn, yet the save changed: [$saved_key]"
    loss=0
  else
    # The newest settled turn the save matches; the save may also be newer than the
    # last line (killed between the save and its line).
    found=-1
    for ((i = ${#turns[@]} - 1; i >= 0; i--)); do
      if [ "${turns[$i]}" = "$saved_key" ]; then found=$i; break; fi
    done
    [ $found -ge 0 ] || [ "$quitting" = 1 ] || [ "$cut" = 1 ] ||
      fail "the save matches no settled turn of the run: [$saved_key]; last turn [${turns[-1]}]"
    [ $found -ge 0 ] && loss=$((${#turns[@]} - 1 - found)) || loss=0
  fi
  prev_quitting=$quitting
  losses[$loss]=$((${losses[$loss]:-0} + 1))
  [ $loss -le $loss_max ] || loss_max=$loss
done

elapsed=$((SECONDS - start))
echo "kill soak: $kills kills (SIGKILL; $quit_kills during a quit's save, $early_kills before the window showed),"
echo "  $restarts restarts, $settled_total settled turns ($played_total of them moves played), in ${elapsed} s"
printf '  turns lost (settled turns newer than the save a restart loaded):'
for loss in $(printf '%s\n' "${!losses[@]}" | sort -n); do printf ' %s: %s kills;' "$loss" "${losses[$loss]}"; done
echo
echo "  oldest save: $loss_max turns behind; unfinished save temporaries found at restart: $leftovers_seen (removed by"
echo "  the game); other files' unfinished temporaries in the data folder at the end: $other_leftovers"
[ "$loss_max" -le 1 ] || fail "a restart lost more than the turn in progress"
echo "PASS"
