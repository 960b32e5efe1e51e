#!/usr/bin/env bash
# The .tar.gz: made with CPack from the build, unpacked, and the unpacked tree moved to
# another directory. Its launcher must still find its Qt module (in ../lib/tarvel/
# relative to itself) and name no path of the build; a copy of the executable alone
# says that the module was not found and where it was looked for.
#
#   tgz_test.sh BUILD_DIR
set -uo pipefail
build=${1:?build dir}

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in cpack tar strings; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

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
  bin/tarvel-png-to-ico share/doc/tarvel-launcher/README.md; do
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
echo "the moved tree found its module; a lone copy said where it looked"
