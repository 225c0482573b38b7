#!/usr/bin/env bash
# The Debian package as a user meets it: builds it from the sources (a
# Release build of the program in a folder of its own, kept between runs),
# checks it with lintian, installs it with apt-get, lets an ordinary user use
# the installed program under a virtual X server (use_installed.sh), then
# removes the package and checks that every file it installed is gone.
# Installing packages needs root with apt-get and dpkg; anywhere else the
# test skips (exit 77).
# Usage: install_with_apt.sh SOURCE_DIR BUILD_DIR [COMPILER_LAUNCHER]
set -euo pipefail

source_dir="$1" build="$2" launcher="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/lib/x11.sh"

skip() {
  echo "SKIP: $*"
  exit 77
}
[[ $(id -u) -eq 0 ]] || skip "installing a package needs root"
for tool in apt-get dpkg dpkg-shlibdeps lintian runuser xvfb-run; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (bash scripts/setup.sh installs it)"
done
# One run at a time on this machine: the package and its files are the
# machine's, not the test's.
exec 9>/run/lock/quillmere-package-test.lock
flock 9
if dpkg-query -W -f='${Status}' quillmere 2>/dev/null | grep -q installed; then
  skip "quillmere is installed on this machine; the test would replace and remove it"
fi

work="$(mktemp -d)"
chmod 755 "$work"
trap 'apt-get purge -y -qq quillmere >/dev/null 2>&1 || true; rm -rf "$work"' EXIT

echo "Building the package in $build"
start=$SECONDS
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQM_SANITIZE=OFF \
  -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=OFF ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
  >"$work/configure.log" || fail "configure: $(cat "$work/configure.log")"
cmake --build "$build" -j2 >"$work/build.log" || fail "build: $(tail -30 "$work/build.log")"
rm -f "$build"/quillmere_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
echo "Built in $((SECONDS - start)) s"
debs=("$build"/quillmere_*_"$(dpkg --print-architecture)".deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "no single package in $build: ${debs[*]}"
deb="${debs[0]}"

lintian --fail-on error "$deb" || fail "lintian reports errors"
[[ "$(dpkg-deb -f "$deb" Section)" == editors ]] || fail "section: $(dpkg-deb -f "$deb" Section)"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libc6 fonts-ipafont-mincho fonts-ipafont-gothic qt6-translations-l10n; do
  [[ "$depends" == *"$package"* ]] || fail "the package does not depend on $package: $depends"
done

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 "$deb" \
  >"$work/apt.log" 2>&1 || fail "apt-get install: $(cat "$work/apt.log")"
mapfile -t installed < <(dpkg -L quillmere)
app_id=com.farrowgate.Quillmere
for file in /usr/bin/quillmere /usr/share/applications/$app_id.desktop \
  /usr/share/metainfo/$app_id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  /usr/share/doc/quillmere/copyright /usr/share/doc/quillmere/changelog.gz; do
  printf '%s\n' "${installed[@]}" | grep -qx "$file" || fail "the package lacks $file"
  [[ -f "$file" ]] || fail "not installed: $file"
done
# The desktop's file-type table, rebuilt by its trigger, offers the program.
grep -q "$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "the installed launcher's file types are not in the desktop's table"

# An ordinary user with a home of the test's own and a clean environment.
# The X server runs with -noreset, as in the end-to-end tests: the program
# is started again right after it left, when a resetting server can refuse
# the connection.
home="$work/home" runtime="$work/runtime"
mkdir "$home" "$runtime"
chmod 700 "$runtime"
chown nobody:nogroup "$home" "$runtime"
cp "$here/use_installed.sh" "$here/../e2e/lib/x11.sh" "$work/"
runuser -u nobody -- env -i HOME="$home" USER=nobody LOGNAME=nobody PATH=/usr/bin:/bin \
  LANG=ja_JP.UTF-8 XDG_RUNTIME_DIR="$runtime" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$work/use_installed.sh" ||
  fail "the installed program did not keep the user's settings"
[[ ! -e /usr/bin/quillmere.INI ]] || fail "a settings file was written beside /usr/bin/quillmere"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 quillmere \
  >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
for path in "${installed[@]}"; do
  # A folder the package shared with others stays while they have files in it.
  if [[ -d "$path" && ! -L "$path" ]]; then
    [[ -n "$(ls -A "$path")" ]] || fail "an empty folder stayed behind: $path"
  elif [[ -e "$path" || -L "$path" ]]; then
    fail "still there after removal: $path"
  fi
done
[[ ! -e /usr/share/doc/quillmere ]] || fail "/usr/share/doc/quillmere stayed behind"
! grep -q "$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "the desktop's file-type table still offers the removed program"
echo "PASS"
