#!/usr/bin/env bash
# Installs the program into a scratch prefix as a user would (cmake --install),
# checks the launcher and the AppStream description with the freedesktop
# validators, checks that the desktop offers Quillmere for each file type it
# edits, then starts it through its launcher on a DTD file as a file manager
# would and leaves it through the File menu: the settings file must appear
# beside the installed program.
# Usage (under xvfb-run): install_and_launch.sh PATH_TO_QUILLMERE
set -euo pipefail

build="$(dirname "$1")"
work="$(mktemp -d)"
trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
prefix="$work/prefix"
app_id=com.farrowgate.Quillmere

source "$(dirname "$0")/lib/x11.sh"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install: $(cat "$work/install.log")"

for file in bin/quillmere share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$app_id.svg; do
  [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -x "$prefix/bin/quillmere" ]] || fail "the installed program is not executable"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
# The tree check also matches the description's launchable with the installed launcher.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"

# The desktop as a file manager sees it: our launcher in the user's data
# folder, the program on the PATH.
export XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME="$work/config"
export PATH="$prefix/bin:$PATH"
mkdir -p "$XDG_CONFIG_HOME"
for name in notes.txt script.js schema.dtd window.xul; do
  printf 'x\n' >"$work/$name"
  type="$(gio info -a standard::content-type "$work/$name" | sed -n 's/^ *standard::content-type: //p')"
  handlers="$(gio mime "$type")"
  [[ "$handlers" == *$'\t'"$app_id.desktop"* ]] || fail "Quillmere is not offered for $name ($type): $handlers"
done

printf '<!ELEMENT note (#PCDATA)>\n' >"$work/schema.dtd"
gio launch "$prefix/share/applications/$app_id.desktop" "$work/schema.dtd" &
window="$(wait_for_window 'Quillmere - [schema.dtd]')" ||
  fail "no window titled 'Quillmere - [schema.dtd]' after launching"
pid="$(xdotool getwindowpid "$window")" || fail "the window names no process"
[[ "$(readlink "/proc/$pid/exe")" == "$prefix/bin/quillmere" ]] ||
  fail "the launcher started $(readlink "/proc/$pid/exe"), not the installed program"
xdotool windowfocus --sync "$window"
sleep 0.3
choose_exit
wait_for_exit "$pid" --not-a-child
grep -qF "001=$work/schema.dtd :: " "$prefix/bin/quillmere.INI" ||
  fail "the settings file beside the installed program lacks the file: $(cat "$prefix/bin/quillmere.INI" 2>&1)"
echo "PASS"
