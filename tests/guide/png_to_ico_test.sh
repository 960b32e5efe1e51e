#!/usr/bin/env bash
# scripts/png-to-ico on the kinds of PNG pictures ImageMagick writes: each icon, read
# back by ImageMagick, has the picture's pixels; pictures it cannot take are refused
# with a message and no icon.
#
#   png_to_ico_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?source dir}
tool=$src/scripts/png-to-ico
fail() {
  echo "FAILED: $*"
  exit 1
}
for t in python3 convert compare; do
  command -v "$t" >/dev/null || { echo "SKIPPED: $t is not installed"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-png.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
picture=$src/docs/guide/hello/hello.png

# name and ImageMagick options; every filter type in use (-quality 05: adaptive).
while read -r name options; do
  # shellcheck disable=SC2086
  convert "$picture" $options -define png:bit-depth=8 "$tmp/$name.png" || fail "convert $name"
  "$tool" "$tmp/$name.png" "$tmp/$name.ico" || fail "png-to-ico refused $name"
  convert "$tmp/$name.ico" "$tmp/$name-back.png" || fail "ImageMagick cannot read the $name icon"
  differ=$(compare -metric AE "$tmp/$name.png" "$tmp/$name-back.png" null: 2>&1)
  [ "$differ" = 0 ] || fail "$name: $differ pixels differ"
done <<'LIST'
rgba -quality 05 -define png:color-type=6
rgb -background white -alpha remove -quality 05 -define png:color-type=2
palette -define png:color-type=3
grey -colorspace Gray -alpha off -define png:color-type=0
grey-alpha -colorspace Gray -define png:color-type=4
large -resize 256x256 -quality 05
LIST

# Refused: with a message, and no icon written.
convert "$picture" -interlace PNG "$tmp/interlaced.png"
convert "$picture" -resize 32x16! "$tmp/wide.png"
convert "$picture" -resize 300x300 "$tmp/huge.png"
printf 'not a picture' >"$tmp/text.png"
while read -r name said; do
  if "$tool" "$tmp/$name.png" "$tmp/$name.ico" 2>"$tmp/said"; then fail "$name was taken"; fi
  grep -qF -- "$said" "$tmp/said" || fail "$name: said $(cat "$tmp/said")"
  [ ! -e "$tmp/$name.ico" ] || fail "$name: an icon was written"
done <<'LIST'
interlaced png-to-ico: only 8-bit, non-interlaced PNG pictures are read
wide png-to-ico: the picture must be square and at most 256 x 256 pixels (it is 32 x 16)
huge png-to-ico: the picture must be square and at most 256 x 256 pixels (it is 300 x 300)
text png-to-ico: not a PNG file
LIST
echo "png-to-ico: every kind read back pixel for pixel; the rest refused"
