#!/usr/bin/env python3
"""Servers that misbehave, on 127.0.0.1, for the player surface tests.

GET /stall...      accepts the connection and never answers
GET /redirect...?to=<path>  answers "302 Found" with "Location: file://<path>"
GET /late...?after=<ms>&file=<path>
                   answers only after <ms> milliseconds, then sends the whole file (no byte
                   ranges); prints "ANSWER" once it starts to answer
GET /cut...?file=<path>&bytes=<n>  promises the whole file, sends its first n bytes and hangs up
Prints "PORT <n>" once it listens.
"""
import time
import urllib.parse

from local_server import QuietHandler, serve


class Handler(QuietHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        if url.path.startswith("/stall"):
            time.sleep(120)
            return
        if url.path.startswith("/late"):
            query = urllib.parse.parse_qs(url.query)
            time.sleep(int(query.get("after", ["0"])[0]) / 1000.0)
            print("ANSWER", flush=True)
            with open(query.get("file", [""])[0], "rb") as f:
                body = f.read()
            try:
                self.send_response(200)
                self.send_header("Content-Type", "video/mp2t")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass
            return
        if url.path.startswith("/redirect"):
            target = urllib.parse.parse_qs(url.query).get("to", [""])[0]
            self.send_response(302)
            self.send_header("Location", "file://" + urllib.parse.quote(target))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if url.path.startswith("/cut"):
            query = urllib.parse.parse_qs(url.query)
            path = query.get("file", [""])[0]
            count = int(query.get("bytes", ["0"])[0])
            with open(path, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "video/mp4")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:count])
            self.wfile.flush()
            self.close_connection = True
            return
        self.send_error(404)


serve(Handler)
