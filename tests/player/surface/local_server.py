"""What the surface tests' HTTP servers share: a quiet threaded server on 127.0.0.1 at a free
port, announced as "PORT <n>" on standard output once it listens."""
import http.server
import socketserver
import sys


class QuietHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def serve(handler):
    server = Server(("127.0.0.1", 0), handler)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)
