# Waiting with a deadline, for the test scripts (sourced, not run).

# poll SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; false once
# SECONDS have passed on the clock without a success. The deadline is the clock's, not a
# count of tries: under load one try of COMMAND (an X client, say) can take far longer
# than the pause between tries.
poll() {
  local now=${EPOCHREALTIME//[.,]/}
  local deadline=$((now + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    now=${EPOCHREALTIME//[.,]/}
    [ "$now" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
