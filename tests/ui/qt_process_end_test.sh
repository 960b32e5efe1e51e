#!/usr/bin/env bash
# The Qt backend's ends that start in the Java VM, on a virtual X display with a tray
# host; the backend's trace (TARVEL_UI_TRACE=1) says what was shown:
#   1. the runtime ends the process while the VM is being created (HotSpot given -Xmx1k
#      through JAVA_TOOL_OPTIONS): the failed creation is shown with the runtime's text
#      in a message box, and the launcher ends with status 1 once it is answered;
#   2. SIGTERM, SIGINT and SIGHUP while the message loop runs: the hosted application's
#      shutdown hook runs and the status is 128 + n;
#   3. System.exit(5) on a hosted thread: the hook runs and the status is 5.
# No end may make Qt complain (a timer stopped from another thread, ...).
#
#   qt_process_end_test.sh LAUNCHER PROBE_JAR [LIBJVM]
#
# PROBE_JAR holds org.tarvel.e2e.Probe (its shutdown hook writes probe-hook.txt; a file
# probe-exit.txt makes it call System.exit). Exits 77 (skipped) when the desktop tools,
# the probe or a Java runtime are missing.
set -uo pipefail

launcher=${1:?launcher}
probe_jar=${2:-}
libjvm=${3:-}

# shellcheck source=../../scripts/lib/desktop-test.sh
source "$(dirname "$0")/../../scripts/lib/desktop-test.sh"

need_tools Xvfb trayer xdotool
if [ -z "$libjvm" ] || [ ! -f "$libjvm" ]; then
  libjvm=$(ls /usr/lib/jvm/*/lib/server/libjvm.so 2>/dev/null | head -n1)
fi
[ -n "$libjvm" ] || missing "no Java runtime under /usr/lib/jvm"
[ -n "$probe_jar" ] && [ -f "$probe_jar" ] || missing "the hosted test classes (they need the JDK)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-qt-vm-end.XXXXXX")
xvfb_pid='' trayer_pid='' launcher_pid=''
stop_at_exit launcher_pid trayer_pid xvfb_pid

running() { kill -0 "$launcher_pid" 2>/dev/null; }
ended() { ! running; }

poll 120 test -x "$launcher" || fail "no launcher at $launcher"

start_tray_desktop "$tmp" || fail "$desktop_error"

dir="$tmp/launcher"
mkdir -p "$dir" "$tmp/system" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$launcher" "$dir/TarvelLauncher"
# The Qt module travels with the executable: it is looked for beside it.
module="$(dirname "$launcher")/libtarvel_ui_qt.so"
[ -f "$module" ] || missing "the Qt module beside $launcher"
cp "$module" "$dir/"
cp "$(dirname "$0")/../../demo/demo.ico" "$dir/app.ico" || fail "no demo icon"
printf '[app]\nMainClass=org.example.App\nIcon=app.ico\nLabel=Ends\n' >"$dir/TarvelLaunch.ini"
printf '[probe]\nMainClass=org.tarvel.e2e.Probe\nIcon=app.ico\nLabel=Probe\n' >>"$dir/TarvelLaunch.ini"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"RuntimeLib"="%s"\n' \
  "$libjvm" >"$tmp/registry.reg"

err_log="$tmp/stderr.log"
# start_launcher PROFILE [VAR=VALUE...]: starts the launcher in the background.
start_launcher() {
  local profile=$1
  shift
  rm -f "$dir"/probe-*.txt
  (
    cd "$dir" &&
      exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
        DISPLAY="$DISPLAY" TARVEL_UI=qt TARVEL_UI_TRACE=1 CLASSPATH="$probe_jar" \
        TARVEL_REGISTRY="$tmp/registry.reg" TARVEL_SYSTEM_DIR="$tmp/system" "$@" \
        "$dir/TarvelLauncher" "$profile"
  ) </dev/null >"$tmp/stdout.log" 2>"$err_log" &
  launcher_pid=$!
}
# finish STATUS WHAT: waits for the end (bounded) and checks its status and Qt's silence.
finish() {
  poll 30 ended || fail "$2: the launcher did not end"
  wait "$launcher_pid"
  local status=$?
  launcher_pid=''
  [ "$status" -eq "$1" ] || fail "$2: exit status $status, not $1"
  if grep -q 'QObject::\|QThread\|QSocketNotifier' "$err_log"; then fail "$2: Qt complained at the end"; fi
  echo "$2: status $status"
}

# 1. The runtime ends the process during the creation.
start_launcher app JAVA_TOOL_OPTIONS=-Xmx1k
report='TarvelLauncher: message: Error [TrayRestartClick]: Could not create JVM\r'
has_report() { grep -qF -- "$report" "$err_log"; }
# The first message (or the launcher's end) decides; it must be the report, shown while
# the launcher is still there.
decided() { grep -q '^TarvelLauncher: \(message\|error\): ' "$err_log" || ended; }
poll 60 decided || fail "neither a message nor an end"
has_report || fail "no report of the failed creation"
grep -F -- "$report" "$err_log" | grep -qF 'Too small maximum heap' ||
  fail "the report lacks the runtime's explanation"
poll 10 visible_window '^TarvelLauncher$' || fail "no message box"
running || fail "the launcher ended before the message was answered"
xdotool key Return
finish 1 "end during the creation"

# 2 and 3. Ends while the message loop runs: the probe's thread is alive once its file
# is there, and the loop serves by then (main has returned).
alive() { [ -f "$dir/probe-alive.txt" ]; }
hook_ran() { [ -f "$dir/probe-hook.txt" ]; }
for sig in TERM INT HUP; do
  start_launcher probe
  poll 60 alive || fail "SIG$sig: the hosted application did not start"
  kill -s "$sig" "$launcher_pid"
  case $sig in TERM) n=15 ;; INT) n=2 ;; HUP) n=1 ;; esac
  finish $((128 + n)) "SIG$sig"
  hook_ran || fail "SIG$sig: the shutdown hook did not run"
done
start_launcher probe
poll 60 alive || fail "System.exit: the hosted application did not start"
echo 5 >"$dir/probe-exit.txt"
finish 5 "System.exit(5)"
hook_ran || fail "System.exit: the shutdown hook did not run"
echo "PASSED"
