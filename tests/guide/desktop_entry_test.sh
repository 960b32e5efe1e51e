#!/usr/bin/env bash
# scripts/desktop-entry (installed as tarvel-desktop-entry): the entries it writes pass
# desktop-file-validate, run the start script named (quoted by the entries' rules), show
# the picture as a PNG with the picture's pixels, go into autostart only when asked, and
# follow XDG_DATA_HOME and XDG_CONFIG_HOME; a wrong argument writes nothing.
#
#   desktop_entry_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?source dir}
tool=$src/scripts/desktop-entry
fail() {
  echo "FAILED: $*"
  exit 1
}
for t in python3 desktop-file-validate compare; do
  if ! command -v "$t" >/dev/null; then
    [ "${CI:-}" = true ] && fail "$t is not installed"
    echo "SKIPPED: $t is not installed"
    exit 77
  fi
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-desktop.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
picture=$src/docs/guide/hello/hello.png
"$src/scripts/png-to-ico" "$picture" "$tmp/hello.ico" || fail "png-to-ico"

# A start script whose path holds a blank and characters the Exec rules reserve.
app="$tmp/my apps/h\$llo%"
mkdir -p "$app"
script="$app/start \"it\".sh"
printf '#!/bin/sh\n' >"$script"
chmod +x "$script"

home=$tmp/home
run() { env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" "$@"; }
run "$tool" --autostart 'Hello 100%' "$script" "$tmp/hello.ico" >"$tmp/said" ||
  fail "refused a good entry: $(cat "$tmp/said")"
entry=$home/.local/share/applications/tarvel-hello-100.desktop
auto=$home/.config/autostart/tarvel-hello-100.desktop
for f in "$entry" "$auto"; do
  [ -f "$f" ] || fail "no $f"
  desktop-file-validate "$f" || fail "$f does not validate"
done
cmp -s "$entry" "$auto" || fail "the autostart entry differs from the menu's"
exec_line="Exec=\"$tmp/my apps/h\\\\\$llo%%/start \\\\\"it\\\\\".sh\""
grep -qxF -- "$exec_line" "$entry" || fail "expected $exec_line in:
$(cat "$entry")"
grep -qxF 'Name=Hello 100%' "$entry" || fail "no Name line: $(cat "$entry")"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ "$icon" = "$home/.local/share/icons/tarvel-hello-100.png" ] || fail "Icon=$icon"
differ=$(compare -metric AE "$picture" "$icon" null: 2>&1)
[ "$differ" = 0 ] || fail "the icon's PNG differs from the picture in $differ pixels"

# A PNG is taken as it is; without --autostart no autostart entry; the XDG folders.
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
HOME=$tmp/other "$tool" Hello "$script" "$picture" >/dev/null || fail "refused a PNG icon"
cmp -s "$picture" "$tmp/data/icons/tarvel-hello.png" || fail "the PNG was not kept as it is"
desktop-file-validate "$tmp/data/applications/tarvel-hello.desktop" || fail "no valid entry in XDG_DATA_HOME"
[ ! -e "$tmp/config/autostart" ] || fail "an autostart entry without --autostart"
[ ! -e "$tmp/other" ] || fail "wrote under HOME despite the XDG folders"
unset XDG_DATA_HOME XDG_CONFIG_HOME

# Wrong arguments: a message, a status, and nothing written.
printf '#!/bin/sh\n' >"$tmp/plain.sh"
cp "$tmp/plain.sh" "$tmp/good.sh"
chmod +x "$tmp/good.sh"
printf 'not a picture' >"$tmp/text.png"
while IFS='|' read -r status said args; do
  rm -rf "$tmp/empty"
  eval "set -- $args"
  out=$(HOME="$tmp/empty" "$tool" "$@" 2>&1)
  got=$?
  [ "$got" = "$status" ] || fail "$args: status $got, not $status: $out"
  grep -qF -- "$said" <<<"$out" || fail "$args: said $out"
  [ ! -e "$tmp/empty" ] || fail "$args: wrote $(find "$tmp/empty" -type f)"
done <<LIST
2|give a NAME and a START-SCRIPT|Hello
2|unknown option --bogus|--bogus Hello "$tmp/good.sh"
1|does not exist|Hello "$tmp/missing.sh"
1|is not executable: chmod +x|Hello "$tmp/plain.sh"
1|is not an icon (.ico) and not a PNG picture|Hello "$tmp/good.sh" "$tmp/text.png"
1|cannot read the icon|Hello "$tmp/good.sh" "$tmp/missing.png"
LIST
echo "desktop entries valid, quoted, with the picture; wrong arguments wrote nothing"
