#!/usr/bin/env bash
# Measures the headless game while every backend it talks to (remote configuration,
# database, storage, analytics collector) is one faulty server on 127.0.0.1: hanging,
# slow (a body trickling in), 503, garbage, oversized (64 MiB), reset connections.
# For each, the computer plays the same game (seed 3) for FRAMES frames: frames per
# second of wall time up to the last frame, the time from the last frame to the exit,
# and peak memory; the first row is the game without any backend.
#   bench/backend_faults_measure.sh [BUILD_DIR [FRAMES]]      (default: build 5000)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
frames=${2:-5000}
exec python3 - "$build/src/app/ombrel" "$frames" <<'PY'
import http.server, json, os, socket, socketserver, struct, subprocess, sys, tempfile, threading, time

game, frames = sys.argv[1], sys.argv[2]
ending = threading.Event()

class Faulty(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass
    def answer(self):
        kind = self.server.kind
        if kind == "hanging":
            ending.wait(600)
        elif kind == "slow":
            self.send_response(200); self.send_header("Content-Type", "application/json"); self.end_headers()
            while not ending.wait(0.2):
                self.wfile.write(b'{"a": '); self.wfile.flush()
        elif kind == "503":
            self.send_response(503); self.send_header("Content-Length", "19"); self.end_headers()
            self.wfile.write(b"Service Unavailable")
        elif kind == "garbage":
            body = os.urandom(4096)
            self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
            self.wfile.write(body)
        elif kind == "oversized":
            self.send_response(200); self.end_headers()
            piece = b"7" * 65536
            for _ in range(1024):
                if ending.is_set():
                    break
                self.wfile.write(piece)
        elif kind == "reset":
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
    def do_GET(self):
        try:
            self.answer()
        except OSError:
            pass
    do_POST = do_GET

def serve(kind):
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Faulty)
    server.daemon_threads = True
    server.kind = kind
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "http://127.0.0.1:%d" % server.server_address[1]

def run(url):
    folder = tempfile.mkdtemp(prefix="ombrel-faults-")
    settings = os.path.join(folder, "settings.json")
    with open(settings, "w") as f:
        json.dump({} if not url else {"remoteConfigUrl": url + "/RemoteConfig.json", "databaseUrl": url,
                                      "storageUrl": url + "/storage", "analyticsUrl": url + "/mp/collect"}, f)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "no-config"))
    start = time.monotonic()
    child = subprocess.Popen([game, "--headless", "--autoplay", "--seed", "3", "--frames", frames, "--data-dir",
                              folder, "--settings", settings], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
    line = child.stdout.readline()
    last_frame = time.monotonic()
    child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    exited = time.monotonic()
    summary = json.loads(line) if line.strip() else {}
    return (int(frames) / (last_frame - start), (exited - last_frame) * 1000, usage.ru_maxrss / 1024,
            os.waitstatus_to_exitcode(status), summary.get("score"))

run("")  # one run first, so that no row pays for a cold start
print("headless autoplay, %s frames, seed 3; %d cores" % (frames, os.cpu_count()))
print("%-12s %14s %18s %12s %6s %7s" % ("backend", "frames/s", "exit after last", "peak MB", "exit", "score"))
for kind in ["none", "hanging", "slow", "503", "garbage", "oversized", "reset"]:
    fps, exit_ms, peak, code, score = run("" if kind == "none" else serve(kind))
    print("%-12s %14.0f %15.0f ms %12.1f %6d %7s" % (kind, fps, exit_ms, peak, code, score))
ending.set()
PY
