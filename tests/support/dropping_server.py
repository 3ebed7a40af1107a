#!/usr/bin/env python3
"""Serves one file on 127.0.0.1, with byte ranges, as a server that goes away part way: no
byte at or after the cut offset is ever sent. The answer that reaches the cut is broken off
there (the connection closes short of its stated length), and from then on every new
connection is closed at once, unanswered. Prints "PORT <n>" once it listens.

    dropping_server.py <file> <cut fraction of the file, 0..1> [options]

    --tail       while the server is up, a range that starts at or after the cut is answered
                 (a demuxer that reads the end of the file at the open, as MPEG-TS ones do);
                 only the answer that runs into the cut from before it makes the server go
    --no-ranges  no byte ranges: every answer is the whole file from its start
    --short      the file is served as if it ended at the cut: every answer is whole and stated
                 lengths agree, so a client cannot tell the cut from the end of the file
    --pace=<s>   send no faster than the whole file in <s> seconds, so that the cut comes when
                 the player has read that far (not at once into the connection's buffers); with
                 a cut fraction of 1 this is a slow link that sends the whole file
    --hold       a stalled link instead of a server that goes away: the answer that reaches the
                 cut keeps its connection open and sends nothing more, and later connections are
                 accepted and answered the same way (never a byte at or after the cut)
"""
import http.server
import os
import re
import socketserver
import sys
import threading
import time

PATH = sys.argv[1]
SIZE = os.path.getsize(PATH)
CUT = int(SIZE * float(sys.argv[2]))
TAIL = "--tail" in sys.argv[3:]
RANGES = "--no-ranges" not in sys.argv[3:]
if "--short" in sys.argv[3:]:
    SIZE, CUT = CUT, CUT + 1
HOLD = "--hold" in sys.argv[3:]
PACE = next((float(a.split("=", 1)[1]) for a in sys.argv[3:] if a.startswith("--pace=")), 0.0)
TYPE = "video/mp2t" if PATH.endswith(".ts") else "video/mp4"
GONE = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle(self):
        if GONE.is_set() and not HOLD:
            self.close_connection = True
            return
        super().handle()

    def _answer(self, body):
        start, end = 0, SIZE - 1
        match = re.match(r"bytes=(\d*)-(\d*)", self.headers.get("Range", "")) if RANGES else None
        if match and match.group(1):
            start = int(match.group(1))
            if match.group(2):
                end = min(int(match.group(2)), SIZE - 1)
        if start >= CUT and not TAIL:
            if HOLD:
                time.sleep(600)
            GONE.set()
            self.close_connection = True
            return
        if start > 0 or end < SIZE - 1:
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, SIZE))
        else:
            self.send_response(200)
        self.send_header("Content-Type", TYPE)
        if RANGES:
            self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(end - start + 1))
        self.end_headers()
        if not body:
            return
        # an answer from before the cut stops there; one wholly after it (--tail) is whole
        limit = CUT if start < CUT else end + 1
        with open(PATH, "rb") as f:
            f.seek(start)
            at = start
            began = time.monotonic()
            try:
                while at <= end:
                    if PACE > 0:
                        ahead = began + (at - start) * PACE / SIZE - time.monotonic()
                        if ahead > 0:
                            time.sleep(ahead)
                    n = min(16384, end + 1 - at, limit - at)
                    if n <= 0:
                        break
                    chunk = f.read(n)
                    if not chunk:
                        break
                    self.wfile.write(chunk)
                    at += len(chunk)
            except (BrokenPipeError, ConnectionResetError):
                return
        if at <= end:
            # the cut: the rest never comes; a held link stays open and silent
            if HOLD:
                time.sleep(600)
            GONE.set()
            self.close_connection = True

    def do_GET(self):
        self._answer(True)

    def do_HEAD(self):
        self._answer(False)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print("PORT %d" % server.server_address[1], flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
