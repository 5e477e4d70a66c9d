#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole suite.
# OMBREL_SANITIZE=1 (the default under CI) builds with AddressSanitizer and UBSan;
# the threaded tests also run under ThreadSanitizer in build-tsan (OMBREL_TSAN=0 skips).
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

# The fuzzers of the readers of outside input first, where clang is there: the
# budget in seconds (OMBREL_FUZZ_SECONDS, 0 skips) is shared by all of them. The test
# suite's summary then closes the output.
if [ -x fuzz/run.sh ] && [ "${OMBREL_FUZZ_SECONDS:-120}" != 0 ]; then
  fuzz/run.sh "${OMBREL_FUZZ_SECONDS:-120}"
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp}"

# The threaded tests (suites named ...Threads) once more under ThreadSanitizer, in a
# folder of their own since it cannot be combined with AddressSanitizer; only the
# test binaries that hold them are built. OMBREL_TSAN=0 skips this run, saying so.
threaded_tests() {
  if [ "${OMBREL_TSAN:-1}" = 0 ]; then
    echo "ThreadSanitizer run skipped (OMBREL_TSAN=0)."
    return 0
  fi
  mkdir -p build-tsan
  # ThreadSanitizer's runtime wants a memory layout that kernels with many random
  # mmap bits (vm.mmap_rnd_bits above 28 or so) do not give; with address
  # randomisation off (setarch -R, inherited by every child) it runs. A small
  # program tells which is needed before anything is built, since the build runs
  # the test binaries to list their tests.
  printf 'int main() { return 0; }\n' >build-tsan/tsan-probe.cpp
  "${CXX:-c++}" -fsanitize=thread build-tsan/tsan-probe.cpp -o build-tsan/tsan-probe || return 1
  local prefix=()
  if ! build-tsan/tsan-probe >build-tsan/tsan-probe.log 2>&1; then
    if setarch "$(uname -m)" -R build-tsan/tsan-probe >/dev/null 2>&1; then
      prefix=(setarch "$(uname -m)" -R)
      echo "ThreadSanitizer needs address randomisation off on this machine" \
        "(vm.mmap_rnd_bits=$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo unknown)): running under setarch -R."
    else
      echo "error: ThreadSanitizer cannot run on this machine, even with address randomisation off:" >&2
      head -n 5 build-tsan/tsan-probe.log >&2
      echo "Lower the randomisation (sudo sysctl vm.mmap_rnd_bits=28) or set OMBREL_TSAN=0 to skip this run." >&2
      return 1
    fi
  fi
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREL_TSAN=ON -DOMBREL_BENCH=OFF \
    "${launcher[@]}" >/dev/null || return 1
  "${prefix[@]}" cmake --build build-tsan -j "$(nproc)" --target ombrel_threaded_tests || return 1
  echo "Threaded tests under ThreadSanitizer:"
  "${prefix[@]}" ctest --test-dir build-tsan -R 'Threads\.' --no-tests=error --output-on-failure -j "$(nproc)" || return 1
}
tsan_status=0
threaded_tests || tsan_status=$?

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
if [ "$tsan_status" != 0 ]; then
  echo "error: the threaded tests failed under ThreadSanitizer (see above)." >&2
  exit "$tsan_status"
fi
