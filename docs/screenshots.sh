#!/usr/bin/env bash
# Makes the README's screenshots with the game's own --screenshot, from a build:
#   docs/screenshots.sh [BUILD_DIR]    (default: build)
# tutorial.png: a first run, the tutorial's hand on the first tile to move.
# game.png: a saved game in progress, a tile on its way across the board.
# home.png: the home screen a window opens on.
# menu.png: the play screen's settings menu, open.
# gameover.png: the game-over popup of a board that filled up.
# rating.png: the rating popup after five stars.
# keyboard.png: the keyboard's cell cursor, in a real window (needs Xvfb and xdotool).
# window-WxH.png, home-WxH.png: the play and home screens in real windows of 540 x 960
#   (the portrait strip), 1280 x 720 and 1920 x 1080 (side by side) (needs Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/src/app/ombrel
save_tool=$build/src/tools/ombrel-save
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The tutorial of a first run.
"$game" --headless --seed 4 --data-dir "$scratch/first" --frames 100 --screenshot docs/tutorial.png >/dev/null 2>&1

# A game in progress: a returning player's board, and a move caught halfway.
. scripts/lib/returning_player.sh
returning "$scratch/playing"
printf 'frames 30\ntap 3 2\nframes 2\ntap 7 4\nframes 9\nscreenshot docs/game.png\nquit\n' >"$scratch/moves.txt"
"$game" --headless --seed 4 --data-dir "$scratch/playing" --script "$scratch/moves.txt" >/dev/null 2>&1

# The home screen of a returning player, and the rating popup over it.
returning "$scratch/home"
printf 'frames 30\nscreenshot docs/home.png\nclick btnRate\nframes 2\nclick btn05\nframes 10\nscreenshot docs/rating.png\nquit\n' >"$scratch/home.txt"
"$game" --headless --seed 4 --scene HomeScene --data-dir "$scratch/home" --script "$scratch/home.txt" >/dev/null 2>&1

# The settings menu, opened over a game in progress.
returning "$scratch/menu"
printf 'frames 30\nclick btnSetting\nwait 1\nscreenshot docs/menu.png\nquit\n' >"$scratch/menu.txt"
"$game" --headless --seed 4 --data-dir "$scratch/menu" --script "$scratch/menu.txt" >/dev/null 2>&1

# Game over: one empty cell left, and the move into it fills the board.
returning "$scratch/over"
cat >"$scratch/over/board.json" <<'JSON'
{"hightScore":5210,"currScore":1240,"timeClickMyAds":{"ticks":0,"kind":"Unspecified"},
 "dataCell":[[512,0,4,8,16,32],[8,16,32,64,128,1],[64,128,1,2,4,8],[2,4,8,16,32,64],
             [16,32,64,128,1,2],[128,1,2,4,8,16],[4,8,16,32,64,128],[32,64,128,1,2,4]]}
JSON
"$save_tool" write "$scratch/over/board.json" "$scratch/over/playerInfor.dat"
printf 'frames 30\ntap 0 0\ntap 0 1\nwait 3\nscreenshot docs/gameover.png\nquit\n' >"$scratch/over.txt"
"$game" --headless --seed 4 --data-dir "$scratch/over" --script "$scratch/over.txt" >/dev/null 2>&1

# The keyboard cursor, moved with the keys in a real window.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  returning "$scratch/keys"
  . scripts/lib/xvfb.sh
  xvfb_run env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy bash -c '
    "$1" --data-dir "$2" --seed 4 --scene PlayScene --frames 150 --screenshot docs/keyboard.png &
    wid=$(timeout 20 xdotool search --sync --name "^Ombrel$" | head -1)
    sleep 1
    for key in Up Up Up Right d; do xdotool key --window "$wid" "$key"; sleep 0.1; done
    wait' _ "$game" "$scratch/keys" >/dev/null 2>&1
else
  echo "Xvfb or xdotool missing: docs/keyboard.png not made"
fi
# The play and home screens in windows of a phone's, a laptop's and a monitor's shape.
if command -v Xvfb >/dev/null; then
  . scripts/lib/xvfb.sh
  for size in 540x960 1280x720 1920x1080; do
    for scene in PlayScene HomeScene; do
      returning "$scratch/$size"
      sed -i "s/\"windowWidth\":540,\"windowHeight\":960/\"windowWidth\":${size%x*},\"windowHeight\":${size#*x}/" \
        "$scratch/$size/prefs.json"
      shot=docs/window-$size.png
      [ "$scene" = HomeScene ] && shot=docs/home-$size.png
      XVFB_SCREEN=2000x1400x24 xvfb_run env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
        "$game" --data-dir "$scratch/$size" --seed 4 --scene "$scene" --frames 60 --screenshot "$shot" >/dev/null 2>&1
    done
  done
else
  echo "Xvfb missing: docs/window-*.png and docs/home-*.png not made"
fi
echo "made: $(ls docs/*.png | tr '\n' ' ')"
