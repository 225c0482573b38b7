#!/usr/bin/env bash
# The stored placement under a window manager that draws a title bar
# (openbox): a Top that would put the whole title bar above the screen is
# moved just far enough to show it, one whose bar still shows stays where it
# was stored, and a stored size larger than the screen opens wholly on it.
# Usage (under xvfb-run, 1280 x 1024): placement_under_a_window_manager.sh PATH_TO_QUILLMERE
set -euo pipefail

program="$1"
work="$(mktemp -d)"
trap 'kill ${pid:+"$pid"} ${wm:+"$wm"} 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$work/quillmere"

source "$(dirname "$0")/lib/x11.sh"

# Starts openbox with its title font at SIZE points (7 gives an 18-pixel
# title bar, 10 a taller one) and waits for it to manage the screen.
start_window_manager() {
  local size="$1"
  mkdir -p "$work/openbox"
  cat >"$work/openbox/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>Clearlooks</name><titleLayout>NLIMC</titleLayout>
    <font place="ActiveWindow"><name>DejaVu Sans</name><size>$size</size></font>
    <font place="InactiveWindow"><name>DejaVu Sans</name><size>$size</size></font>
  </theme>
</openbox_config>
XML
  openbox --config-file "$work/openbox/rc.xml" >"$work/openbox.log" 2>&1 &
  wm=$!
  # Managing the screen once it names its check window on the root window.
  local _
  for _ in $(seq 1 300); do
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  # Ready once it frames a window: a probe window gets its frame extents. A
  # probe that is not framed in 10 seconds is started again.
  local attempt id=""
  for attempt in 1 2 3; do
    id="$(framed_probe "wm-probe-$attempt")" && break
  done
  [[ -n $id ]] || fail "openbox framed no window in 30 seconds: $(cat "$work/openbox.log")
$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_ACTIVE_WINDOW 2>&1)
$(xdotool search --name '^wm-probe' 2>&1)"
}

# Maps a probe window titled NAME and prints its id once the window manager
# has framed it; fails after about 10 seconds.
framed_probe() {
  local name="$1" probe id="" framed=1 _
  xmessage -name "$name" -title "$name" probe >/dev/null 2>&1 &
  probe=$!
  for _ in $(seq 1 100); do
    id="$(xdotool search --name "^$name\$" 2>/dev/null | head -1)" &&
      [[ -n $id ]] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && framed=0 && break
    sleep 0.1
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  ((framed == 0)) && echo "$id"
}

stop_window_manager() {
  kill "$wm"
  wait "$wm" 2>/dev/null || true
  wm=
  xprop -root -remove _NET_SUPPORTING_WM_CHECK
  xprop -root -remove _NET_SUPPORTED
}

# Starts the program on the settings file's [Screen] section SCREEN and sets
# frame_left, frame_top, frame_width, frame_height (the window with its
# frame) and title_bar (the frame's top edge).
start_with() {
  printf '[Screen]\r\n%s' "$1" >"$work/quillmere.INI"
  (cd "$work" && exec ./quillmere) &
  pid=$!
  local id extents
  id="$(wait_for_window 'Quillmere - [新規ファイル]' "$pid")" || fail "no window"
  sleep 1  # the window manager places the frame
  extents="$(xprop -id "$id" _NET_FRAME_EXTENTS)"
  [[ $extents =~ =\ ([0-9]+),\ ([0-9]+),\ ([0-9]+),\ ([0-9]+) ]] || fail "no frame: $extents"
  local left="${BASH_REMATCH[1]}" right="${BASH_REMATCH[2]}"
  title_bar="${BASH_REMATCH[3]}"
  local bottom="${BASH_REMATCH[4]}"
  local info x y w h
  info="$(xwininfo -id "$id")"
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  w="$(sed -n 's/.*Width: *//p' <<<"$info")"
  h="$(sed -n 's/.*Height: *//p' <<<"$info")"
  frame_left=$((x - left)) frame_top=$((y - title_bar))
  frame_width=$((w + left + right)) frame_height=$((h + title_bar + bottom))
}

# Exits as a person does and sets `screen` to the [Screen] section the close wrote.
exit_and_read_screen() {
  choose_exit
  wait_for_exit "$pid"
  pid=
  screen="$(tr -d '\r' <"$work/quillmere.INI" | sed -n '/^\[Screen\]/,/^\[/p')"
}

# An 18-pixel title bar: Top=-20 puts all of it above the screen.
start_window_manager 7
start_with $'Top=-20\r\nLeft=7\r\nHeight=300\r\nWidth=500\r\n'
((title_bar == 18)) || fail "the title bar is $title_bar pixels high, not 18"
((frame_top == 0 && frame_left == 7)) ||
  fail "Top=-20 under an 18-pixel bar: the frame is at $frame_left,$frame_top, not 7,0"
exit_and_read_screen
grep -qx 'Top=0' <<<"$screen" || fail "the close did not write Top=0: $screen"
grep -qx 'Left=7' <<<"$screen" || fail "the close did not write Left=7: $screen"

# A window from a larger screen opens wholly on this one.
start_with $'Top=10\r\nLeft=10\r\nHeight=2000\r\nWidth=3000\r\n'
((frame_left >= 0 && frame_top >= 0 && frame_left + frame_width <= 1280 &&
  frame_top + frame_height <= 1024)) ||
  fail "3000 x 2000: the frame is ${frame_width}x$frame_height at $frame_left,$frame_top"
exit_and_read_screen
stop_window_manager

# A taller title bar: Top=-20 still shows a strip of it, so the window stays.
start_window_manager 10
start_with $'Top=-20\r\nLeft=7\r\nHeight=300\r\nWidth=500\r\n'
((title_bar > 20)) || fail "the title bar is $title_bar pixels high, not over 20"
((frame_top == -20 && frame_left == 7)) ||
  fail "Top=-20 under a $title_bar-pixel bar: the frame is at $frame_left,$frame_top, not 7,-20"
exit_and_read_screen
grep -qx 'Top=-20' <<<"$screen" || fail "the close did not write Top=-20 back: $screen"
echo "PASS"
