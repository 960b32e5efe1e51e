# The desktop tests' shared steps (sourced, not run): a virtual X display with a tray
# host (trayer) on it, the windows the tests look for there, and the clean-up at the
# end. Sources poll.sh, xvfb.sh and testing.sh.
lib_dir=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=poll.sh
source "$lib_dir/poll.sh"
# shellcheck source=xvfb.sh
source "$lib_dir/xvfb.sh"
# shellcheck source=testing.sh
source "$lib_dir/testing.sh"

# fail WHAT: the test has failed; the launcher's standard error ($err_log, once set)
# is shown with the reason.
fail() {
  echo "FAILED: $*"
  if [ -n "${err_log:-}" ] && [ -f "$err_log" ]; then
    echo "--- launcher's standard error:"
    cat "$err_log"
  fi
  exit 1
}

# stop_at_exit VAR...: when the script ends, however it ends, the processes whose ids
# the variables VAR then hold are ended (in that order) and waited for, and the
# directory named by $tmp is removed. Empty a variable once its process has been waited
# for: its id may be given to another process by then.
desktop_pid_vars=()
stop_at_exit() {
  desktop_pid_vars+=("$@")
  trap desktop_clean_up EXIT
}
desktop_clean_up() {
  local var pid
  for var in "${desktop_pid_vars[@]}"; do
    pid=${!var:-}
    [ -n "$pid" ] && { kill "$pid" && wait "$pid"; } 2>/dev/null
  done
  [ -n "${tmp:-}" ] && rm -rf "$tmp"
}

# start_tray_desktop DIR [XVFB_ARGS...]: a virtual display of its own (DISPLAY,
# xvfb_pid) with trayer on it (trayer_pid; on screen $tray_screen of the display when
# that is set), whose panel window is then in $panel. The logs go to DIR. False, with
# the reason in $desktop_error, when either does not start.
start_tray_desktop() {
  local dir=$1
  shift
  if ! start_private_xvfb "$dir/xvfb.log" "$@"; then
    desktop_error="Xvfb did not start: $(cat "$dir/xvfb.log")"
    return 1
  fi
  xvfb_pid=$XVFB_PID
  DISPLAY=$DISPLAY${tray_screen:+.$tray_screen} \
    trayer --edge top --align right --widthtype request --height 32 >"$dir/trayer.log" 2>&1 &
  trayer_pid=$!
  if ! poll 30 has_panel; then
    desktop_error="trayer did not start on $DISPLAY: $(cat "$dir/trayer.log")
the display server $(kill -0 "$xvfb_pid" 2>/dev/null && echo runs || echo has ended): $(cat "$dir/xvfb.log")"
    return 1
  fi
  panel=$(panel_window)
}

# The tray host's panel window, on whichever screen.
panel_window() { xdotool search --name '^panel$' 2>/dev/null | head -n1; }
has_panel() { [ -n "$(panel_window)" ]; }

# The launcher's tray icon: its window embedded in the panel.
tray_icon_window() {
  xwininfo -id "$panel" -tree 2>/dev/null | awk '/"TarvelLauncher": \("TarvelLauncher"/ {print $1; exit}'
}
has_tray_icon() { [ -n "$(tray_icon_window)" ]; }

# visible_window REGEX: a shown window whose name matches.
visible_window() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }

# menu_window ICON: the launcher's open menu, found from the outside: its shown top-level
# window (by WM_CLASS) other than the tray icon ICON that no window manager manages
# (override-redirect, as every popup). False when there is none.
menu_window() {
  local w
  for w in $(xdotool search --onlyvisible --class '^TarvelLauncher$' 2>/dev/null); do
    [ "$w" -eq "$(($1))" ] && continue
    if xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# window_picture WINDOW: a check sum of what the window shows (it changes when a menu's
# highlight moves).
window_picture() { import -window "$1" rgb:- 2>/dev/null | md5sum; }
