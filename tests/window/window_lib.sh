# The shared start of the window tests, sourced by each:
#   . "$(dirname "$0")/window_lib.sh"
#   [ "${1:-}" = --inside ] || window_reexec "$0" TOOL... -- "$@"
#   shift
#   window_setup
# window_reexec skips the test (77) when Xvfb, xdotool or a TOOL is missing, else runs
# the script again with --inside on an Xvfb display of its own and exits with its
# status. window_setup points the game at that display, keeps X's own leaks out of
# the sanitizer's report, makes $scratch (removed at exit, the game in $game_pid
# killed first) and defines fail MESSAGE, which shows the runs' logs
# ($scratch/run*.log) and exits 1.
window_reexec() {
  local script=$1 tool
  shift
  local tools=(Xvfb xdotool)
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    tools+=("$1")
    shift
  done
  shift
  for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
  . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
  local status=0
  xvfb_run "$script" --inside "$@" || status=$?
  exit "$status"
}

window_setup() {
  export SDL_VIDEODRIVER=x11
  # X's libraries keep memory to the end: leak reports from them say nothing of the game.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  scratch=$(mktemp -d)
  game_pid=
  trap 'if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid"; fi; rm -rf "$scratch"' EXIT
}

fail() {
  echo "FAIL: $*"
  for log in "$scratch"/run*.log; do
    [ -f "$log" ] && { echo "--- $log"; cat "$log"; }
  done
  exit 1
}
