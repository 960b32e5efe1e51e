# What the test scripts share (sourced, not run): ends that CTest reads, and skips that
# name their reason.
#
# A test that cannot run skips with exit status 77 and a line "SKIPPED: <reason>", which
# the test log's summary lists. When what it lacks is something ./scripts/test installs
# (a tool, a package, the JDK), it is a failure under CI (CI=true) instead: a green CI
# run has always run every test.

# skip REASON: the test cannot run here, for a reason no install mends.
skip() {
  echo "SKIPPED: $*"
  exit 77
}

# missing WHAT: the test lacks WHAT, which ./scripts/test installs: a skip that names
# it, a failure under CI.
missing() {
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $* (./scripts/test installs it; under CI a missing tool is a failure)"
    exit 1
  fi
  skip "$*"
}

# need_tools TOOL...: `missing` for the first TOOL that is not on PATH, looked up now
# (not when the build was configured: a tool installed since counts).
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || missing "$tool is not installed"
  done
}
