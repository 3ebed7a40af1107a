#!/usr/bin/env python3
"""Sound against picture through the real outputs: how far the sound of the real player is from
its picture, on each engine and beside mpv, as a viewer sees and hears it.

  bench/avsync.py [build dir] [--engine vlc,ffmpeg,mpv] [--case start,pausedseek,0.5x,1x,2x]
                  [--format mp4,mkv] [--keep folder]
  (cases: start opening pausedseek speedchange 0.5x 0.75x 1x 1.25x 1.5x 2x 3x 4x; formats: mp4 mkv mpg)

A 60 s 1280x720 clip, black and silent but for one white frame with a 40 ms 1 kHz beep at every
whole second from 1 s on, is made by ffmpeg (MP4 with AAC, Matroska with Opus; MPEG-PS with
MPEG-2 and MP2 if asked for). A private X server with a
window manager and a private sound server with a null sink of their own run for the bench; the
player runs with an isolated home folder and plays with sound to that sink, as it chooses its
outputs itself. One ffmpeg records a patch of the player's picture (x11grab) and the sink's
monitor together, so that both share one clock; each recording begins with 8 s of mpv on the same
clip in the same place, whose offset is the zero: the recorder's own offset moves from one
recording to the next. The onset of each flash (the patch turning bright) and of each beep (the
first millisecond at a quarter of its peak) is found in the recording, and each flash is paired
with the beep nearest to it. A sound's time is its count of samples in the monitor from one anchor:
the capture's own stamps move by up to some 30 ms with the latency it estimates.

Cases: start (normal speed from the start), opening (the first 4.5 s from the start: the clip's
sound begins after a silence, its first beep at 1 s), pausedseek (while playing: Space, Right, Space, four
times; the seconds after each resume), and a speed of the player's speed menu chosen from its
toolbar while playing (0.5x 0.75x 1.25x 1.5x 2x 3x 4x, from 1 s after the choice; 1x is 2x for
3 s, then 1x); speedchange chooses 0.75x, 1.25x, 1.5x and 2x in turn from normal speed, each for
4 s, and counts the 3 s from each choice on (a beep lost at a change is an unpaired flash). Figures are
sound minus picture in ms, against mpv's zero: below 0 the sound comes early; per case the pairs
found, their median and the worst, what paired with nothing (a flash with no beep within 0.4 of a
period, or a beep that is no flash's nearest: a sound heard far from its picture, or twice), and
the spread of the zero's own pairs. The grab is at 200
pictures a second, so a flash is found within 5 ms; engine mpv runs the cases on mpv itself (pause,
exact seek and speed through its input socket), which shows what the measure itself holds to.
--keep keeps the clips and, per recording, the recording, the onsets found (.txt), the screen at
its end (.png) and the player's log.

Needs ffmpeg, mpv, pulseaudio, Xvfb, openbox and xdotool (scripts/install-deps.sh).
"""

import argparse
import array
import json
import os
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = (1920, 1080)
GRAB_RATE = 200
PATCH = 32
RATE = 48000
ZERO_SECONDS = 8
START_SECONDS = 16
ENGINES = {"vlc": 0, "ffmpeg": 1, "mpv": None}
SPEEDS = {"0.5x": 50, "0.75x": 75, "1x": 100, "1.25x": 125, "1.5x": 150, "2x": 200, "3x": 300, "4x": 400}
# the speed pop-up's buttons, top to bottom
SPEED_ROWS = [400, 300, 200, 150, 125, 100, 75, 50]
# where the toolbar's speed button lies, from the window's bottom-right corner, and the pop-up's
# first row and row pitch (32 px rows 4 px apart inside a 6 px margin)
SPEED_BUTTON = (298, 26)
SPEED_POPUP_TOP = 6
SPEED_POPUP_STEP = 36
# the player window's title bar and docked toolbar, above and below the picture
TITLE_BAR = 44
TOOLBAR = 72
CASES = ["start", "opening", "pausedseek", "speedchange"] + list(SPEEDS)
# speedchange: the speeds chosen in turn, each for CHANGE_SECONDS, the first CHANGE_COUNTED of
# each counted
CHANGES = [75, 125, 150, 200]
CHANGE_SECONDS = 4
CHANGE_COUNTED = 3
OPENING_SECONDS = 4.5
FORMATS = ("mp4", "mkv", "mpg")
DEFAULT_CASES = ["start", "pausedseek", "0.5x", "1x", "2x"]


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def wait_for(what, timeout, step=0.05):
    end = time.time() + timeout
    while time.time() < end:
        value = what()
        if value:
            return value
        time.sleep(step)
    return None


