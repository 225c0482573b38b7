#!/usr/bin/env bash
# Retakes the screenshots in docs/screenshots/ from the real program, run in a
# virtual X server (Xvfb) and driven with xdotool as a user would: the main
# window, the open dialog, the font dialog with its colour picker, the find
# dialog with its not-found box, the About box, and the main window and the
# About box again at device pixel ratio 2, all under the ja_JP.UTF-8 locale
# as Japanese users run the program. Run it by hand after a change that shows
# on screen:
#   bash docs/take_screenshots.sh [PATH_TO_QUILLMERE]
# Without a path it builds build/quillmere as scripts/run.sh does. Windows
# have no frames: Xvfb runs without a window manager.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/docs/screenshots"

if [[ "${1:-}" != --inside ]]; then
  bash "$root/scripts/setup.sh"
  if ! command -v import >/dev/null; then  # ImageMagick: grabs and crops the screen
    SUDO=""
    [[ $(id -u) -ne 0 ]] && SUDO="sudo"
    $SUDO apt-get install -y -qq --no-install-recommends imagemagick
  fi
  program="${1:-}"
  if [[ -z "$program" ]]; then
    cmake -S "$root" -B "$root/build" -DQM_SANITIZE=OFF -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" --target quillmere -j"$(nproc)"
    program="$root/build/quillmere"
  fi
  program="$(realpath "$program")"
  mkdir -p "$out"
  xvfb-run -a -s "-screen 0 1280x960x24" bash "$0" --inside "$program" 1
  xvfb-run -a -s "-screen 0 1600x1100x24" bash "$0" --inside "$program" 2
  echo "Screenshots written to $out"
  exit 0
fi

program="$2"
ratio="$3"
work="$(mktemp -d)"
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=0 QT_SCALE_FACTOR="$ratio" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }

wait_for_window() {
  local title="$1"
  for _ in $(seq 1 150); do
    if id="$(xdotool search --onlyvisible --name "^${title//[/\\[}\$" 2>/dev/null | head -1)" && [[ -n "$id" ]]; then
      sleep 0.5  # let it paint
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  fail "no window titled '$title'"
}

# Without a window manager a dialog opens wherever Qt puts it: move it to a
# place relative to the main window, so the shot shows both.
place() {
  local window="$1" dx="$2" dy="$3"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool windowmove --sync "$window" $((X + dx * ratio)) $((Y + dy * ratio))
  sleep 0.5
}

# Grabs the smallest part of the screen that holds all the given windows.
shoot() {
  local name="$1" left=100000 top=100000 right=0 bottom=0
  shift
  for window in "$@"; do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    ((X < left)) && left=$X
    ((Y < top)) && top=$Y
    ((X + WIDTH > right)) && right=$((X + WIDTH))
    ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
  done
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/$name.png"
  echo "  $name.png"
}

# The program keeps its settings beside itself: a copy in the scratch folder,
# with a window placement that shows the document well (logical pixels).
cp "$program" "$work/quillmere"
printf '[Screen]\r\nTop=30\r\nLeft=30\r\nHeight=420\r\nWidth=640\r\nState=Normal\r\n' >"$work/quillmere.INI"
cat >"$work/住所録.dtd" <<'DTD'
<!-- 住所録の文書型定義 -->
<!ELEMENT 住所録 (人*)>
<!ELEMENT 人 (名前, ふりがな?, 電話*, メール*)>
<!ATTLIST 人
  番号 ID #REQUIRED
  区分 (家族|友人|仕事) "友人">
<!ELEMENT 名前 (#PCDATA)>
<!ELEMENT ふりがな (#PCDATA)>
<!ELEMENT 電話 (#PCDATA)>
<!ELEMENT メール (#PCDATA)>
<!ENTITY 会社名 "株式会社 Farrowgate">
DTD

"$work/quillmere" "$work/住所録.dtd" &
pid=$!
main="$(wait_for_window 'Quillmere - [住所録.dtd]')"
xdotool windowfocus --sync "$main"
sleep 0.5

suffix=""
[[ "$ratio" != 1 ]] && suffix="-ratio-$ratio"
shoot "main-window$suffix" "$main"

about_box() {
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 alt+i v
  box="$(wait_for_window 'バージョン情報')"
  place "$box" 320 60
  shoot "about-box$suffix" "$main" "$box"
  xdotool key Return
  sleep 0.3
}

leave() {
  xdotool windowfocus --sync "$main"
  xdotool key --delay 100 alt+f x
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
}

if [[ "$ratio" != 1 ]]; then
  about_box
  leave
  exit 0
fi

# File > Open.
xdotool key --delay 100 alt+f o
dialog="$(wait_for_window 'ファイルを開く')"
place "$dialog" 60 50
shoot open-dialog "$main" "$dialog"
xdotool key Escape
sleep 0.5

# The font button (eleventh item of the tool bar) and the colour picker (Alt+C).
xdotool mousemove --window "$main" 225 37 click 1
dialog="$(wait_for_window 'フォント')"
place "$dialog" 200 20
shoot font-dialog "$main" "$dialog"
xdotool key --delay 100 alt+c space
picker="$(wait_for_window '色の設定')"
place "$picker" 420 60
shoot colour-dialog "$main" "$dialog" "$picker"
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.5

# Edit > Find with a text the document lacks, then Find Next.
xdotool windowfocus --sync "$main"
xdotool key ctrl+f
dialog="$(wait_for_window '検索')"
place "$dialog" 200 150
xdotool type --delay 50 'DOCTYPE'
xdotool key Return
box="$(wait_for_window 'Quillmere')"
place "$box" 280 260
shoot find-not-found "$main" "$dialog" "$box"
xdotool key Return
sleep 0.3
xdotool windowfocus --sync "$dialog"
xdotool key Escape
sleep 0.5

# ? > About.
about_box
leave
