#!/usr/bin/env bash
# The .deb on this machine: made with CPack from the build, installed with dpkg -i, the
# installed launcher run in console mode with the machine's JDK for two application
# folders holding the installed demo example, then removed with dpkg -r, which must
# leave none of the package's files or folders behind.
#
#   deb_test.sh BUILD_DIR SOURCE_DIR
#
# Then the README's guide is followed with the installed tree (TARVEL=/usr).
#
# Needs root (it installs a package) and the package's dependencies; exits 77 (skipped)
# without them, or when a package of the same name is installed already. Runs of this
# test on one machine take turns (a lock in /run/lock).
set -uo pipefail
build=${1:?build dir}
src=${2:?source dir}
package=tarvel-launcher

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}

[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
# A missing tool skips the test with its name, and fails it under CI.
# shellcheck source=../../scripts/lib/testing.sh
source "$(dirname "$0")/../../scripts/lib/testing.sh"
need_tools dpkg dpkg-deb cpack flock javac

exec 9>/run/lock/tarvel-deb-test.lock || skip "cannot open the lock file"
flock -w 600 9 || fail "another run of this test held the lock for 600 s"

# Installed (or half installed) means any state but these two.
known_state() { dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null; }
case $(known_state) in
  '' | not-installed | config-files) ;;
  *) skip "$package is installed on this machine already; the test would replace it" ;;
esac

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-deb.XXXXXX")
installed=
cleanup() {
  [ -n "$installed" ] && dpkg -r "$package" >/dev/null 2>&1
  # The record dpkg keeps of a removed package with maintainer scripts (the ldconfig
  # calls CPack adds) goes too, so that the machine is as it was.
  [ "$(known_state)" = config-files ] && dpkg -P "$package" >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT

# dpkg_locked COMMAND...: runs a dpkg command, waiting (at most 600 s) while another
# package manager holds dpkg's lock.
dpkg_locked() {
  local deadline=$((SECONDS + 600)) out
  while :; do
    out=$("$@" 2>&1) && return 0
    if ! grep -q 'lock' <<<"$out" || [ "$SECONDS" -ge "$deadline" ]; then
      printf '%s\n' "$out"
      return 1
    fi
    sleep 1
  done
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
deb=$(ls "$tmp"/pkg/*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "cpack made no .deb: $(cat "$tmp/cpack.log")"

# Its dependencies, as the package states them.
depends=$(dpkg-deb -f "$deb" Depends)
for name in libqt6widgets6 qt6-qpa-plugins xdg-utils; do
  grep -qw "$name" <<<"$depends" || fail "the package does not depend on $name: $depends"
done
grep -q 'java-runtime' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "no Java runtime recommended"
grep -qw 'python3' <<<"$(dpkg-deb -f "$deb" Suggests)" || fail "python3 is not suggested for the scripts"
missing=()
for dep in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//' | tr -d ' ' | sort -u); do
  dpkg-query -W -f='${Status}' "$dep" 2>/dev/null | grep -q 'install ok installed' || missing+=("$dep")
done
[ ${#missing[@]} -eq 0 ] || skip "the package's dependencies are not installed: ${missing[*]}"

dpkg_locked dpkg -i "$deb" || fail "dpkg -i failed"
installed=1
files=$(dpkg -L "$package") || fail "dpkg -L $package"
for f in /usr/bin/TarvelLauncher /usr/lib/tarvel/libtarvel_ui_qt.so /usr/bin/tarvel-register-java \
  /usr/bin/tarvel-desktop-entry /usr/share/doc/$package/docs/reference.md \
  /usr/share/doc/$package/examples/demo/TarvelLaunch.ini; do
  [ -e "$f" ] || fail "$f was not installed"
done

# One installed launcher, two applications in folders of their own (the installed demo
# example, the second with its own label), each named by its profile file's absolute
# path, with a registered runtime: the JDK that compiled the example's classes. Nothing
# is copied but the application's own files.
home=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")
/usr/bin/tarvel-register-java "$home" "$tmp/registry.reg" >/dev/null || fail "tarvel-register-java"
for name in first second; do
  app=$tmp/$name
  mkdir -p "$app"
  cp -r /usr/share/doc/$package/examples/demo/. "$app/"
  rm -f "$app/demo.sh"
  [ -f "$app/demo.jar" ] || skip "the package holds no demo.jar (the build found no JDK)"
  sed -i "s/^Label=.*/Label=Demo $name/" "$app/TarvelLaunch.ini"
  printf 'Exit\n' | (cd "$app" && env -i PATH=/usr/bin:/bin HOME="$tmp" TARVEL_UI=console \
    TARVEL_REGISTRY="$tmp/registry.reg" timeout 120 /usr/bin/TarvelLauncher demo \
    "$app/TarvelLaunch.ini") >"$tmp/out" 2>"$tmp/err"
  status=$?
  [ "$status" -eq 0 ] || fail "the $name demo ended with status $status: $(cat "$tmp/err")"
  for line in "tray: hint: Demo $name" "tray: icon: $app/demo.ico"; do
    grep -qxF "TarvelLauncher: $line" "$tmp/err" || fail "the $name demo said: $(cat "$tmp/err")"
  done
  grep -q "DemoApp started in $app " "$app/logs/demo.log" 2>/dev/null ||
    fail "the $name demo did not run in its folder: $(cat "$app/logs/demo.log" 2>/dev/null)"
done

# The README's guide, from the installed package.
bash "$src/tests/guide/guide_test.sh" --installed /usr "$src" >"$tmp/guide.log" 2>&1
guide=$?
[ "$guide" -eq 0 ] || fail "the guide's steps with the installed package: $(cat "$tmp/guide.log")"

dpkg_locked dpkg -r "$package" || fail "dpkg -r failed"
installed=
left=()
while IFS= read -r f; do
  case $f in /. | /usr | /usr/bin | /usr/lib | /usr/share | /usr/share/doc) continue ;; esac
  [ -e "$f" ] || [ -L "$f" ] && left+=("$f")
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "dpkg -r left behind: ${left[*]}"
# dpkg may keep a record without files (config-files: the package has a postrm).
case $(known_state) in
  '' | not-installed | config-files) ;;
  *) fail "$package is still installed: $(dpkg-query -W -f='${Status}' "$package")" ;;
esac
dpkg-query -L "$package" 2>/dev/null | grep -q "^/" && fail "dpkg still lists files of $package"
echo "installed, ran the demo and the guide ($(tail -n1 "$tmp/guide.log")), removed without a trace"
