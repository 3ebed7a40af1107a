#!/usr/bin/env python3
"""Serves one file on 127.0.0.1 for every GET and HEAD, whatever the path and query, with
byte ranges. Prints "PORT <n>" once it listens.

    file_server.py <file>
"""
import os
import re
import sys

from local_server import QuietHandler, serve

PATH = sys.argv[1]


class Handler(QuietHandler):
    protocol_version = "HTTP/1.1"

    def _answer(self, body):
        size = os.path.getsize(PATH)
        start, end = 0, size - 1
        match = re.match(r"bytes=(\d*)-(\d*)", self.headers.get("Range", ""))
        if match and (match.group(1) or match.group(2)):
            if match.group(1):
                start = int(match.group(1))
                if match.group(2):
                    end = min(int(match.group(2)), size - 1)
            else:
                start = max(0, size - int(match.group(2)))
            self.send_response(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, end, size))
        else:
            self.send_response(200)
        self.send_header("Content-Type", "video/mp4")
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Length", str(end - start + 1))
        self.end_headers()
        if not body:
            return
        with open(PATH, "rb") as f:
            f.seek(start)
            left = end - start + 1
            try:
                while left > 0:
                    chunk = f.read(min(65536, left))
                    if not chunk:
                        break
                    self.wfile.write(chunk)
                    left -= len(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass

    def do_GET(self):
        self._answer(True)

    def do_HEAD(self):
        self._answer(False)


serve(Handler)
