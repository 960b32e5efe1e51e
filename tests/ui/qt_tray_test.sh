#!/usr/bin/env bash
# The Qt backend for real: the launcher in a temporary launcher directory with the demo
# profile, on a virtual X display with a tray host (trayer). The test finds the tray icon
# window, opens its menu with a right-button press and checks the items, opens About
# from the menu and finds its window, takes a screenshot, and ends the launcher with Exit,
# which must give exit status 0. The backend's trace (TARVEL_UI_TRACE=1) tells what the
# launcher did; the windows are found with xwininfo and xdotool.
#
#   qt_tray_test.sh LAUNCHER BIN_DIR OUT_DIR [LIBJVM]
#
# BIN_DIR holds the demo's files (TarvelLaunch.ini, demo.cfg, demo.ico, demo.jar); the
# screenshot is written to OUT_DIR/qt_tray_test.png. With a Java runtime (LIBJVM, or one
# under /usr/lib/jvm) and demo.jar the demo application really runs; without, the
# launcher reports that no runtime was found and stays in the tray with its built-in
# icon. Exits 77 (skipped) when the desktop tools are missing.
set -uo pipefail

launcher=${1:?launcher}
bin_dir=${2:?bin dir}
out_dir=${3:?out dir}
libjvm=${4:-}

# shellcheck source=../../scripts/lib/desktop-test.sh
source "$(dirname "$0")/../../scripts/lib/desktop-test.sh"

need_tools Xvfb trayer xdotool xwininfo xprop import

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-qt-tray.XXXXXX")
xvfb_pid='' trayer_pid='' launcher_pid=''
stop_at_exit launcher_pid trayer_pid xvfb_pid

transcript_has() { grep -qxF -- "TarvelLauncher: $1" "$err_log"; }
count_lines() { grep -cxF -- "TarvelLauncher: $1" "$err_log"; }

# The launcher may still be being built.
poll 120 test -x "$launcher" || fail "no launcher at $launcher"

# A virtual display of its own, and the tray host on it.
start_tray_desktop "$tmp" || fail "$desktop_error"

# The launcher directory: the launcher and the demo's files, a registry file naming the
# runtime, an empty system directory.
dir="$tmp/launcher"
mkdir -p "$dir" "$tmp/system" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$launcher" "$dir/TarvelLauncher"
# The Qt module travels with the executable: it is looked for beside it.
for f in TarvelLaunch.ini demo.cfg demo.ico demo.jar libtarvel_ui_qt.so; do
  [ -f "$bin_dir/$f" ] && cp "$bin_dir/$f" "$dir/"
