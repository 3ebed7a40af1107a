#!/usr/bin/env python3
"""Local HTTP(S) server for the network tests. Prints "PORT <n>" once it listens."""
import base64
import hashlib
import hmac
import json
import re
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, unquote, urlsplit

SECRET = b""
LOGS = []
GA = []
LOCK = threading.Lock()
SLEEP_HITS = [0]


def content(n):
    return bytes((i * 31 + 7) % 256 for i in range(n))


def lz4_block_decompress(src, rawsize):
    dst = bytearray()
    i, n = 0, len(src)
    while i < n:
        token = src[i]
        i += 1
        lit = token >> 4
        if lit == 15:
            while True:
                b = src[i]
                i += 1
                lit += b
                if b != 255:
                    break
        dst += src[i:i + lit]
        i += lit
        if i >= n:
            break
        off = src[i] | (src[i + 1] << 8)
        i += 2
        ml = token & 15
        if ml == 15:
            while True:
                b = src[i]
                i += 1
                ml += b
                if b != 255:
                    break
        ml += 4
        start = len(dst) - off
        for k in range(ml):
            dst.append(dst[start + k])
    if len(dst) != rawsize:
        raise ValueError("raw size mismatch")
    return bytes(dst)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def reply(self, code, body=b"", ctype="text/plain", headers=None, length=True):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD" and body:
            self.wfile.write(body)

    def reply_json(self, code, obj, headers=None):
        self.reply(code, json.dumps(obj).encode(), "application/json", headers)

    def body(self):
        n = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(n) if n else b""

    def do_HEAD(self):
        self.do_GET()

    def do_GET(self):
        url = urlsplit(self.path)
        q = parse_qs(url.query)
        path = url.path
        m = re.fullmatch(r"/file/(\d+)(/.*)?", path)
        if m:
            return self.serve_file(int(m.group(1)), q)
        m = re.fullmatch(r"/status/(\d+)", path)
        if m:
            code = int(m.group(1))
            return self.reply(code, ("status %d" % code).encode())
        m = re.fullmatch(r"/redirect/(\d+)(/.*)?", path)
        if m:
            return self.reply(int(m.group(1)), b"moved", headers={"Location": q["to"][0]})
        m = re.fullmatch(r"/sleep/(\d+)", path)
        if m:
            with LOCK:
                SLEEP_HITS[0] += 1
            time.sleep(int(m.group(1)) / 1000.0)
            return self.reply(200, b"late")
        if path == "/echo":
            return self.echo(b"")
        if path == "/hits":
            with LOCK:
                return self.reply(200, str(SLEEP_HITS[0]).encode())
        if path == "/logs/clear":
            with LOCK:
                LOGS.clear()
                GA.clear()
            return self.reply(200, b"ok")
        if path == "/logs":
            with LOCK:
                return self.reply_json(200, LOGS)
        if path == "/ga":
            with LOCK:
                return self.reply_json(200, GA)
        if path == "/geo/json":
            return self.reply_json(200, {"status": "success", "country": "Testland",
                                         "countryCode": "TL", "region": "R", "regionName": "Region",
                                         "city": "Town", "lat": 1.5, "lon": -2.25,
                                         "query": "127.0.0.1"})
        if path == "/geofail/json":
            return self.reply_json(200, {"status": "fail"})
        if path == "/ipc/all.json":
            return self.reply_json(200, {"country_code": "TL", "ip": "127.0.0.9"})
        if path == "/pubip":
            if q.get("format") == ["json"]:
                return self.reply_json(200, {"ip": "127.0.0.8"})
            return self.reply(400, b"no format")
        if path == "/page/":
            page = ("<table>\n<tr><td>City:</td>\n<td>Town</td></tr>\n"
                    "<tr><td>Country:</td>\n<td>Testland</td></tr>\n"
                    "<tr><td>State:</td>\n<td>Region</td></tr>\n"
                    "<tr><td>Latitude:</td>\n<td>3.25</td></tr>\n"
                    "<tr><td>Longitude:</td>\n<td>-4.5</td></tr>\n</table>\n")
            return self.reply(200, page.encode(), "text/html")
        return self.reply(404, b"not here")

    def serve_file(self, n, q):
        data = content(n)
        delay = int(q.get("delay", ["0"])[0]) / 1000.0
        nolength = "nolength" in q
        code, headers = 200, {}
        rng = self.headers.get("Range")
        if rng and "norange" not in q and not nolength:
            m = re.fullmatch(r"bytes=(\d+)-(\d*)", rng.strip())
            if m:
                a = int(m.group(1))
                b = int(m.group(2)) if m.group(2) else n - 1
                if a >= n:
                    return self.reply(416, b"", headers={"Content-Range": "bytes */%d" % n})
                b = min(b, n - 1)
                data = data[a:b + 1]
                code = 206
                headers["Content-Range"] = "bytes %d-%d/%d" % (a, b, n)
        if "norange" not in q:
            headers["Accept-Ranges"] = "bytes"
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        for k, v in headers.items():
            self.send_header(k, v)
        if not nolength:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command == "HEAD":
            return
        step = 16384
        try:
            for i in range(0, len(data), step):
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                if delay:
                    time.sleep(delay)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def echo(self, body):
        headers = {k.lower(): v for k, v in self.headers.items()}
        self.reply_json(200, {"method": self.command, "path": self.path, "headers": headers,
                              "body": body.decode("utf-8", "replace")})

    def do_POST(self):
        url = urlsplit(self.path)
        body = self.body()
        if url.path == "/echo":
            return self.echo(body)
        if url.path.startswith("/sleep/"):
            return self.do_GET()
        if url.path == "/ga/collect":
            with LOCK:
                GA.append({"query": {k: v[0] for k, v in parse_qs(url.query).items()},
                           "contentType": self.headers.get("Content-Type"),
                           "body": body.decode()})
            return self.reply(204)
        m = re.fullmatch(r"/projects/([^/]+)/logstores/([^/]+)/logs", url.path)
        if m:
            return self.log_post(unquote(m.group(1)), unquote(m.group(2)), url.path, body)
        return self.reply(404, b"not here")

    def log_post(self, project, logstore, path, body):
        h = self.headers
        md5 = hashlib.md5(body).hexdigest().upper()
        if h.get("Content-MD5") != md5:
            return self.reply_json(400, {"errorCode": "InvalidContentMD5", "errorMessage": "md5"})
        xlog = sorted((k.lower(), v) for k, v in h.items() if k.lower().startswith("x-log-"))
        text = "POST\n%s\n%s\n%s\n" % (md5, h.get("Content-Type"), h.get("x-log-date"))
        text += "".join("%s:%s\n" % kv for kv in xlog) + path
        sig = base64.b64encode(hmac.new(SECRET, text.encode(), hashlib.sha256).digest()).decode()
        auth = h.get("Authorization", "")
        m = re.fullmatch(r"LOG ([^:]+):(.+)", auth)
        if not m or m.group(2) != sig:
            return self.reply_json(403, {"errorCode": "SignatureNotMatch",
                                         "errorMessage": "signature mismatch"})
        if h.get("x-log-compresstype") == "lz4":
            body = lz4_block_decompress(body, int(h.get("x-log-bodyrawsize")))
        elif int(h.get("x-log-bodyrawsize", "-1")) != len(body):
            return self.reply_json(400, {"errorCode": "InvalidBodySize", "errorMessage": "size"})
        if project == "fail500":
            return self.reply_json(500, {"errorCode": "InternalServerError",
                                         "errorMessage": "the store is broken"})
        if project == "slow":
            time.sleep(0.5)
        if project == "stuck":
            time.sleep(8)
        with LOCK:
            LOGS.append({"project": project, "logstore": logstore, "keyId": m.group(1),
                         "compressed": h.get("x-log-compresstype") == "lz4",
                         "group": json.loads(body)})
        return self.reply(200, b"", headers={"x-log-requestid": "r%d" % len(LOGS)})


def main():
    global SECRET
    args = sys.argv[1:]
    cert = key = None
    while args:
        a = args.pop(0)
        if a == "--tls":
            cert, key = args.pop(0), args.pop(0)
        elif a == "--secret":
            SECRET = args.pop(0).encode()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(cert, key)
        server.socket = ctx.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
