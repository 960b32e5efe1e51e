#!/usr/bin/env bash
# The README's guide on Windows, under Wine, from the .zip alone: the .zip that CPack
# makes of the cross build is unpacked, and the guide's cmd steps (the ```bat block after
# <!-- guide windows -->) run in Wine's cmd: they make C:\hello, copy the launcher and the
# example that the .zip holds, and start hello.bat, here in console mode with the fake
# jvm.dll registered as the Java runtime. hello.bat starts the launcher with "start", so
# the steps' cmd ends while the launcher runs on; what the fake runtime was handed (class
# path, VM options, main class and argument) must be the guide's. demo.bat of the .zip
# does the same. Then the launcher in C:\hello, started from cmd without "start", shows
# the guide's transcript.
#
#   guide_windows_test.sh BUILD_DIR SOURCE_DIR WINE_RUN PREFIX
set -uo pipefail
build=${1:?build dir}
src=${2:?source dir}
wine_run=${3:?wine-run}
prefix=${4:?wine prefix}
source "$src/scripts/lib/poll.sh"

fail() {
  echo "FAILED: $*"
  [ -f "${tmp:-/nonexistent}/err" ] && { echo "--- standard error:"; cat "$tmp/err"; }
  exit 1
}
for tool in cpack unzip pgrep; do
  if ! command -v "$tool" >/dev/null; then
    [ "${CI:-}" = true ] && fail "$tool is not installed"
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-wguide.XXXXXX")
export WINEPREFIX=$prefix
key='HKLM\SOFTWARE\JavaSoft\Java Runtime Environment\1.3'
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  "$wine_run" "$prefix" reg delete 'HKLM\SOFTWARE\JavaSoft' /f >/dev/null 2>&1
  rm -rf "$prefix/drive_c/hello" "$tmp"
}
trap cleanup EXIT
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# The process ids of the launchers of this Wine prefix whose command line holds $1.
launchers() {
  local pid
  for pid in $(pgrep -f -- "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "$pid"
  done
}
# Runs batch file $1 in Wine's cmd with the fake runtime's log $2; it must end with 0
# while the launcher it starts (command line holding $3) runs on and calls main. That
# launcher is ended afterwards.
starts_and_leaves() {
  local batch=$1 log=$2 pattern=$3 pid
  (cd "$work" && TARVEL_UI=console FAKEJVM_LOG="$(winpath "$log")" \
    timeout 120 "$wine_run" "$prefix" cmd /c "$batch" </dev/null >"$tmp/out" 2>"$tmp/err")
  local status=$?
  [ "$status" -eq 0 ] || fail "$batch ended with status $status"
  poll 60 grep -q '^main ' "$log" || fail "$batch: main was not called"
  pid=$(launchers "$pattern")
  [ -n "$pid" ] || fail "$batch: the launcher is not running after its console ended"
  started+=($pid)
  # shellcheck disable=SC2086
  kill $pid
  poll 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "$batch: the launcher did not end"
  started=()
}
# Every line of $2 is a line of the fake runtime's log $1.
handed() {
  local calls call
  calls=$(tr -d '\r' <"$1")
  while read -r call; do
    grep -qxF -- "$call" <<<"$calls" || fail "the runtime was not handed: $call
$calls"
  done <<<"$2"
}

cpack --config "$build/CPackConfig.cmake" -G ZIP -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
work=$tmp/work
mkdir -p "$work"
unzip -q "$tmp"/pkg/TarvelLauncher-1.0.0-win64.zip -d "$work" || fail "cannot unzip the package"
for f in TarvelLauncher.exe TarvelLaunch.ini demo.bat demo.cfg demo.ico demo.jar \
  hello/TarvelLaunch.ini hello/hello.cfg hello/hello.bat hello/hello.jar hello/hello.ico; do
  [ -f "$work/TarvelLauncher-1.0.0-win64/$f" ] || fail "the .zip holds no $f"
done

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

# The guide's steps, ending with hello.bat; JARS_DIR, set by hello.bat, puts hello.jar on
# the class path.
starts_and_leaves steps.bat "$tmp/hello.log" 'hello\\TarvelLauncher.exe hello'
handed "$tmp/hello.log" 'option -Djava.class.path=C:\hello;C:\hello\hello.jar
option -Xmx128m
option -Dhello.title=Hello from the tray
findclass org/example/hello/HelloApp
main arg[0]=hello.cfg'

# The demo's batch file of the .zip, started from another folder.
starts_and_leaves 'TarvelLauncher-1.0.0-win64\demo.bat' "$tmp/demo.log" \
  'win64\\TarvelLauncher.exe demo'
handed "$tmp/demo.log" 'findclass org/tarvel/demo/DemoApp
main arg[0]=demo.cfg'
grep -q '^option -Djava.class.path=.*\\demo.jar' "$tmp/demo.log" || fail "demo.jar is not on the class path"

# The folder's launcher started from cmd without "start", which keeps its console and
# reads the menu's commands there: the guide's transcript.
printf '@echo off\r\ncd /d C:\\hello\r\nset "JARS_DIR=C:\\hello\\"\r\nTarvelLauncher.exe hello\r\n' \
  >"$work/direct.bat"
printf 'Edit Logs\r\nabout\r\nExit\r\n' >"$tmp/input"
(cd "$work" && TARVEL_UI=console FAKEJVM_LOG="$(winpath "$tmp/direct.log")" \
  timeout 120 "$wine_run" "$prefix" cmd /c direct.bat <"$tmp/input" >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" -eq 0 ] || fail "the launcher in C:\\hello ended with status $status"
expected='TarvelLauncher: tray: hint: Hello
TarvelLauncher: tray: icon: C:\hello\hello.ico
TarvelLauncher: start: notepad C:\hello\logs/hello.log
TarvelLauncher: about: About - Hello'
transcript=$(grep '^TarvelLauncher: ' "$tmp/err" | tr -d '\r')
[ "$transcript" = "$expected" ] || fail "the transcript differs from the guide's; expected:
$expected"
echo "the guide's Windows steps from the .zip started HelloApp from C:\\hello and left no console"
