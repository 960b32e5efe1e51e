#!/usr/bin/env bash
# The Qt backend on the second screen of a display (DISPLAY=:N.1) whose tray host runs
# on that screen: the launcher looks for the tray of its own screen, embeds its icon
# there and does not say that there is no tray. The hosted main is the fake runtime's.
#
#   qt_second_screen_test.sh LAUNCHER FAKEJVM ICON
set -uo pipefail

launcher=${1:?launcher}
fakejvm=${2:?fake runtime library}
icon=${3:?icon}

# shellcheck source=../../scripts/lib/desktop-test.sh
source "$(dirname "$0")/../../scripts/lib/desktop-test.sh"
need_tools Xvfb trayer xdotool xwininfo

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-qt-screen.XXXXXX")
xvfb_pid='' trayer_pid='' launcher_pid=''
stop_at_exit launcher_pid trayer_pid xvfb_pid

module="$(dirname "$launcher")/libtarvel_ui_qt.so"
[ -f "$module" ] || missing "the Qt module beside $launcher"

tray_screen=1 start_tray_desktop "$tmp" -screen 1 800x600x24 || fail "$desktop_error"

dir="$tmp/launcher"
mkdir -p "$dir" "$tmp/system" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$launcher" "$dir/TarvelLauncher"
cp "$module" "$icon" "$dir/"
printf '[app]\nMainClass=org.example.App\nIcon=%s\nLabel=Second Screen\n' "$(basename "$icon")" \
  >"$dir/TarvelLaunch.ini"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"RuntimeLib"="%s"\n' \
  "$fakejvm" >"$tmp/registry.reg"

err_log="$tmp/stderr.log"
(
  cd "$dir" &&
    exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
      DISPLAY="$DISPLAY.1" TARVEL_UI=qt TARVEL_REGISTRY="$tmp/registry.reg" \
      TARVEL_SYSTEM_DIR="$tmp/system" TARVEL_JVM_DIRS= "$dir/TarvelLauncher" app
) </dev/null >"$tmp/stdout.log" 2>"$err_log" &
launcher_pid=$!

poll 30 has_tray_icon || fail "no tray icon in the panel on screen 1 of $DISPLAY"
! grep -q 'no system tray' "$err_log" || fail "the launcher did not see the tray of its screen"
kill -TERM "$launcher_pid"
ended() { ! kill -0 "$launcher_pid" 2>/dev/null; }
poll 30 ended || fail "SIGTERM did not end the launcher"
wait "$launcher_pid"
status=$?
launcher_pid=''
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM, not 143"
echo "PASSED"
