#!/usr/bin/env bash
# Makes the README's screenshots with the game's own --screenshot, from a build:
#   docs/screenshots.sh [BUILD_DIR]    (default: build)
# tutorial.png: a first run, the tutorial's hand on the first tile to move.
# game.png: a saved game in progress, a tile on its way across the board.
# keyboard.png: the keyboard's cell cursor, in a real window (needs xvfb-run and xdotool).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/src/app/ombrel
save_tool=$build/src/app/ombrel-save
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The tutorial of a first run.
"$game" --headless --seed 4 --data-dir "$scratch/first" --frames 100 --screenshot docs/tutorial.png >/dev/null 2>&1

# A game in progress: a returning player's board, and a move caught halfway.
. scripts/lib/returning_player.sh
returning "$scratch/playing"
printf 'frames 30\ntap 3 2\nframes 2\ntap 7 4\nframes 9\nscreenshot docs/game.png\nquit\n' >"$scratch/moves.txt"
"$game" --headless --seed 4 --data-dir "$scratch/playing" --script "$scratch/moves.txt" >/dev/null 2>&1

# The keyboard cursor, moved with the keys in a real window.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  returning "$scratch/keys"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1400x24 -nolisten tcp" bash -c '
    "$1" --data-dir "$2" --seed 4 --frames 150 --screenshot docs/keyboard.png &
    wid=$(timeout 20 xdotool search --sync --name "^Ombrel$" | head -1)
    sleep 1
    for key in Up Up Up Right d; do xdotool key --window "$wid" "$key"; sleep 0.1; done
    wait' _ "$game" "$scratch/keys" >/dev/null 2>&1
else
  echo "xvfb-run or xdotool missing: docs/keyboard.png not made"
fi
echo "made: $(ls docs/*.png | tr '\n' ' ')"