def stop(proc, sig=signal.SIGTERM, timeout=20):
    if proc is None or proc.poll() is not None:
        return
    proc.send_signal(sig)
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def make_clips(folder, formats):
    """The 60 s clip in each format: black and silent, a white frame and a 40 ms beep at each whole
    second from 1 s on."""
    video = ("color=c=black:s=1280x720:r=25:d=60,"
             "drawbox=x=0:y=0:w=iw:h=ih:color=white:t=fill:enable='eq(mod(n\\,25)\\,0)*gte(n\\,25)'")
    audio = "aevalsrc='if(gte(t\\,1)*lt(mod(t\\,1)\\,0.04)\\,0.5*sin(2*PI*1000*t)\\,0)':s=48000:d=60"
    h264 = ["-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p"]
    codecs = {"mp4": h264 + ["-c:a", "aac", "-b:a", "128k"], "mkv": h264 + ["-c:a", "libopus", "-b:a", "128k"],
              "mpg": ["-c:v", "mpeg2video", "-b:v", "4M", "-c:a", "mp2", "-b:a", "192k", "-f", "vob"]}
    clips = {}
    for fmt in formats:
        path = os.path.join(folder, "flash-beep.%s" % fmt)
        run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", video,
             "-f", "lavfi", "-i", audio] + codecs[fmt] + ["-shortest", path])
        clips[fmt] = path
    return clips


def ini_set(path, section, key, value):
    """Sets a key in an INI file the way the player's settings keep it."""
    lines = open(path).read().splitlines() if os.path.exists(path) else []
    head = "[%s]" % section
    if head not in lines:
        lines += ["", head, "%s=%s" % (key, value)]
    else:
        i = lines.index(head) + 1
        while i < len(lines) and not lines[i].startswith("["):
            if lines[i].split("=", 1)[0].strip() == key:
                del lines[i]
                continue
            i += 1
        lines.insert(lines.index(head) + 1, "%s=%s" % (key, value))
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


class Desk:
    """The private X server with its window manager and the private sound server."""

    def __init__(self, root):
        self.root = root
        self.procs = []
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                                      "-nolisten", "tcp"], pass_fds=[write], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.procs.append(self.xvfb)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.display = ":" + number.decode().strip()
        sound = os.path.join(root, "pulse")
        os.makedirs(sound)
        self.socket = os.path.join(sound, "native")
        env = dict(os.environ, HOME=sound, XDG_RUNTIME_DIR=sound, XDG_CONFIG_HOME=sound)
        self.procs.append(subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "--log-level=error", "-L", "module-null-sink sink_name=bench", "-L",
             "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        self.env = dict(os.environ, DISPLAY=self.display, PULSE_SERVER="unix:" + self.socket)
        for key in ("ZV_AUDIO_OUTPUT", "ZV_VLC_AOUT", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.procs.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
        claimed = wait_for(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True).stdout, 30)
        if not claimed or not wait_for(lambda: os.path.exists(self.socket), 10):
            raise RuntimeError("the window manager or the sound server did not start")

    def close(self):
        for proc in reversed(self.procs):
            stop(proc, timeout=5)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout

    def windows_of(self, pid):
        """The visible windows of a process: (id, x, y, width, height), the largest first."""
        found = []
        for wid in self.xdotool("search", "--onlyvisible", "--pid", pid).split():
            geometry = dict(re.findall(r"^(\w+)=(\d+)$", self.xdotool("getwindowgeometry", "--shell", wid), re.M))
            if geometry:
                found.append((int(wid), int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]),
                              int(geometry["HEIGHT"])))
        return sorted(found, key=lambda w: -w[3] * w[4])

    def click(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.2)
        self.xdotool("click", 1)

    def park_pointer(self):
        self.xdotool("mousemove", SCREEN[0] - 1, SCREEN[1] - 1)


