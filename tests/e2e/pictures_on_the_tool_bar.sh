#!/usr/bin/env bash
# The tool bar's pictures as the real program draws them on screen stand at
# least 3 : 1 against the bar: on a light palette, under GNOME's gtk3
# platform theme, and on a dark palette (given as KDE gives it, from a
# kdeglobals file, which Qt reads without a plugin).
# Usage (under xvfb-run): pictures_on_the_tool_bar.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/quillmere"
here="$(dirname "$0")"
source "$here/lib/x11.sh"

# Adwaita-dark's colours, as a KDE colour scheme.
mkdir -p "$work/config"
cat >"$work/config/kdeglobals" <<'INI'
[Colors:Window]
BackgroundNormal=53,53,53
ForegroundNormal=238,238,236
[Colors:View]
BackgroundNormal=45,45,45
ForegroundNormal=238,238,236
[Colors:Button]
BackgroundNormal=53,53,53
ForegroundNormal=238,238,236
[Colors:Selection]
BackgroundNormal=21,83,158
ForegroundNormal=255,255,255
INI

# Starts the program with the environment ARGUMENTS, measures its tool bar
# and ends it; fails when fewer than the nine pictures are found or one is
# under 3 : 1.
measure() {
  local name="$1"
  shift
  (cd "$work" && exec env "$@" ./quillmere) &
  pid=$!
  local id
  id="$(wait_for_window 'Quillmere - [新規ファイル]' "$pid")" || fail "$name: no window"
  sleep 1  # the first paint
  xwd -id "$id" -silent >"$work/$name.xwd"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  local report
  report="$(python3 "$here/lib/picture_contrast.py" "$work/$name.xwd")"
  echo "$name: $report" | tr '\n' ' '
  echo
  local count
  count="$(grep -c '^picture' <<<"$report")"
  ((count >= 9)) || fail "$name: $count pictures found on the tool bar"
  if awk '/^picture/ && $NF < 3.0 { found = 1 } END { exit !found }' <<<"$report"; then
    fail "$name: a picture under 3 : 1 against the bar"
  fi
}

measure light QT_QPA_PLATFORMTHEME=
measure gtk3 QT_QPA_PLATFORMTHEME=gtk3
measure dark XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/config"
echo "PASS"