done
[ -f "$dir/TarvelLaunch.ini" ] || fail "no demo profile in $bin_dir"
if [ -z "$libjvm" ] || [ ! -f "$libjvm" ]; then
  libjvm=$(ls /usr/lib/jvm/*/lib/server/libjvm.so 2>/dev/null | head -n1)
fi
with_runtime=false
printf 'REGEDIT4\n\n' >"$tmp/registry.reg"
if [ -n "$libjvm" ] && [ -f "$dir/demo.jar" ]; then
  with_runtime=true
  printf '[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"RuntimeLib"="%s"\n' \
    "$libjvm" >>"$tmp/registry.reg"
fi
echo "display $DISPLAY, runtime: ${with_runtime} ${libjvm}"

err_log="$tmp/stderr.log"
(
  cd "$dir" &&
    exec env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
      DISPLAY="$DISPLAY" TARVEL_UI=qt TARVEL_UI_TRACE=1 \
      TARVEL_REGISTRY="$tmp/registry.reg" TARVEL_SYSTEM_DIR="$tmp/system" TARVEL_JVM_DIRS= \
      JARS_DIR="$dir" \
      "$dir/TarvelLauncher" demo
) </dev/null >"$tmp/stdout.log" 2>"$err_log" &
launcher_pid=$!

if $with_runtime; then
  poll 60 transcript_has "tray: icon: $dir/demo.ico" || fail "the profile's icon was not loaded"
  transcript_has "tray: hint: Tarvel Demo" || fail "no tray tip"
else
  # The standard exception report comes first; OK (Return) closes it.
  poll 60 grep -q '^TarvelLauncher: error: ' "$err_log" || fail "no exception report"
  poll 10 visible_window '^TarvelLauncher$' || fail "no exception report window"
  xdotool key Return
fi

# The tray icon: the launcher's window embedded in the tray host's panel.
poll 30 has_tray_icon || fail "no tray icon in the panel"
tray=$(tray_icon_window)
eval "$(xdotool getwindowgeometry --shell "$tray")"
x=$((X + WIDTH / 2))
y=$((Y + HEIGHT / 2))
echo "tray icon window $tray at $X,$Y size ${WIDTH}x$HEIGHT"

menu_line="menu: Edit Logs|Edit Configuration|-|About|-|Exit"

# open_menu N: right-button press on the icon; the menu must open (its N-th showing)
# while the button is still down.
open_menu() {
  # Two presses on the icon within Qt's double-click interval (400 ms) make a double
  # click, not a second press: let that interval pass since the last press.
  sleep 0.5
  xdotool mousemove "$x" "$y" mousedown 3
  menu_shown() { [ "$(count_lines "$menu_line")" -ge "$1" ]; }
  poll 10 menu_shown "$1" || fail "the menu did not open on the press"
  xdotool mouseup 3
}

# choose N: takes the N-th item from the bottom of the open menu (separators do not
# count: 1 is Exit, 2 is About). The pointer leaves the menu first, so that no item is
# highlighted; then each Up moves the highlight one item up from the bottom (a menu
# wraps round from no item to its last). A press that reaches the menu before it has
# taken the keyboard changes nothing and is sent again.
choose() {
  local menu moved=0 before tries
  menu=$(poll_menu) || fail "no menu window"
  xdotool mousemove 0 $((768 - 1))
  # Wait until the picture is still: the highlight under the pointer is gone.
  local last="" now
  for tries in $(seq 1 50); do
    now=$(window_picture "$menu")
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.1
  done
  for tries in $(seq 1 40); do
    before=$(window_picture "$menu")
    xdotool key Up
    moved_on() { [ "$(window_picture "$menu")" != "$before" ]; }
    poll 1 moved_on || continue
    moved=$((moved + 1))
    if [ "$moved" -eq "$1" ]; then
      xdotool key Return
      return 0
    fi
  done
  fail "could not highlight item $1 from the bottom of the menu"
}
poll_menu() {
  local tries w
  for tries in $(seq 1 100); do
    w=$(menu_window "$tray") && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

open_menu 1
if command -v import >/dev/null; then
  import -window root "$out_dir/qt_tray_menu.png" && echo "screenshot: $out_dir/qt_tray_menu.png"
fi
choose 2  # About
about_title="About - Tarvel Demo"
$with_runtime || about_title="About - "
poll 10 transcript_has "about: $about_title" || fail "About was not shown"
poll 10 visible_window "^${about_title}\$" || fail "no window named \"$about_title\""

if command -v import >/dev/null; then
  import -window root "$out_dir/qt_tray_test.png" && echo "screenshot: $out_dir/qt_tray_test.png"
fi

# A double click with the middle button on the icon shows About too.
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 2
about_twice() { [ "$(count_lines "about: $about_title")" -ge 2 ]; }
poll 10 about_twice || fail "a middle double click on the icon did not show About"

open_menu 2
choose 1  # Exit
for _ in $(seq 1 300); do
  kill -0 "$launcher_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$launcher_pid" 2>/dev/null && fail "the launcher did not end after Exit"
wait "$launcher_pid"
status=$?
launcher_pid=''
[ "$status" -eq 0 ] || fail "exit status $status"
echo "--- launcher's standard error:"
cat "$err_log"
echo "PASSED"
