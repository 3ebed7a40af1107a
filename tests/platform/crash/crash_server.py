#!/usr/bin/env python3
"""Local HTTPS server for the crash-report test: python3 crash_server.py <cert> <key>.

Prints "PORT <n>" once it listens on 127.0.0.1, then "POST <path> <bytes> <report-name>" for
every request it accepts (answered 200). A handshake that fails is printed as "TLS-FAIL".
"""
import re
import ssl
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        m = re.search(rb'name="report"; filename="([^"]+)"', body)
        name = m.group(1).decode() if m else "-"
        print("POST %s %d %s" % (self.path, len(body), name), flush=True)
        self.send_response(200)
        self.send_header("Content-Length", "2")
        self.end_headers()
        self.wfile.write(b"ok")

    def log_message(self, *args):
        pass


class Server(ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        print("TLS-FAIL", flush=True)


def main():
    cert, key = sys.argv[1], sys.argv[2]
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
