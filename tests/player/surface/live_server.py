#!/usr/bin/env python3
"""An endless live stream on 127.0.0.1 for the player surface tests.

Every GET answers with an MPEG-TS stream that ffmpeg makes in real time (no length, no
ranges), until the client goes away. Prints "PORT <n>" once it listens.
"""
import subprocess

from local_server import QuietHandler, serve


class Handler(QuietHandler):
    protocol_version = "HTTP/1.0"

    def do_GET(self):
        self.send_response(200)
        self.send_header("Content-Type", "video/mp2t")
        self.end_headers()
        ffmpeg = subprocess.Popen(
            ["ffmpeg", "-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i",
             "testsrc=size=64x48:rate=10", "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=22050",
             "-t", "120", "-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-g", "10",
             "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "mpegts", "pipe:1"],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
        try:
            while True:
                chunk = ffmpeg.stdout.read1(65536)
                if not chunk:
                    break
                self.wfile.write(chunk)
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass
        finally:
            ffmpeg.kill()
            ffmpeg.wait()


serve(Handler)
