#!/usr/bin/env bash
# Plays the release game against a hostile house-advert list: a database on
# 127.0.0.1 that lists ENTRIES adverts (default 3000) whose pictures answer slowly
# (2 s each) and are large (about 4 MB), under the usual limit of 1024 open files.
# The game plays SOAK games meanwhile (default 300), saving every turn. Prints the
# peak memory, the size of AdsImage/, the saves that failed and the exit status.
#   bench/hostile_ads_measure.sh [BUILD_DIR [ENTRIES [SOAK]]]      (default: build 3000 300)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
entries=${2:-3000}
games=${3:-300}
game=$build/src/app/ombrel
scratch=$(mktemp -d)
port=$((20000 + RANDOM % 20000))
python3 - "$port" "$entries" <<'PY' &
import http.server, json, socketserver, struct, sys, threading, time, zlib, random
port, entries = int(sys.argv[1]), int(sys.argv[2])

def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    rng = random.Random(1)
    rows = b"".join(b"\0" + rng.randbytes(width * 3) for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 1)) + chunk(b"IEND", b""))

picture = png(1200, 1150)  # about 4 MB: noise does not compress
listing = json.dumps({"timeReload": 1, "timeIdleAds": 11, "adses": [
    {"bundleID": "com.hostile.game%d" % i, "imageLink": "ads/game%d.png" % i, "isShow": True}
    for i in range(entries)]}).encode()

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args): pass
    def do_GET(self):
        if self.path.startswith("/ZentikAds.json"):
            body = listing
        else:
            time.sleep(2)
            body = picture
        try:
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass

class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    request_queue_size = 4096
server = Server(("127.0.0.1", port), Handler)
threading.Timer(600, server.shutdown).start()
server.serve_forever()
PY
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$scratch"' EXIT
sleep 1.5
printf '{"databaseUrl": "http://127.0.0.1:%s", "storageUrl": "http://127.0.0.1:%s"}' "$port" "$port" \
  >"$scratch/hostile.json"
mkdir "$scratch/data"

status=0
( ulimit -n 1024
  /usr/bin/time -f '%M' -o "$scratch/peak" "$game" --headless --soak "$games" --seed 1 \
    --data-dir "$scratch/data" --settings "$scratch/hostile.json" >"$scratch/out" 2>"$scratch/err" ) || status=$?
summary=$(grep '^{' "$scratch/out" | tail -1)
echo "hostile list: $entries entries, pictures of 4 MB answering in 2 s; $games games played"
echo "exit status:        $status"
echo "peak memory:        $(( $(tail -1 "$scratch/peak") / 1024 )) MB"
echo "AdsImage/:          $(du -sm "$scratch/data/AdsImage" 2>/dev/null | cut -f1 || echo 0) MB, $(ls "$scratch/data/AdsImage" 2>/dev/null | wc -l) files"
echo "save errors:        $(echo "$summary" | python3 -c 'import json,sys; print(json.load(sys.stdin).get("saveErrors"))' 2>/dev/null || echo unknown)"
echo "'Too many open files' lines: $(grep -c 'Too many open files' "$scratch/err" || true)"
echo "error lines:        $(grep -c '^\[error\]' "$scratch/err" || true)"
echo "first error lines:"; grep "^\[error\]" "$scratch/err" | sed "s/tmp-[A-Za-z0-9]*/tmp-X/" | sort | uniq -c | sort -rn | head -5
