#!/usr/bin/env bash
# Formats C++ sources with the repository's .clang-format:
#   scripts/format.sh [FILE...]           formats the files given, or every source in src, tests, bench and fuzz
#   scripts/format.sh --check [FILE...]   changes nothing; lists the files that would change and exits 1 if any
# The style is tuned for clang-format 14 (Debian: clang-format-14); another version may
# format some lines otherwise, so it is named on standard error. CLANG_FORMAT picks the program.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
  tool=clang-format
  command -v clang-format-14 >/dev/null && tool=clang-format-14
fi
command -v "$tool" >/dev/null || { echo "error: $tool not found (apt-get install clang-format-14)" >&2; exit 2; }
version=$("$tool" --version | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p')
[ "$version" = 14 ] || echo "warning: $tool is version ${version:-unknown}, the style is tuned for 14" >&2

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(cd "$root" && find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
  cd "$root"
fi
[ ${#files[@]} -gt 0 ] || exit 0

if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$tool" -i
  exit 0
fi
# A file would change when the formatter's output differs from it.
changed=$(printf '%s\0' "${files[@]}" | xargs -0 -n 1 -P "$(nproc)" sh -c \
  '"$0" "$1" | cmp -s - "$1" || printf "%s\n" "$1"' "$tool" | sort)
[ -z "$changed" ] && exit 0
echo "$changed"
echo "$(echo "$changed" | wc -l) file(s) would change: scripts/format.sh FILE... formats them." >&2
exit 1
