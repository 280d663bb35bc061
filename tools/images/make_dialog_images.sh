#!/usr/bin/env bash
# Draws the images of the file-selection and archive-search dialogs with ImageMagick:
#   icon329_search     32x32  a magnifying glass over a document (the search button, window icon)
#   png330_stop        16x16  a red stop sign (Stop button)
#   png331_stop_hover  16x16  the same sign, lighter, while the pointer is over the button
set -euo pipefail
out="$(dirname "$0")/../../res/images"

convert -size 32x32 xc:none \
  -fill '#fdfdfd' -stroke '#6b7a8c' -strokewidth 1 -draw 'polygon 4,2 18,2 24,8 24,29 4,29' \
  -fill '#d5dde6' -draw 'polygon 18,2 18,8 24,8' \
  -stroke '#9fb0c2' -draw 'line 8,12 20,12' -draw 'line 8,16 16,16' -draw 'line 8,20 14,20' \
  -stroke '#2c5d93' -strokewidth 3 -fill '#bfe0ffb0' -draw 'circle 18,18 18,11' \
  -stroke '#3b3b3b' -strokewidth 4 -draw 'line 23,23 29,29' \
  -define png:exclude-chunks=date,time -strip "$out/icon329_search.png"

stop_sign() {
  convert -size 16x16 xc:none \
    -fill "$1" -stroke "$2" -strokewidth 1 -draw 'polygon 5,1 10,1 14,5 14,10 10,14 5,14 1,10 1,5' \
    -fill white -stroke none -draw 'rectangle 4,7 11,8' \
    -define png:exclude-chunks=date,time -strip "$3"
}
stop_sign '#c62828' '#7f1010' "$out/png330_stop.png"
stop_sign '#ef5350' '#b71c1c' "$out/png331_stop_hover.png"
