#!/usr/bin/env bash
# The .tar.gz: made with CPack from the build, unpacked, and the unpacked tree moved to
# another directory. Its launcher must still find its Qt module (in ../lib/tarvel/
# relative to itself) and name no path of the build; a copy of the executable alone
# says that the module was not found and where it was looked for. The moved launcher
# serves an application in a folder of its own, named by the profile file's absolute
# path: the module still comes from the launcher's tree, the icon from the application's
# folder, the class path from the start directory (the build's fake runtime stands in
# for Java).
#
#   tgz_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=${1:?build dir}
src=${2:?source dir}
source "$src/scripts/lib/poll.sh"

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}
# A missing tool skips the test with its name, and fails it under CI.
# shellcheck source=../../scripts/lib/testing.sh
source "$(dirname "$0")/../../scripts/lib/testing.sh"
need_tools cpack tar strings

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-tgz.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G TGZ -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
archive=$(ls "$tmp"/pkg/*.tar.gz 2>/dev/null | head -n1)
[ -n "$archive" ] || fail "cpack made no .tar.gz"
mkdir -p "$tmp/unpacked" "$tmp/other/place"
tar -xzf "$archive" -C "$tmp/unpacked" || fail "cannot unpack $archive"
top=$(ls "$tmp/unpacked")
mv "$tmp/unpacked/$top" "$tmp/other/place/moved" || fail "cannot move the tree"
tree=$tmp/other/place/moved
for f in bin/TarvelLauncher lib/tarvel/libtarvel_ui_qt.so bin/tarvel-register-java \
  bin/tarvel-png-to-ico bin/tarvel-desktop-entry share/doc/tarvel-launcher/README.md \
  share/doc/tarvel-launcher/docs/reference.md share/doc/tarvel-launcher/docs/runtimes.md; do
  [ -e "$tree/$f" ] || fail "the archive holds no $f"
done
if strings "$tree/bin/TarvelLauncher" | grep -qF "$build"; then
  fail "the executable names the build directory $build"
fi

# run DIR: the launcher of DIR asked for the Qt backend on Qt's offscreen platform
# (which has no tray, so it then runs in console mode); its standard error.
run() {
  env -i PATH=/usr/bin:/bin HOME="$tmp" TARVEL_UI=qt DISPLAY=:none QT_QPA_PLATFORM=offscreen \
    TARVEL_TRACE_STARTUP=1 timeout 60 "$1/TarvelLauncher" </dev/null 2>&1 >/dev/null
}
moved=$(run "$tree/bin")
grep -q 'startup: toolkit module loaded' <<<"$moved" ||
  fail "the moved tree's launcher did not load its module: $moved"

mkdir -p "$tmp/alone"
cp "$tree/bin/TarvelLauncher" "$tmp/alone/"
alone=$(run "$tmp/alone")
grep -q 'startup: toolkit module loaded' <<<"$alone" && fail "a lone copy loaded a module: $alone"
expected="the Qt module was not found (looked for $tmp/alone/libtarvel_ui_qt.so and $tmp/alone/../lib/tarvel/libtarvel_ui_qt.so)"
grep -qF "$expected" <<<"$alone" || fail "a lone copy did not say where it looked: $alone"
# An application folder elsewhere, named by its profile file's absolute path.
fakejvm=$build/tests/fakejvm/lib/server/libjvm.so
[ -f "$fakejvm" ] || fail "the build has no fake runtime ($fakejvm)"
app=$tmp/apps/pinger
mkdir -p "$app" "$tmp/start"
cp "$src/demo/demo.ico" "$app/pinger.ico"
printf '[pinger]\nMainClass=org.example.Pinger\nIcon=pinger.ico\nLabel=Pinger\n' >"$app/TarvelLaunch.ini"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"RuntimeLib"="%s"\n' \
  "$fakejvm" >"$tmp/registry.reg"
(cd "$tmp/start" && exec env -i PATH=/usr/bin:/bin HOME="$tmp" TARVEL_UI=qt DISPLAY=:none \
  QT_QPA_PLATFORM=offscreen TARVEL_TRACE_STARTUP=1 TARVEL_UI_TRACE=1 TARVEL_JVM_DIRS= \
  TARVEL_REGISTRY="$tmp/registry.reg" FAKEJVM_LOG="$tmp/fake.log" \
  "$tree/bin/TarvelLauncher" pinger "$app/TarvelLaunch.ini" </dev/null >/dev/null 2>"$tmp/app.err") &
launcher=$!
started() { grep -q '^main argc=' "$tmp/fake.log" 2>/dev/null; }
poll 60 started || { kill "$launcher" 2>/dev/null; fail "the application was not started: $(cat "$tmp/app.err")"; }
kill -TERM "$launcher"
wait "$launcher"
said=$(cat "$tmp/app.err")
grep -q 'startup: toolkit module loaded' <<<"$said" || fail "no Qt module with the application's folder: $said"
grep -qxF "TarvelLauncher: tray: icon: $app/pinger.ico" <<<"$said" ||
  fail "the icon did not come from the application's folder: $said"
grep -qxF "option -Djava.class.path=$tmp/start" "$tmp/fake.log" ||
  fail "the class path is not the start directory's: $(cat "$tmp/fake.log")"
echo "the moved tree found its module and served an application's folder; a lone copy said where it looked"
