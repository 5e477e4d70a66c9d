#!/usr/bin/env bash
# The long soak run: GAMES games played by the computer in the sanitizer build
# (AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer), with pauses, focus
# changes, screen loads, resets and uneven frames at random, split over SHARDS
# processes seeded SEED, SEED+1, ... Each process checks every save and the high
# score as it goes and fails on any error line after its start; at its exit the leak
# checker runs. Afterwards each final save is read back with ombrel-save.
#   bench/soak.sh [BUILD_DIR [GAMES [SEED [SHARDS]]]]   (default: build-asan 1000 1 4)
# The build folder is configured with -DOMBREL_SANITIZE=ON and built when needed.
# Prints one line of figures and writes it, with its details, to bench/results/soak.txt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=${1:-$source_dir/build-asan}
games=${2:-1000}
seed=${3:-1}
shards=${4:-4}
for number in "$games" "$seed" "$shards"; do
  [[ "$number" =~ ^[0-9]+$ ]] || { echo "usage: bench/soak.sh [BUILD_DIR [GAMES [SEED [SHARDS]]]]" >&2; exit 2; }
done
[ "$shards" -ge 1 ] && [ "$games" -ge "$shards" ] || { echo "soak: needs at least one game a shard" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBREL_SANITIZE=ON \
  "${launcher[@]}" >/dev/null
nice cmake --build "$build" -j 6 --target ombrel ombrel-save >/dev/null
build=$(cd "$build" && pwd)
game=$build/src/app/ombrel
save_tool=$build/src/tools/ombrel-save

scratch=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$scratch"' EXIT

# The house-advert database on 127.0.0.1, holding no adverts, so that the games run
# with a backend that answers (an unset one is reported as an error line).
mkdir -p "$scratch/www"
echo null >"$scratch/www/ZentikAds.json"
python3 - "$scratch/www" "$scratch/port" <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.log_message = lambda *args: None
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
open(sys.argv[2], "w").write(str(server.server_port))
server.timeout = 1
import time
end = time.time() + 6 * 3600
while time.time() < end:
    server.handle_request()
PY
server=$!
for _ in $(seq 100); do [ -s "$scratch/port" ] && break; sleep 0.05; done
printf '{"databaseUrl": "http://127.0.0.1:%s"}' "$(cat "$scratch/port")" >"$scratch/settings.json"

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
start=$(date +%s)
pids=()
for ((i = 0; i < shards; i++)); do
  n=$(( games / shards + (i < games % shards ? 1 : 0) ))
  mkdir -p "$scratch/shard$i"
  ( set +e; XDG_CONFIG_HOME="$scratch/no-config" nice "$game" --soak "$n" --seed $((seed + i)) \
      --data-dir "$scratch/shard$i" --settings "$scratch/settings.json" \
      >"$scratch/shard$i.out" 2>"$scratch/shard$i.err"
    echo $? >"$scratch/shard$i.status" ) &
  pids+=($!)
done
wait "${pids[@]}"
seconds=$(( $(date +%s) - start ))

failed=0 played=0 problems=0 error_lines=0 reports=0 unreadable=0
details=()
for ((i = 0; i < shards; i++)); do
  status=$(cat "$scratch/shard$i.status")
  read -r shard_games shard_problems shard_errors shard_best shard_high line < <(python3 - "$scratch/shard$i.out" <<'PY'
import json, sys
try:
    s = json.loads(open(sys.argv[1]).read().splitlines()[-1])
    k = s["soak"]
    print(k["games"], k["problems"], k["errorLines"], k["bestGameScore"], s["highScore"],
          " ".join(f"{key}={k[key]}" for key in ("gameOvers", "resets", "pauses", "focusChanges", "screenLoads", "backKeys",
                                                  "longFrames", "saveChecks")))
except Exception as e:
    print(0, 1, 0, 0, 0, "no summary")
PY
)
  shard_reports=$(grep -c -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$scratch/shard$i.err" || true)
  # The final save, read by the save tool: a player record whose high score is at
  # least the best game's score.
  if ! saved=$("$save_tool" dump "$scratch/shard$i/playerInfor.dat" 2>&1) ||
    ! python3 -c 'import json,sys; sys.exit(0 if json.loads(sys.argv[1])["hightScore"] >= int(sys.argv[2]) else 1)' \
      "$saved" "$shard_best"; then
    unreadable=$((unreadable + 1))
  fi
  [ "$status" = 0 ] || failed=$((failed + 1))
  played=$((played + shard_games))
  problems=$((problems + shard_problems))
  error_lines=$((error_lines + shard_errors))
  reports=$((reports + shard_reports))
  details+=("shard $i: seed $((seed + i)), exit $status, $shard_games games, $shard_problems problems, best $shard_best, high score $shard_high, $line")
  if [ "$status" != 0 ]; then
    grep -E 'ombrel: soak:|ERROR:|runtime error' "$scratch/shard$i.err" | head -5 | sed "s/^/  shard $i: /" >&2 || true
  fi
done

figure="$played games in ${seconds} s under ASan/UBSan/LSan ($shards processes, seeds $seed-$((seed + shards - 1))), $problems problems, $error_lines error lines, $reports sanitizer reports, $unreadable unreadable final saves"
mkdir -p "$here/results"
{
  echo "soak: $figure"
  echo "date: $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores"
  printf '%s\n' "${details[@]}"
} >"$here/results/soak.txt"
echo "soak: $figure"
[ "$failed" = 0 ] && [ "$problems" = 0 ] && [ "$reports" = 0 ] && [ "$unreadable" = 0 ] && [ "$played" = "$games" ]