class Player:
    """The real player on one engine, with an isolated home folder."""

    def __init__(self, desk, exe, engine, root):
        self.desk, self.exe, self.dll = desk, exe, ENGINES[engine]
        self.home = os.path.join(root, "home-" + engine)
        os.makedirs(os.path.join(self.home, "tmp"))
        os.makedirs(os.path.join(self.home, "run"), mode=0o700)
        self.env = dict(desk.env, HOME=self.home, TMPDIR=os.path.join(self.home, "tmp"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local/share"),
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                        XDG_RUNTIME_DIR=os.path.join(self.home, "run"), QT_QPA_PLATFORM="xcb")
        self.proc = None
        # a first start writes the stores; the engine is chosen beside them
        self.start()
        records = wait_for(lambda: self.find("record.ini"), 30)
        self.quit()
        if not records:
            raise RuntimeError("the player wrote no settings")
        folder = os.path.dirname(records)
        ini_set(os.path.join(folder, "setting.ini"), "Advanced", "dll_index", self.dll)
        ini_set(os.path.join(folder, "check.ini"), "General", "not_ask_default_again", "true")

    def find(self, name):
        for folder, _, files in os.walk(self.home):
            if name in files:
                return os.path.join(folder, name)
        return None

    def log_count(self, text):
        path = self.find("player.log")
        return open(path, errors="replace").read().count(text) if path else 0

    def start(self):
        self.proc = subprocess.Popen([self.exe], env=self.env, cwd=self.home, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)

    def window(self):
        """The main window once it is shown: (id, x, y, width, height)."""
        return wait_for(lambda: (self.desk.windows_of(self.proc.pid) or [None])[0], 30, 0.2)

    def open(self, clip):
        """Hands the clip to the running player; the time its first picture is painted, None when
        it did not come."""
        painted = "first frame painted. backend=%d" % (1 if self.dll else 2)
        before = self.log_count(painted)
        subprocess.run([self.exe, clip], env=self.env, cwd=self.home, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        if not wait_for(lambda: self.log_count(painted) > before, 30, 0.01):
            return None
        return time.time()

    def key(self, name):
        wid = self.desk.windows_of(self.proc.pid)[0][0]
        self.desk.xdotool("windowactivate", "--sync", wid)
        self.desk.xdotool("key", name)

    def set_speed(self, percent):
        """Chooses a speed as a user does: the toolbar's speed button, then the pop-up's row."""
        wid, x, y, w, h = self.desk.windows_of(self.proc.pid)[0]
        before = {win[0] for win in self.desk.windows_of(self.proc.pid)}
        self.desk.click(x + w - SPEED_BUTTON[0], y + h - SPEED_BUTTON[1])
        popup = wait_for(lambda: [win for win in self.desk.windows_of(self.proc.pid) if win[0] not in before], 5, 0.1)
        if not popup:
            self.desk.park_pointer()
            return False
        _, px, py, pw, ph = popup[0]
        row = SPEED_ROWS.index(percent)
        self.desk.click(px + pw // 2, py + SPEED_POPUP_TOP + row * SPEED_POPUP_STEP + 16)
        self.desk.park_pointer()
        return True

    def quit(self):
        stop(self.proc)
        self.proc = None


def mpv_cmd(clip, place, extra):
    x, y, w, h = place
    return ["mpv", "--no-config", "--ao=pulse", "--vo=x11", "--hwdec=no", "--geometry=%dx%d+%d+%d" % (w, h, x, y),
            "--no-border", "--ontop", "--osd-level=0", "--no-osc", "--really-quiet", "--no-input-default-bindings",
            "--input-vo-keyboard=no"] + extra + [clip]


class MpvSocket:
    """mpv's input socket: commands go in, its replies and events are read and dropped."""

    def __init__(self, path):
        self.sock = wait_for(lambda: self._connect(path), 10)
        if not self.sock:
            raise RuntimeError("mpv's input socket did not open")
        self.reader = threading.Thread(target=self._drain, daemon=True)
        self.reader.start()

    @staticmethod
    def _connect(path):
        s = socket.socket(socket.AF_UNIX)
        try:
            s.connect(path)
            return s
        except OSError:
            s.close()
            return None

    def _drain(self):
        try:
            while self.sock.recv(65536):
                pass
        except OSError:
            pass

    def command(self, *args):
        self.sock.sendall((json.dumps({"command": list(args)}) + "\n").encode())

    def close(self):
        self.sock.shutdown(socket.SHUT_RDWR)
        self.sock.close()
        self.reader.join()


class Recorder:
    """One ffmpeg grabbing a patch of the screen and the sink's monitor, on one clock."""

    def __init__(self, desk, patch, path):
        x, y = patch
        self.path = path
        self.proc = subprocess.Popen(
            ["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-copyts",
             "-thread_queue_size", "1024", "-f", "x11grab", "-framerate", str(GRAB_RATE),
             "-video_size", "%dx%d" % (PATCH, PATCH), "-draw_mouse", "0", "-i", "%s+%d,%d" % (desk.display, x, y),
             "-thread_queue_size", "1024", "-f", "pulse", "-i", "bench.monitor",
             "-c:v", "rawvideo", "-pix_fmt", "gray", "-c:a", "pcm_s16le", "-ac", "1", "-ar", str(RATE),
             "-f", "nut", path],
            env=desk.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=open(path + ".log", "w"))

    def stop(self):
        """Ends the recording; what went wrong, or None."""
        stop(self.proc, signal.SIGINT)
        with open(self.path + ".log", errors="replace") as f:
            said = f.read().strip()
        if not said:
            os.remove(self.path + ".log")
        return None if self.proc.returncode in (0, 255) else "recorder: " + said[-300:]


def onsets(path):
    """The onsets of the flashes and of the beeps in a recording, in s of the recording's clock."""
    packets = {0: [], 1: []}
    for line in run(["ffprobe", "-v", "error", "-show_entries", "packet=stream_index,pts,size", "-of", "csv=p=0",
                     path]).stdout.split():
        stream, pts, size = (int(v) for v in line.split(",")[:3])
        packets[stream].append((pts, size))
    run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-i", path, "-map", "0:v", "-c", "copy",
         "-f", "rawvideo", path + ".v", "-map", "0:a", "-c", "copy", "-f", "s16le", path + ".a"])
    # the patch's mean brightness per grab, at the grab's time (x11grab stamps in microseconds)
    flashes, dark = [], False
    with open(path + ".v", "rb") as f:
        for pts, size in packets[0]:
            frame = f.read(size)
            bright = sum(frame) >= 128 * len(frame)
            if bright and dark:
                flashes.append(pts / 1e6)
            dark = not bright
    # the sound's peak per millisecond. The monitor's samples come without a gap, so a sample's
    # time is its count from one anchor; the capture's own stamps move by tens of ms with the
    # latency it estimates, and its lowest stamp against the count, past the first 2 s, is the anchor.
    samples = array.array("h")
    with open(path + ".a", "rb") as f:
        samples.frombytes(f.read())
    os.remove(path + ".a")
    os.remove(path + ".v")
    count, lags = 0, []
    for pts, size in packets[1]:
        if count > 2 * RATE:
            lags.append(pts / RATE - count / RATE)
        count += size // 2
    if not lags:
        return flashes, []
    anchor = min(lags)
    if max(lags) - anchor > 0.1:
        raise RuntimeError("the sound capture lost samples")
    block = RATE // 1000
    quiet = 32768 * 10 ** (-50 / 20)
    beeps, region = [], []
    for i in range(0, len(samples) - block, block):
        chunk = samples[i:i + block]
        peak = max(max(chunk), -min(chunk))
        t = anchor + i / RATE
        if peak > quiet:
            if region and t - region[-1][0] > 0.15:
                beeps.append(region)
                region = []
            region.append((t, peak))
    if region:
        beeps.append(region)
    # a beep starts where it first reaches a quarter of its peak
    starts = []
    for region in beeps:
        top = max(peak for _, peak in region)
        starts.append(next(t for t, peak in region if peak >= top / 4))
    return flashes, starts


def pairs(flashes, beeps, begin, end, period, strays=None):
    """Sound minus picture in ms of each flash between two times with the beep nearest to it.
    With strays (a list), what pairs with nothing goes there too, as (what, time): a flash with no
    beep near it, and a beep that is no flash's nearest (a sound heard far from its picture, or
    heard twice)."""
    out = []
    chosen = set()
    for f in flashes:
        if not beeps:
            break
        b = min(beeps, key=lambda b: abs(b - f))
        near = abs(b - f) < 0.4 * period
        if near:
            chosen.add(b)  # a flash just outside the times still owns its beep
        if not begin <= f <= end:
            continue
        if near:
            out.append((b - f) * 1000)
        elif strays is not None:
            strays.append(("flash", f))
    if strays is not None:
        strays += [("beep", b) for b in beeps if begin <= b <= end and b not in chosen]
    return out


def record(desk, engine, player, clip, case, folder, index):
    """One recording: the zero on mpv, then the case; the offsets of the case against the zero."""
    speed = SPEEDS.get(case, 100) / 100
    # where the picture lies: the player's window (its picture fills it but for the toolbar), or
    # the screen's middle for mpv alone
    if player:
        player.start()
        win = player.window()
        if not win:
            return None, "no window"
        _, x, y, w, h = win
        place = (x, y + TITLE_BAR, w, h - TITLE_BAR - TOOLBAR)
    else:
        place = ((SCREEN[0] - 1280) // 2, (SCREEN[1] - 720) // 2, 1280, 720)
    # a quarter in from the left, half way down: clear of the toasts and the pointer
    patch = (place[0] + place[2] // 4, place[1] + place[3] // 2 - PATCH // 2)
    desk.park_pointer()
    path = os.path.join(folder, "%02d-%s-%s-%s.nut" % (index, engine, os.path.splitext(clip)[1][1:], case))
    # a file of its own, which the player has not played before (it would go on from where it was)
    media = os.path.join(desk.root, "%02d-%s" % (index, os.path.basename(clip)))
    shutil.copy(clip, media)
    rec = Recorder(desk, patch, path)
    time.sleep(2)  # the monitor's first sound comes about 1.7 s after the grab's first picture
    windows = []
    zero_start = time.time()
    subprocess.run(mpv_cmd(clip, place, ["--end=%d" % (ZERO_SECONDS + 2)]), env=desk.env, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # the zero counts from the third flash on: mpv's first pictures may come late
    zero = (zero_start + 2.5, time.time())
    failure = None
    mpv = None
    try:
        if player:
            started = player.open(media)
            if started is None:
                failure = "no picture"
            else:
                failure = drive_player(player, case, started, windows)
        else:
            sock = os.path.join(desk.root, "mpv-%d.sock" % index)
            mpv = subprocess.Popen(mpv_cmd(media, place, ["--input-ipc-server=" + sock, "--keep-open=yes"]),
                                   env=desk.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            failure = drive_mpv(MpvSocket(sock), case, time.time(), windows)
    finally:
        # what the screen shows at the end, beside a recording kept
        subprocess.run(["import", "-window", "root", path + ".png"], env=desk.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        rc = rec.stop()
        stop(mpv)
        if player:
            player.quit()
            if player.find("player.log"):
                shutil.copy(player.find("player.log"), path + ".player.log")
        os.remove(media)
    failure = failure or rc
    if failure:
        return None, failure
    flashes, beeps = onsets(path)
    base = pairs(flashes, beeps, zero[0], zero[1], 1.0)
    if len(base) < 4:
        return None, "zero: %d pairs" % len(base)
    zero_ms = statistics.median(base)
    found = []
    strays = []
    for window in windows:
        # a window's own period where the speed changes within the case
        begin, end = window[:2]
        found += pairs(flashes, beeps, begin, end, window[2] if len(window) > 2 else 1 / speed, strays)
    # what was found, for a look at a recording kept
    with open(path + ".txt", "w") as f:
        f.write("zero %.1f ms from %.3f to %.3f s; counted: %s\n" % (
            zero_ms, zero[0] - zero_start, zero[1] - zero_start,
            " ".join("%.3f-%.3f" % (b - zero_start, e - zero_start) for b, e, *_ in windows)))
        for t in sorted([(x, "flash") for x in flashes] + [(x, "beep") for x in beeps]):
            f.write("%8.3f %s\n" % (t[0] - zero_start, t[1]))
    strays = ["%s %.3f" % (what, t - zero_start) for what, t in strays]
    return {"zero": zero_ms, "zero_spread": max(base) - min(base), "offsets": [v - zero_ms for v in found],
            "strays": strays}, None


def speed_seconds(percent):
    """How long a speed is measured: eight flashes at 0.5x, twelve at 1x, twenty at 2x and more,
    within what is left of the clip."""
    return {50: 16, 75: 14}.get(percent, 12) if percent < 200 else 10


def drive_player(player, case, started, windows):
    """Plays a case on the running player; the times the offsets count in go to windows."""
    if case in ("start", "opening"):
        time.sleep(START_SECONDS if case == "start" else OPENING_SECONDS)
        windows.append((started, time.time()))
    elif case == "speedchange":
        time.sleep(2.5)
        for percent in CHANGES:
            if not player.set_speed(percent):
                return "no speed pop-up"
            begin = time.time() - 0.1  # the row was clicked just before
            time.sleep(CHANGE_SECONDS)
            windows.append((begin, begin + CHANGE_COUNTED, 100 / percent))
    elif case == "pausedseek":
        # clip time: 3 s, then each round 6 s played and 5 s skipped
        time.sleep(3)
        for _ in range(4):
            player.key("space")
            time.sleep(1)
            player.key("Right")
            time.sleep(1.5)
            player.key("space")
            resumed = time.time()
            time.sleep(6)
            windows.append((resumed, time.time()))
    else:
        percent = SPEEDS[case]
        time.sleep(2)
        if percent == 100:
            if not player.set_speed(200):
                return "no speed pop-up"
            time.sleep(3)
        if not player.set_speed(percent):
            return "no speed pop-up"
        time.sleep(1)
        begin = time.time()
        time.sleep(speed_seconds(percent))
        windows.append((begin, time.time()))
    return None


def drive_mpv(mpv, case, started, windows):
    if case in ("start", "opening"):
        time.sleep(START_SECONDS if case == "start" else OPENING_SECONDS)
        windows.append((started, time.time()))
    elif case == "speedchange":
        time.sleep(2.5)
        for percent in CHANGES:
            begin = time.time()
            mpv.command("set_property", "speed", percent / 100)
            time.sleep(CHANGE_SECONDS)
            windows.append((begin, begin + CHANGE_COUNTED, 100 / percent))
    elif case == "pausedseek":
        time.sleep(3)
        for _ in range(4):
            mpv.command("cycle", "pause")
            time.sleep(1)
            mpv.command("seek", 5, "relative+exact")
            time.sleep(1.5)
            mpv.command("cycle", "pause")
            resumed = time.time()
            time.sleep(6)
            windows.append((resumed, time.time()))
    else:
        percent = SPEEDS[case]
        time.sleep(2)
        if percent == 100:
            mpv.command("set_property", "speed", 2.0)
            time.sleep(3)
        mpv.command("set_property", "speed", percent / 100)
        time.sleep(1)
        begin = time.time()
        time.sleep(speed_seconds(percent))
        windows.append((begin, time.time()))
    mpv.close()
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default="build", help="the build folder (default: build)")
    parser.add_argument("--engine", default="vlc,ffmpeg,mpv", help="vlc, ffmpeg, mpv (comma-separated)")
    parser.add_argument("--case", default=",".join(DEFAULT_CASES), help="%s (comma-separated)" % ", ".join(CASES))
    parser.add_argument("--format", default="mp4,mkv", help="mp4, mkv, mpg (comma-separated)")
    parser.add_argument("--keep", help="keep the clips and recordings in this folder")
    args = parser.parse_args()
    engines = args.engine.split(",")
    cases = args.case.split(",")
    formats = args.format.split(",")
    for name, allowed in ((engines, ENGINES), (cases, CASES), (formats, FORMATS)):
        bad = [n for n in name if n not in allowed]
        if bad:
            parser.error("unknown: " + ", ".join(bad))
    exe = os.path.join(args.build, "bin", "ZvPlayer")
    if any(e != "mpv" for e in engines) and not os.access(exe, os.X_OK):
        parser.error("no player at " + exe)
    exe = os.path.abspath(exe)
    for tool in ("ffmpeg", "mpv", "pulseaudio", "Xvfb", "openbox", "xdotool", "xprop"):
        if not shutil.which(tool):
            parser.error(tool + " is not installed (scripts/install-deps.sh)")

    root = tempfile.mkdtemp(prefix="zv-avsync-")
    folder = os.path.abspath(args.keep) if args.keep else root
    os.makedirs(folder, exist_ok=True)
    desk = None
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    rows = []
    try:
        log("making the clips")
        clips = make_clips(folder, formats)
        desk = Desk(root)
        index = 0
        for engine in engines:
            player = Player(desk, exe, engine, root) if engine != "mpv" else None
            for fmt in formats:
                for case in cases:
                    index += 1
                    log("%s %s %s" % (engine, fmt, case))
                    try:
                        result, failure = record(desk, engine, player, clips[fmt], case, folder, index)
                    except (OSError, RuntimeError, subprocess.SubprocessError) as e:
                        result, failure = None, str(e)
                    rows.append((engine, fmt, case, result, failure))
                    if failure:
                        log("  failed: " + failure)
                    else:
                        log("  zero %+.0f ms (spread %.0f), %d pairs: %s" % (
                            result["zero"], result["zero_spread"], len(result["offsets"]),
                            " ".join("%+.0f" % v for v in result["offsets"])))
                        if result["strays"]:
                            log("  unpaired: " + ", ".join(result["strays"]))
    finally:
        if desk:
            desk.close()
        shutil.rmtree(root, ignore_errors=True)

    print("sound minus picture against mpv's zero, ms (below 0: sound early)")
    print("%-7s %-4s %-11s %5s %7s %7s %8s  %s" % ("engine", "file", "case", "pairs", "median", "worst", "unpaired",
                                                  "zero spread"))
    for engine, fmt, case, result, failure in rows:
        if failure:
            print("%-7s %-4s %-11s  failed: %s" % (engine, fmt, case, failure))
            continue
        offsets = result["offsets"]
        if not offsets:
            print("%-7s %-4s %-11s %5d" % (engine, fmt, case, 0))
            continue
        worst = max(offsets, key=abs)
        print("%-7s %-4s %-11s %5d %+7.0f %+7.0f %8d  %.0f" % (engine, fmt, case, len(offsets),
                                                               statistics.median(offsets), worst,
                                                               len(result["strays"]), result["zero_spread"]))


if __name__ == "__main__":
    main()
