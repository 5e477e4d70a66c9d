#!/usr/bin/env bash
# Measures the headless game while its services' server hangs: a listener on
# 127.0.0.1 that takes connections and never answers stands for the remote
# configuration and the analytics collector. Frame pace and the time to exit
# should match a run without any server.
#   bench/hanging_server_measure.sh [BUILD_DIR]      (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game=$build/src/app/ombrel
scratch=$(mktemp -d)
port=$((20000 + RANDOM % 20000))
python3 - "$port" <<'PY' &
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(64); s.settimeout(0.5)
held, end = [], time.time() + 120
while time.time() < end:
    try:
        held.append(s.accept()[0])
    except socket.timeout:
        pass
PY
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 0.5
printf '{"remoteConfigUrl": "http://127.0.0.1:%s/RemoteConfig.json", "analyticsUrl": "http://127.0.0.1:%s/mp/collect"}' \
  "$port" "$port" >"$scratch/hanging.json"
printf '{}' >"$scratch/none.json"

# Prints the median wall time in milliseconds of five runs.
run() {
  local frames=$1 settings=$2 times=()
  for _ in 1 2 3 4 5; do
    local data; data=$(mktemp -d -p "$scratch")
    local start; start=$(date +%s%N)
    "$game" --headless --frames "$frames" --data-dir "$data" --settings "$settings" >/dev/null 2>&1
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

# One run first, so that neither column pays for a cold start.
"$game" --headless --frames 10 --data-dir "$(mktemp -d -p "$scratch")" >/dev/null 2>&1
printf '%-44s %12s %12s\n' "headless run (median of 5)" "no server" "hanging"
for frames in 10 5000; do
  printf '%-44s %9s ms %9s ms\n' "$frames frames, start to exit" "$(run "$frames" "$scratch/none.json")" \
    "$(run "$frames" "$scratch/hanging.json")"
done
