#!/usr/bin/env python3
"""Local HTTP server for the application core's tests. Prints "PORT <n>" once it listens.

GET /<path>     the file <root>/<path> (200), or 404; a file <root>/<path>.status holding a
                number answers with that status and the file's body.
POST /feedbacks checks the request's "sign" on its own (MD5 of the fields other than "sign",
                sorted by name, as name=value joined by "&", followed by the signing key);
                records the body in <root>/feedback.json and answers with
                <root>/feedback.reply ("<status>\n<body>"), or 200 {"code": 0}. A bad signature
                answers 403 {"code": 403}.
Every request adds its path as a line to <root>/hits.txt before it is answered.
"""
import hashlib
import json
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

ROOT = "."
SIGN_KEY = ""
LOCK = threading.Lock()


def text_of(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        if float(value).is_integer():
            return str(int(value))
        return repr(value)
    if isinstance(value, str):
        return value
    return ""


def sign(obj, key):
    items = ["%s=%s" % (k, text_of(obj[k])) for k in sorted(obj) if k != "sign"]
    return hashlib.md5(("&".join(items) + key).encode("utf-8")).hexdigest()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def hit(self):
        with LOCK:
            with open(os.path.join(ROOT, "hits.txt"), "a") as f:
                f.write(self.command + " " + urlsplit(self.path).path + "\n")

    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.hit()
        rel = urlsplit(self.path).path.lstrip("/")
        path = os.path.normpath(os.path.join(ROOT, rel))
        if not path.startswith(os.path.abspath(ROOT)) or not os.path.isfile(path):
            return self.reply(404, b"not here")
        with open(path, "rb") as f:
            body = f.read()
        code = 200
        if os.path.isfile(path + ".status"):
            with open(path + ".status") as f:
                code = int(f.read().strip())
        return self.reply(code, body)

    def do_POST(self):
        self.hit()
        n = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(n) if n else b""
        if urlsplit(self.path).path != "/feedbacks":
            return self.reply(404, b"not here")
        try:
            obj = json.loads(body)
        except ValueError:
            return self.reply(400, b'{"code": 400}')
        with open(os.path.join(ROOT, "feedback.json"), "wb") as f:
            f.write(body)
        if obj.get("sign") != sign(obj, SIGN_KEY):
            return self.reply(403, b'{"code": 403}')
        reply = os.path.join(ROOT, "feedback.reply")
        if os.path.isfile(reply):
            with open(reply, "rb") as f:
                status, _, rest = f.read().partition(b"\n")
            return self.reply(int(status), rest)
        return self.reply(200, b'{"code": 0}')


def main():
    global ROOT, SIGN_KEY
    args = sys.argv[1:]
    while args:
        a = args.pop(0)
        if a == "--root":
            ROOT = os.path.abspath(args.pop(0))
        elif a == "--sign-key":
            SIGN_KEY = args.pop(0)
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
