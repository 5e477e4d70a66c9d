#!/usr/bin/env bash
# Builds the NRBF reader fuzzer with clang in its own build folder and runs it
# for a budget of seconds, seeded with the save fixtures.
#   fuzz/run.sh [SECONDS]        default 60
#   OMBREL_FUZZ_BUILD=<folder>   build folder (default: build-fuzz in the checkout)
# Exits non-zero when the fuzzer finds a crash; the input is kept under
# <folder>/artifacts.
set -euo pipefail

budget="${1:-60}"
if ! [[ "$budget" =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh [SECONDS]" >&2
  exit 2
fi
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "skipped: no clang (clang++-14 is not installed)"
  exit 0
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${OMBREL_FUZZ_BUILD:-$here/../build-fuzz}"

CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

mkdir -p "$build/corpus" "$build/artifacts"
cp "$here"/../tests/fixtures/nrbf/*.dat "$build/corpus/"

status=0
"$build/NrbfReaderFuzz" "$build/corpus" -dict="$here/nrbf.dict" -max_total_time="$budget" \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/artifacts/" || status=$?
if [[ $status -ne 0 ]]; then
  echo "fuzz: NrbfReaderFuzz failed (status $status); inputs in $build/artifacts" >&2
  exit 1
fi
echo "fuzz: NrbfReaderFuzz ran ${budget}s without a crash"
