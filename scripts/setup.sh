#!/usr/bin/env bash
# Installs the Debian packages Quillmere needs to build, run and test.
# Quick when everything is already there: apt-get runs only for what is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  # lrelease and its CMake commands, for the program's own Japanese of Qt's texts.
  qt6-l10n-tools qt6-tools-dev
  libgtest-dev libbenchmark-dev libicu-dev
  fonts-ipafont-gothic fonts-ipafont-mincho libfontconfig-dev
  # Families of two foundries each, for the test of the font list.
  fonts-urw-base35
  # The tests run in the locale Japanese users run the program in as well.
  locales
  xvfb xauth xdotool xclip
  # Asking the X window manager for a window's frame before it shows.
  libxcb1-dev
  # The desktops users run, for the tests that show pictures, colours, panels
  # and placement: Wayland (a headless weston and Qt's Wayland platform),
  # GNOME's platform theme, and a window manager whose title bar is measured.
  weston qt6-wayland qt6-gtk-platformtheme openbox x11-utils
  # Screenshots of the real program's window, to measure its pictures.
  x11-apps
  # Timing the first paint in the start-up benchmark and typing into the
  # window in the latency benchmark; counting instructions in the
  # benchmarks (callgrind, whose header the editor benchmarks use).
  libxdamage-dev libxtst-dev valgrind
  # The fault-injection suite of the save path.
  strace python3
  # Typing Japanese: the fcitx5 input-method module for Qt 6 (Qt's own ibus
  # module comes with its GUI library), and fcitx5 with Mozc for the test.
  fcitx5-frontend-qt6 fcitx5 fcitx5-mozc dbus-daemon libglib2.0-bin
  # Reading the program as a screen reader does: the AT-SPI bus and its
  # Python client (the focus is checked under openbox too, from above).
  at-spi2-core python3-pyatspi
  # Checking the desktop launcher, its file types and the AppStream file.
  desktop-file-utils appstream shared-mime-info
  # The Debian package: its dependencies computed from the binary, its check.
  dpkg-dev lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a | grep -ix 'ja_JP.utf8' >/dev/null; then
  echo "Generating the locale ja_JP.UTF-8"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO localedef -i ja_JP -c -f UTF-8 ja_JP.UTF-8
fi
