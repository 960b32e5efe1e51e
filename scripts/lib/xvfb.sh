# A virtual X display of the caller's own (sourced, not run).
#
# start_private_xvfb LOG: starts Xvfb on a display number of its own, from 300 up, away
# from the low numbers that other tests' servers take and give back: Xvfb -displayfd
# alone takes the lowest free number, and a server on that number that is still ending
# can remove the socket of a new one, so that later clients of the new one find no
# display. Waits until the server says its number and a client gets through, sets
# DISPLAY and XVFB_PID, and returns false when no server could be started. ARGS go to
# the server after the first screen's (for example "-screen 1 800x600x24").
#
# The server runs with -noreset: by default an X server starts itself over (a new
# "generation") whenever its last client disconnects, and a client that connects
# meanwhile is dropped ("cannot open display"). The check's own client is such a last
# client, so the tray host started right after it could find the server resetting; under
# load the reset takes long enough to hit often.
#   start_private_xvfb LOG [ARGS...]
start_private_xvfb() {
  local log=$1 attempt n file
  shift
  file=$(mktemp "${TMPDIR:-/tmp}/tarvel-display.XXXXXX")
  for attempt in $(seq 0 19); do
    n=$((300 + ($$ * 7 + attempt * 131) % 4000))
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    : >"$file"
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 "$@" -nolisten tcp -noreset 3>"$file" \
      >>"$log" 2>&1 &
    XVFB_PID=$!
    local tries
    for tries in $(seq 200); do
      if grep -q '[0-9]' "$file"; then
        # A client must get through too; a display that refuses one is given up.
        if ! command -v xdpyinfo >/dev/null || DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
          export DISPLAY=":$n"
          rm -f "$file"
          return 0
        fi
        echo "Xvfb :$n said it was ready but refused a client; trying another number" >>"$log"
        break
      fi
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    { kill "$XVFB_PID" && wait "$XVFB_PID"; } 2>/dev/null
    XVFB_PID=
  done
  rm -f "$file"
  return 1
}
