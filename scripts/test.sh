#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole suite.
# OMBREL_SANITIZE=1 (the default under CI) builds with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

OMBREL_WITH_FUZZ=1 scripts/setup.sh

sanitize="${OMBREL_SANITIZE:-${CI:+1}}"
sanitize="${sanitize:-0}"
build="build"
[ "$sanitize" = 1 ] && build="build-asan"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOMBREL_SANITIZE=$([ "$sanitize" = 1 ] && echo ON || echo OFF) "${launcher[@]}"
cmake --build "$build" -j "$(nproc)"

# The save reader's fuzzer first, for a short budget, where clang is there; the
# test suite's summary then closes the output.
if [ -x fuzz/run.sh ] && [ "${OMBREL_FUZZ_SECONDS:-60}" != 0 ]; then
  fuzz/run.sh "${OMBREL_FUZZ_SECONDS:-60}"
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
