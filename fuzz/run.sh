#!/usr/bin/env bash
# Builds the fuzzers with clang in their own build folder and runs each of them,
# seeded with fuzz/corpus/<target>/ (and the save fixtures for the save reader).
#   fuzz/run.sh [SECONDS [TARGET...]]   SECONDS is the whole budget, shared evenly by
#                                       the targets (at least 1 s each); default 120
#   OMBREL_FUZZ_BUILD=<folder>   build folder (default: build-fuzz in the checkout)
#   OMBREL_FUZZ_RUNS=N           N executions per target instead of a time budget
#   OMBREL_FUZZ_PARALLEL=N       targets run at once (default 1)
#   OMBREL_FUZZ_JOBS=N           processes per target sharing its corpus and its
#                                executions (default 1; for long runs)
# Each target's corpus grows in <folder>/corpus/<target> from run to run. Prints one
# line per target (executions, seconds, coverage, corpus size) and exits non-zero
# when a fuzzer fails; the input is kept under <folder>/artifacts/<target>/.
set -euo pipefail

all_targets=(NrbfReaderFuzz RemoteConfigCacheFuzz RemoteConfigAnswerFuzz HouseAdsJsonFuzz NotiDataFuzz
  NotificationScheduleFuzz PlayerPrefsFuzz GameSettingsFuzz ScriptFuzz)

budget="${1:-120}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
runs="${OMBREL_FUZZ_RUNS:-}"
parallel="${OMBREL_FUZZ_PARALLEL:-1}"
jobs="${OMBREL_FUZZ_JOBS:-1}"
for number in "$budget" "$parallel" "$jobs" ${runs:+"$runs"}; do
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "usage: fuzz/run.sh [SECONDS [TARGET...]] (OMBREL_FUZZ_RUNS, _PARALLEL, _JOBS: whole numbers)" >&2
    exit 2
  fi
done
for target in "${targets[@]}"; do
  if [[ " ${all_targets[*]} " != *" $target "* ]]; then
    echo "fuzz: no target $target (targets: ${all_targets[*]})" >&2
    exit 2
  fi
done
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "skipped: no clang (clang++-14 is not installed)"
  exit 0
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${OMBREL_FUZZ_BUILD:-$here/../build-fuzz}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

CXX=clang++-14 cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
build="$(cd "$build" && pwd)"

seconds=$(( budget / ${#targets[@]} ))
[ "$seconds" -lt 1 ] && seconds=1
limit=(-max_total_time="$seconds")
[ "$jobs" -lt 1 ] && jobs=1
[ -n "$runs" ] && limit=(-runs="$(( (runs + jobs - 1) / jobs ))")
[ "$jobs" -gt 1 ] && limit+=(-jobs="$jobs" -workers="$jobs")

# One target: its corpus, its dictionary (the JSON readers share the JSON tokens),
# its log; the summary line at the end.
fuzz_one() {
  local target="$1" corpus="$build/corpus/$1" artifacts="$build/artifacts/$1/" log="$build/logs/$1.log"
  mkdir -p "$corpus" "$artifacts" "$build/logs" "$build/dict"
  cp "$here/corpus/$target"/* "$corpus/" 2>/dev/null || true
  local dict="$build/dict/$target.dict"
  if [ "$target" = NrbfReaderFuzz ]; then
    cp "$here"/../tests/fixtures/nrbf/*.dat "$corpus/"
    cp "$here/dict/$target.dict" "$dict"
  else
    cat "$here/dict/json.dict" "$here/dict/$target.dict" >"$dict"
  fi
  # Several jobs write a log each (fuzz-N.log) where they start, a folder of their
  # own; libFuzzer copies each into its own output when the job ends.
  local status=0 start=$SECONDS jobs_dir="$build/logs/$target.jobs"
  rm -rf "$jobs_dir" && mkdir -p "$jobs_dir"
  (cd "$jobs_dir" && "$build/$target" "$corpus" -dict="$dict" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" >"$log" 2>&1) || status=$?
  local done_line execs
  done_line="$(grep -E '^#[0-9]+.*cov:' "$log" | sed -n 's/.* cov: \([0-9]*\).*/\1 &/p' | sort -n | tail -n 1 || true)"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ n += $1 } END { print n }')"
  printf 'fuzz: %-26s %10s execs %5ss  cov %s  ft %s  corpus %s  %s\n' "$target" "${execs:-?}" "$((SECONDS - start))" \
    "$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")" "$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")" \
    "$(find "$corpus" -type f | wc -l) files" "$([ $status -eq 0 ] && echo ok || echo "FAILED (status $status), see $log")"
  if [ $status -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|fuzz check failed|runtime error|Test unit written' "$log" | head -n 8 >&2 || true
    return 1
  fi
}

# Targets run one after the other, or a few at once; each leaves its outcome in a file.
for target in "${targets[@]}"; do
  rm -f "$build/logs/$target.failed"
  if [ "$parallel" -le 1 ]; then
    fuzz_one "$target" || touch "$build/logs/$target.failed"
  else
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
      wait -n || true
    done
    { fuzz_one "$target" || touch "$build/logs/$target.failed"; } &
  fi
done
wait
failed=()
for target in "${targets[@]}"; do
  [ -e "$build/logs/$target.failed" ] && failed+=("$target")
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: ${failed[*]} failed; inputs in $build/artifacts/<target>/" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran without a fault"
