#!/usr/bin/env bash
# The README's section "Shipping a Java runtime with your application", run as a new
# user would on Linux: the guide's steps from the .tar.gz (the folder ~/hello with its
# application, started once on the machine's JDK), then the section's steps: a jlink
# image of the machine's JDK beside the launcher, the two profile keys, and the start on
# that runtime with no other Java to be found (no registry file, no JAVA_HOME, no JDK
# directories).
#
#   guide_runtime_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail

fail() {
  echo "FAILED: $*"
  [ -f "${tmp:-/nonexistent}/err" ] && { echo "--- standard error:"; cat "$tmp/err"; }
  exit 1
}
# A tool the test needs: missing, the test is skipped, and under CI it fails.
need() {
  command -v "$1" >/dev/null && return
  [ "${CI:-}" = true ] && fail "$1 is not installed"
  echo "SKIPPED: $1 is not installed"
  exit 77
}

build=${1:?build dir}
src=${2:?source dir}
for tool in javac jar jlink jdeps python3 cpack; do need "$tool"; done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-guide-runtime.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/downloads"
cpack --config "$build/CPackConfig.cmake" -G TGZ -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$tmp/cpack.log")"
cp "$tmp"/pkg/*.tar.gz "$tmp/downloads/" || fail "cpack made no .tar.gz"
"$src/tests/guide/guide_steps.sh" "$src/README.md" unpack >"$tmp/steps.sh"
"$src/tests/guide/guide_steps.sh" "$src/README.md" runtime >"$tmp/runtime-steps.sh"
[ -s "$tmp/runtime-steps.sh" ] || fail "no steps of the runtime section in the README"

# The JDK tools of PATH, as the user has them.
jdk_bin=$(dirname "$(readlink -f "$(command -v jlink)")")
run() {
  (cd "$tmp/downloads" && env -i HOME="$tmp/home" PATH="$jdk_bin:/usr/bin:/bin" TARVEL_UI=console \
    TARVEL_REGISTRY="$tmp/no-registry.reg" "$@")
}
printf 'Exit\n' | run timeout 180 bash -e "$tmp/steps.sh" >"$tmp/out" 2>"$tmp/err" ||
  fail "the guide's steps before the section failed"

app=$tmp/home/hello
printf 'Exit\n' | run TARVEL_JVM_DIRS= TARVEL_TRACE=1 timeout 180 bash -e "$tmp/runtime-steps.sh" \
  >"$tmp/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] || fail "the section's steps ended with status $status"
grep -qxF "TarvelLauncher: trace: runtime: chosen: $app/runtime/lib/server/libjvm.so (home $app/runtime, started as Java 2)" \
  "$tmp/err" || fail "the launcher did not take the application's runtime"
[ "$(grep -c 'Hello from HelloApp (Java ' "$app/logs/hello.log")" -eq 2 ] ||
  fail "the application did not write its second line: $(cat "$app/logs/hello.log")"
echo "the guide's jlink runtime ($(du -sh "$app/runtime" | cut -f1)) hosted HelloApp: $(tail -1 "$app/logs/hello.log")"
