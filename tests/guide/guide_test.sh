#!/usr/bin/env bash
# The README's guide "Hosting your own application", run as a new user would on Linux:
# its shell steps (guide_steps.sh) in a fresh home directory, from the .tar.gz that
# CPack makes of this build. The last step starts the application's start script in
# console mode with a few menu commands on its standard input; the transcript, the
# application's log (which shows the profile's VMOptions at work) and the exit status
# must be the ones the guide describes.
#
#   guide_test.sh BUILD_DIR SOURCE_DIR
#   guide_test.sh --installed TARVEL SOURCE_DIR   (the steps after unpacking, with an
#                                                  installed tree, e.g. /usr from the .deb)
set -uo pipefail

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  [ -f "${tmp:-/nonexistent}/err" ] && { echo "--- standard error:"; cat "$tmp/err"; }
  exit 1
}

installed=
if [ "${1:-}" = --installed ]; then
  installed=${2:?tree}
  src=${3:?source dir}
else
  build=${1:?build dir}
  src=${2:?source dir}
fi
# A missing tool skips the test with its name, and fails it under CI.
# shellcheck source=../../scripts/lib/testing.sh
source "$(dirname "$0")/../../scripts/lib/testing.sh"
need_tools javac jar python3
[ -n "$installed" ] || need_tools cpack

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-guide.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/downloads"

if [ -n "$installed" ]; then
  steps="TARVEL=$installed"$'\n'$("$src/tests/guide/guide_steps.sh" "$src/README.md")
else
  cpack --config "$build/CPackConfig.cmake" -G TGZ -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$tmp/cpack.log")"
  cp "$tmp"/pkg/*.tar.gz "$tmp/downloads/" || fail "cpack made no .tar.gz"
  steps=$("$src/tests/guide/guide_steps.sh" "$src/README.md" unpack)
fi
[ -n "$steps" ] || fail "no guide steps in the README"
# The start script the README shows is the example's, less its comments.
shown=$(awk '/^```sh$/ {inside = 1; n = 0; next} inside && /^```$/ {inside = 0; next}
             inside && ++n == 1 && $0 != "#!/bin/sh" {inside = 0}
             inside {print}' "$src/README.md")
example=$(grep -v '^# ' "$src/docs/guide/hello/hello.sh")
[ "$shown" = "$example" ] || fail "the README's start script differs from docs/guide/hello/hello.sh:
$shown"
printf '%s\n' "$steps" >"$tmp/steps.sh"

# The javac and jar of PATH, as the user has them; no JAVA_HOME, no registry file: the
# launcher finds the machine's JDK by itself.
javac_dir=$(dirname "$(command -v javac)")
printf 'Edit Logs\nabout\nExit\n' >"$tmp/input"
(cd "$tmp/downloads" && env -i HOME="$tmp/home" PATH="$javac_dir:/usr/bin:/bin" \
  TARVEL_UI=console TARVEL_REGISTRY="$tmp/no-registry.reg" \
  timeout 180 bash -e "$tmp/steps.sh" <"$tmp/input" >"$tmp/out" 2>"$tmp/err")
status=$?
[ "$status" -eq 0 ] || fail "the guide's steps ended with status $status"

app=$tmp/home/hello
expected="TarvelLauncher: tray: hint: Hello
TarvelLauncher: tray: icon: $app/hello.ico
TarvelLauncher: start: notepad $app/logs/hello.log
TarvelLauncher: about: About - Hello"
transcript=$(grep '^TarvelLauncher: ' "$tmp/err")
[ "$transcript" = "$expected" ] || fail "the transcript differs from the guide's; expected:
$expected"
grep -q 'Hello from HelloApp (Java .*, hello.title=Hello from the tray)' "$app/logs/hello.log" ||
  fail "the application did not write its line: $(cat "$app/logs/hello.log" 2>/dev/null)"
# The guide's desktop entries: in the menu and in autostart, valid where the validator
# is there (desktop_entry_test checks them in full).
for entry in .local/share/applications .config/autostart; do
  entry=$tmp/home/$entry/tarvel-hello.desktop
  [ -f "$entry" ] || fail "the guide made no $entry"
  grep -qxF "Exec=$app/hello.sh" "$entry" || fail "$entry does not start hello.sh: $(cat "$entry")"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "$entry does not validate"
  fi
done
echo "the guide's steps hosted HelloApp: $(cat "$app/logs/hello.log")"
