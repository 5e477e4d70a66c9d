#!/usr/bin/env bash
# Installs a build into a temporary prefix as a player would and checks what a
# desktop gets: exactly the expected files, stripped programs, the icon theme's
# sizes, a menu entry and AppStream metadata that their validators accept and that
# name each other, the icon and the window's class consistently. With Xvfb and
# xdotool it also starts the installed game and finds its window by that class.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION. Exits 77 (skipped) without
# appstreamcli (package appstream) or desktop-file-validate (desktop-file-utils).
set -euo pipefail

if [ "${1:-}" = --window ]; then
  # On the Xvfb display: the installed game's window has the class the menu entry names.
  game=$2
  class=$3
  data=$(mktemp -d)
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene HomeScene >"$data/run.log" 2>&1 &
  pid=$!
  found=0
  timeout 30 xdotool search --sync --class "^$class\$" >/dev/null && found=1
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$found" = 1 ] || cat "$data/run.log" >&2
  rm -rf "$data"
  [ "$found" = 1 ]
  exit
fi

build=$1
# The test installs into a prefix of its own; a packager's DESTDIR would move it.
unset DESTDIR
source=$2
version=$3
for tool in appstreamcli desktop-file-validate; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
  cat "$prefix.log" >&2
  rm -f "$prefix.log"
  echo "FAIL: cmake --install failed (are ombrel, ombrel-save and ombrel-icon built?)" >&2
  exit 1
fi
rm -f "$prefix.log"

id=$(sed -n 's/^ *"applicationId": *"\([^"]*\)".*/\1/p' "$source/data/settings.json")
[ -n "$id" ] || fail "no applicationId in data/settings.json"

# Exactly these files, nothing half-named or left over.
expected=(bin/ombrel bin/ombrel-save "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/ombrel/settings.json "share/icons/hicolor/scalable/apps/$id.svg")
sizes=(16 32 48 64 128 256 512)
for size in "${sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
actual=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$wanted") <(echo "$actual") >&2 || true
fi

# The programs carry no symbol table and no debugging sections.
for program in ombrel ombrel-save; do
  [ -x "$prefix/bin/$program" ] || continue
  sections=$(readelf -S --wide "$prefix/bin/$program" | { grep -oE '\.(symtab|debug_[a-z_]+)' || true; } | sort -u |
    tr '\n' ' ')
  [ -z "$sections" ] || fail "bin/$program is not stripped: $sections"
done

# Each PNG is square at its folder's size (the width and height of the PNG header).
for size in "${sizes[@]}"; do
  png="$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
  [ -f "$png" ] || continue
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))
  height=$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))
  [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x$height"
done
svg="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
if [ -f "$svg" ]; then
  grep -q '<svg ' "$svg" && grep -q '<path ' "$svg" && tail -c 8 "$svg" | grep -q '</svg>' ||
    fail "the scalable icon is not a whole SVG document of paths"
fi

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
  key() { sed -n "s/^$1=//p" "$desktop"; }
  [ "$(key Icon)" = "$id" ] || fail "Icon=$(key Icon), not the application id $id"
  [ -x "$prefix/bin/$(key Exec)" ] || fail "Exec=$(key Exec) is not an installed program"
  # SDL names the window's class after the program, which the menu entry must match.
  [ "$(key StartupWMClass)" = "$(key Exec)" ] || fail "StartupWMClass=$(key StartupWMClass), not the program's name"
fi
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
  # The whole tree too: the launchable's menu entry and the icons are where they belong.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"
  grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metadata"
  # Every screenshot is one of the pictures in docs/.
  shots=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|<image>.*/docs/\([^<]*\)</image>|\1|')
  [ -n "$shots" ] || fail "the metadata has no screenshots"
  for shot in $shots; do
    [ -f "$source/docs/$shot" ] || fail "screenshot $shot is not in docs/"
  done
fi

if [ -f "$desktop" ] && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  . "$source/scripts/lib/xvfb.sh"
  xvfb_run "$0" --window "$prefix/bin/ombrel" "$(key StartupWMClass)" ||
    fail "no window of class $(key StartupWMClass) from the installed game"
else
  echo "note: Xvfb or xdotool missing, the window's class is not checked"
fi

[ "$failures" = 0 ] || exit 1
echo "installed and valid: $(echo "$actual" | wc -l) files"
