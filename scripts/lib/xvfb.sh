# Sourced by the scripts that play the game in a real X window: the measuring
# scripts in bench/, the window test and docs/screenshots.sh.
#
# xvfb_run COMMAND [ARG...] runs COMMAND on an Xvfb display of its own and returns
# its exit status (2 when the server did not start). The screen is 1280 x 1400
# (XVFB_SCREEN, as WxHxDEPTH, sets another),
# taller than the game's window, so that the window is never squeezed. The server
# picks a free display itself (-displayfd) and names it once it takes connections,
# so runs side by side never race for a number and COMMAND never starts before the
# server answers. The server stops when COMMAND ends, fails or is interrupted.
# Callers check for Xvfb (package xvfb) first: `command -v Xvfb`.
xvfb_run() (
  xvfb_dir=$(mktemp -d)
  xvfb_pid=
  trap 'if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi; rm -rf "$xvfb_dir"' EXIT
  trap 'exit 129' HUP
  trap 'exit 130' INT
  trap 'exit 143' TERM
  mkfifo "$xvfb_dir/display"
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1400x24}" -nolisten tcp 3>"$xvfb_dir/display" >"$xvfb_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  xvfb_display=
  read -r -t 20 xvfb_display <"$xvfb_dir/display" || true
  if [ -z "$xvfb_display" ]; then
    echo "error: Xvfb did not start:" >&2
    cat "$xvfb_dir/xvfb.log" >&2
    exit 2
  fi
  DISPLAY=":$xvfb_display" "$@"
)
