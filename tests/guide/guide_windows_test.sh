#!/usr/bin/env bash
# The README's guide on Windows, under Wine: the .zip that CPack makes of the cross
# build is unpacked beside the guide's example files (with hello.jar and hello.ico made
# as on Linux), and the guide's cmd steps (the ```bat block after <!-- guide windows -->)
# run in Wine's cmd: they make C:\hello, copy the files and start hello.bat, here in
# console mode with the fake jvm.dll registered as the Java runtime. The transcript and
# what the fake runtime was handed (class path, VM options, main class and argument)
# must be the guide's.
#
#   guide_windows_test.sh BUILD_DIR SOURCE_DIR WINE_RUN PREFIX
set -uo pipefail
build=${1:?build dir}
src=${2:?source dir}
wine_run=${3:?wine-run}
prefix=${4:?wine prefix}

fail() {
  echo "FAILED: $*"
  [ -f "${tmp:-/nonexistent}/err" ] && { echo "--- standard error:"; cat "$tmp/err"; }
  exit 1
}
for tool in cpack unzip javac jar python3; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-wguide.XXXXXX")
export WINEPREFIX=$prefix
key='HKLM\SOFTWARE\JavaSoft\Java Runtime Environment\1.3'
cleanup() {
  "$wine_run" "$prefix" reg delete 'HKLM\SOFTWARE\JavaSoft' /f >/dev/null 2>&1
  rm -rf "$prefix/drive_c/hello" "$tmp"
}
trap cleanup EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
work=$tmp/work
mkdir -p "$work/hello"
unzip -q "$tmp"/pkg/TarvelLauncher-1.0.0-win64.zip -d "$work" || fail "cannot unzip the package"
[ -f "$work/TarvelLauncher-1.0.0-win64/TarvelLauncher.exe" ] || fail "the .zip holds no TarvelLauncher.exe"
for f in TarvelLaunch.ini demo.bat demo.cfg demo.ico; do
  [ -f "$work/TarvelLauncher-1.0.0-win64/$f" ] || fail "the .zip holds no $f"
done
guide=$src/docs/guide/hello
cp "$guide/TarvelLaunch.ini" "$guide/hello.cfg" "$guide/hello.bat" "$work/hello/"
javac --release 11 -d "$tmp/classes" "$guide/src/org/example/hello/HelloApp.java" || fail "javac"
jar --create --file "$work/hello/hello.jar" -C "$tmp/classes" . || fail "jar"
"$src/scripts/png-to-ico" "$guide/hello.png" "$work/hello/hello.ico" || fail "png-to-ico"

# The fake runtime, registered as a Java 2 runtime.
mkdir -p "$tmp/jre/bin/classic"
cp "$build/bin/win32-fakejvm/jvm.dll" "$tmp/jre/bin/classic/" || fail "no fake jvm.dll"
"$wine_run" "$prefix" reg add "$key" /v RuntimeLib /d "$(winpath "$tmp/jre/bin/classic/jvm.dll")" /f >/dev/null 2>&1 &&
  "$wine_run" "$prefix" reg add "$key" /v JavaHome /d "$(winpath "$tmp/jre")" /f >/dev/null 2>&1 ||
  fail "cannot register the fake runtime"

awk '/^<!-- guide windows -->$/ {take = 1; next}
     take && /^```bat$/ {inside = 1; next}
     inside && /^```$/ {exit}
     inside {printf "%s\r\n", $0}' "$src/README.md" >"$work/steps.bat"
[ -s "$work/steps.bat" ] || fail "no Windows steps in the README"
rm -rf "$prefix/drive_c/hello"

printf 'Edit Logs\r\nabout\r\nExit\r\n' >"$tmp/input"
(cd "$work" && TARVEL_UI=console FAKEJVM_LOG="$(winpath "$tmp/fake.log")" \
  timeout 120 "$wine_run" "$prefix" cmd /c steps.bat <"$tmp/input" >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" -eq 0 ] || fail "the guide's steps ended with status $status"
expected='TarvelLauncher: tray: hint: Hello
TarvelLauncher: tray: icon: C:\hello\hello.ico
TarvelLauncher: start: notepad C:\hello\logs/hello.log
TarvelLauncher: about: About - Hello'
transcript=$(grep '^TarvelLauncher: ' "$tmp/err" | tr -d '\r')
[ "$transcript" = "$expected" ] || fail "the transcript differs from the guide's; expected:
$expected"
calls=$(tr -d '\r' <"$tmp/fake.log")
for call in 'option -Djava.class.path=C:\hello;C:\hello\hello.jar' 'option -Xmx128m' \
  'option -Dhello.title=Hello from the tray' 'findclass org/example/hello/HelloApp' \
  'main arg[0]=hello.cfg'; do
  grep -qxF -- "$call" <<<"$calls" || fail "the runtime was not handed: $call
$calls"
done
echo "the guide's Windows steps started HelloApp from C:\\hello"
