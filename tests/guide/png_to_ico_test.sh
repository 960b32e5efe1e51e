#!/usr/bin/env bash
# scripts/png-to-ico on every kind of PNG picture, as ImageMagick writes them: each kind
# (checked in the file's header) gives an icon whose entries ImageMagick reads back, the
# picture's own size pixel for pixel, the smaller sizes as an area average (ImageMagick's
# -scale) within rounding; pictures it cannot take are refused with a message and no
# icon.
#
#   png_to_ico_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?source dir}
tool=$src/scripts/png-to-ico
fail() {
  echo "FAILED: $*"
  exit 1
}
for t in python3 convert compare identify; do
  if ! command -v "$t" >/dev/null; then
    [ "${CI:-}" = true ] && fail "$t is not installed"
    echo "SKIPPED: $t is not installed"
    exit 77
  fi
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/tarvel-png.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
picture=$src/docs/guide/hello/hello.png
convert "$picture" -resize 48x48 "$tmp/small.png" || fail "convert small"

# The header of a PNG file: bit depth, colour type, interlace method.
png_kind() {
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); print(d[24], d[25], d[28])' "$1"
}
# The sizes of an icon's entries, in order.
ico_sizes() {
  identify -format '%w ' "$1" | sed 's/ $//'
}
# The root mean square difference of two pictures, 0 to 1 (colour and alpha).
rmse() {
  compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

# name, the header it must have ("depth colour-type interlace"), ImageMagick options.
while read -r name kind options; do
  kind=${kind//,/ }
  # A last word such as PNG8: names ImageMagick's output format.
  format=
  case $options in *:) format=${options##* } options=${options% *} ;; esac
  # shellcheck disable=SC2086
  convert "$tmp/small.png" $options "$format$tmp/$name.png" 2>/dev/null || fail "convert $name"
  [ "$(png_kind "$tmp/$name.png")" = "$kind" ] ||
    fail "$name: ImageMagick wrote $(png_kind "$tmp/$name.png"), not $kind"
  "$tool" "$tmp/$name.png" "$tmp/$name.ico" || fail "png-to-ico refused $name"
  sizes=$(ico_sizes "$tmp/$name.ico")
  [ "$sizes" = "16 20 24 32 40 48" ] || fail "$name: the icon's sizes are $sizes"
  # The picture's own size: the same pixels (16-bit channels within their rounding to 8).
  differ=$(compare -metric AE -fuzz 0.3% "$tmp/$name.png" "$tmp/$name.ico[5]" null: 2>&1)
  [ "$differ" = 0 ] || fail "$name: $differ pixels differ"
done <<'LIST'
rgba 8,6,0 -quality 05 -define png:color-type=6 -define png:bit-depth=8
rgb 8,2,0 -background white -alpha remove -quality 05 -define png:color-type=2
rgb-keyed 8,2,0 -channel A -threshold 50% +channel -define png:color-type=2
palette-8 8,3,0 -define png:color-type=3 -define png:bit-depth=8
palette-4 4,3,0 -colors 16 -define png:bit-depth=4 PNG8:
palette-2 2,3,0 -colors 4 -define png:bit-depth=2 PNG8:
palette-1 1,3,0 -colors 2 -define png:bit-depth=1 PNG8:
grey-8 8,0,0 -colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=8
grey-keyed 8,0,0 -colorspace Gray -channel A -threshold 50% +channel -define png:color-type=0
grey-4 4,0,0 -colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=4
grey-2 2,0,0 -colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=2
grey-1 1,0,0 -colorspace Gray -alpha off -define png:color-type=0 -define png:bit-depth=1
grey-alpha 8,4,0 -colorspace Gray -define png:color-type=4 -define png:bit-depth=8
grey-alpha-16 16,4,0 -colorspace Gray -depth 16 -define png:color-type=4 -define png:bit-depth=16
rgb-16 16,2,0 -alpha off -depth 16 PNG48:
rgba-16 16,6,0 -depth 16 PNG64:
interlaced 8,6,1 -interlace PNG -define png:color-type=6 -define png:bit-depth=8
interlaced-grey-2 2,0,1 -colorspace Gray -alpha off -interlace PNG -define png:color-type=0 -define png:bit-depth=2
interlaced-16 16,6,1 -depth 16 -interlace PNG PNG64:
LIST

# Every size from a 256-pixel picture, and from a larger one: the 256-pixel entry is
# the largest; each smaller one is the area average of the picture.
convert "$picture" -resize 512x512 "$tmp/large.png" || fail "convert large"
for name in hello large; do
  source=$picture
  [ "$name" = large ] && source=$tmp/large.png
  "$tool" "$source" "$tmp/$name.ico" || fail "png-to-ico refused $name"
  sizes=$(ico_sizes "$tmp/$name.ico")
  [ "$sizes" = "16 20 24 32 40 48 64 256" ] || fail "$name: the icon's sizes are $sizes"
  i=0
  for size in $sizes; do
    convert "$source" -scale "${size}x${size}" "$tmp/scaled.png"
    d=$(rmse "$tmp/$name.ico[$i]" "$tmp/scaled.png")
    python3 -c 'import sys; sys.exit(float(sys.argv[1]) > 0.006)' "$d" ||
      fail "$name: the $size-pixel entry differs from an area average by $d"
    i=$((i + 1))
  done
done
# A picture below the smallest size is kept at its own size only.
convert "$picture" -resize 12x12 "$tmp/tiny.png"
"$tool" "$tmp/tiny.png" "$tmp/tiny.ico" || fail "png-to-ico refused tiny"
[ "$(ico_sizes "$tmp/tiny.ico")" = 12 ] || fail "tiny: the icon's sizes are $(ico_sizes "$tmp/tiny.ico")"

# Refused: with a message, and no icon written.
convert "$picture" -resize 32x16! "$tmp/wide.png"
convert "$picture" -resize 1100x1100 "$tmp/huge.png"
printf 'not a picture' >"$tmp/text.png"
head -c 60 "$tmp/small.png" >"$tmp/cut.png"
python3 - "$tmp/small.png" "$tmp/damaged.png" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[40] ^= 0xFF  # a byte inside the first chunk after the header
open(sys.argv[2], "wb").write(data)
PY
while read -r name said; do
  if "$tool" "$tmp/$name.png" "$tmp/$name.ico" 2>"$tmp/said"; then fail "$name was taken"; fi
  grep -qF -- "$said" "$tmp/said" || fail "$name: said $(cat "$tmp/said")"
  [ ! -e "$tmp/$name.ico" ] || fail "$name: an icon was written"
done <<'LIST'
wide png-to-ico: the picture must be square and at most 1024 x 1024 pixels (it is 32 x 16)
huge png-to-ico: the picture must be square and at most 1024 x 1024 pixels (it is 1100 x 1100)
text png-to-ico: not a PNG file
cut png-to-ico: the PNG file is cut short
damaged png-to-ico: the PNG file is damaged (a
LIST
echo "png-to-ico: every kind read back pixel for pixel, every size an area average; the rest refused"
