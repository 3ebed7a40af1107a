#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the player needs.
# Idempotent and non-interactive; this is the one list of system packages.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git
  # Qt 5.15
  qtbase5-dev qtbase5-private-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
  libqt5x11extras5-dev libqt5svg5-dev qt5-image-formats-plugins
  # Qt's own texts (file dialog, text-edit menus) in the interface languages
  qttranslations5-l10n
  # FFmpeg 5.1 libraries and the ffmpeg program
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libavfilter-dev libavdevice-dev libpostproc-dev ffmpeg
  # libVLC 3
  libvlc-dev libvlccore-dev vlc-plugin-base vlc-plugin-video-output
  # subtitles, sound, crypto, transport, JSON, compression, X11 hot keys
  libass-dev libuchardet-dev libpulse-dev libssl-dev libcurl4-openssl-dev rapidjson-dev liblz4-dev
  libxcb1-dev libxcb-keysyms1-dev libx11-dev libx11-xcb-dev
  # tests: synthetic key presses for the hot-key tests
  libxcb-xtest0-dev
  libdbus-1-dev
  # runtime helpers
  xdg-utils ca-certificates fonts-dejavu-core
  # a CJK font, so Chinese, Japanese and Korean texts render
  fonts-wqy-microhei
  # desktop integration: MIME database and desktop entry tools (install rules and their tests)
  shared-mime-info desktop-file-utils
  # the OpenGL video renderer under the virtual display: Mesa (llvmpipe)
  libgl1-mesa-dri
  # tests: virtual display, window manager, screenshots, local servers, a private session bus
  xvfb xauth openbox x11-utils imagemagick python3 openssl libxtst6 dbus-daemon
  # tests: a private sound server with a null sink
  pulseaudio
  # tests: a private PipeWire server as a desktop runs it (its PulseAudio service and WirePlumber,
  # on a session bus of its own: dbus-daemon above)
  pipewire pipewire-pulse wireplumber
  # tests: recording what a sound server plays (parec)
  pulseaudio-utils
  # tests: setpriv runs a case as an unprivileged user when the tests run as root
  util-linux
  # benchmarks: a native player's X11 output as the playback anchor
  mpv
  # benchmarks: keys and clicks to the real player (sound against picture)
  xdotool
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
