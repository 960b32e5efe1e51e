# Waiting with a deadline, for the test scripts (sourced, not run).

# poll SECONDS COMMAND...: runs COMMAND every 0.05 s until it succeeds; false once
# SECONDS have passed without a success.
poll() {
  local tries=$(($1 * 20))
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  return 1
}
