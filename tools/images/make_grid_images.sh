#!/bin/bash
# Draws the item grid's images on a magenta background (the transparent colour):
#   res/images/grid_header_images.png  4 images of 12 x 13: sheet, exclamation mark, clip, funnel
#   res/images/grid_row_images.png    59 images of 16 x 16 (the row icons, indexed as listed)
# Pixel art: drawn without anti-aliasing so no edge blends into the magenta.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=res/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

MAGENTA='#FF00FF'
INK='#3C3C3C'
PAPER='#FFFFFF'
ENVELOPE='#FBF6E2'
SKIN='#F2C79A'

# icon <index> <convert drawing options...>: one 16 x 16 image.
icon() {
  local index=$1
  shift
  convert -size 16x16 "xc:$MAGENTA" +antialias -strokewidth 1 "$@" \
    "$work/row_$(printf %02d "$index").png"
}

# header <index> <convert drawing options...>: one 12 x 13 image.
header() {
  local index=$1
  shift
  convert -size 12x13 "xc:$MAGENTA" +antialias -strokewidth 1 "$@" "$work/head_$index.png"
}

# --- reusable pieces: each appends its convert options to the array A ---
page() {  # a sheet with a folded corner, fill $1
  A+=(-fill "$1" -stroke '#5A5A5A' -draw "polygon 3,1 10,1 13,4 13,14 3,14"
       -fill '#D8D8D8' -draw "polygon 10,1 10,4 13,4")
}
envelope_closed() {  # body colour $1
  A+=(-fill "$1" -stroke '#6A6040' -draw "rectangle 1,3 14,12"
       -draw "line 2,4 7,8" -draw "line 8,8 13,4")
}
person() {  # x offset $1, body colour $2
  local x=$1
  A+=(-fill "$SKIN" -stroke '#8A5A30' -draw "roundrectangle $((x + 2)),1 $((x + 6)),6 2,2"
       -fill "$2" -stroke "$INK"
       -draw "roundrectangle $x,8 $((x + 8)),17 3,3")
}
flag() {  # colour $1, darker edge $2
  A+=(-stroke '#505050' -draw "line 3,1 3,15"
       -fill "$1" -stroke "$2" -draw "polygon 4,2 13,2 11,5 13,8 4,8")
}
tag() {  # colour $1, darker edge $2
  A+=(-fill "$1" -stroke "$2" -draw "polygon 1,4 10,4 14,8 10,12 1,12"
       -fill "$MAGENTA" -stroke "$2" -draw "point 10,8")
}

# 0 closed folder, 1 open folder
icon 0 -fill '#F4CC5C' -stroke '#A87C1C' -draw "polygon 1,3 6,3 7,5 14,5 14,13 1,13" \
  -fill '#FADB7E' -draw "rectangle 1,6 14,13"
icon 1 -fill '#E2B445' -stroke '#A87C1C' -draw "polygon 1,3 6,3 7,5 13,5 13,7 1,7" \
  -fill '#FADB7E' -draw "polygon 1,13 3,7 15,7 13,13"
# 2 inbox (tray, arrow in), 3 outbox (tray, arrow out)
icon 2 -fill '#D7E3F4' -stroke '#4A6A96' -draw "polygon 1,9 4,9 5,11 10,11 11,9 14,9 14,14 1,14" \
  -fill '#2E7D32' -stroke '#1B5E20' -draw "polygon 6,1 9,1 9,5 11,5 7,9 4,5 6,5"
icon 3 -fill '#D7E3F4' -stroke '#4A6A96' -draw "polygon 1,9 4,9 5,11 10,11 11,9 14,9 14,14 1,14" \
  -fill '#1E62C8' -stroke '#0D3C82' -draw "polygon 7,0 11,4 9,4 9,8 6,8 6,4 4,4"
# 4 sent (paper plane), 5 drafts (sheet and pencil)
icon 4 -fill '#FFFFFF' -stroke '#3F6FB0' -draw "polygon 1,7 14,2 10,14 7,10" \
  -fill '#C9D8EE' -draw "polygon 7,10 14,2 6,13"
A=()
page "$PAPER"
icon 5 "${A[@]}" -stroke '#A0A0A0' -draw "line 5,6 9,6" -draw "line 5,8 8,8" \
  -fill '#F2B233' -stroke '#8A5A00' -draw "polygon 8,13 14,7 15,8 9,14" \
  -fill '#404040' -draw "point 8,14"
# 6 deleted items (bin), 7 junk (envelope, no-entry sign)
icon 6 -fill '#B8C2CC' -stroke '#4E5A66' -draw "rectangle 2,3 13,4" -draw "rectangle 6,1 9,2" \
  -fill '#D5DCE3' -draw "polygon 3,5 12,5 11,14 4,14" \
  -stroke '#7C8894' -draw "line 6,7 6,12" -draw "line 9,7 9,12"
A=()
envelope_closed "$ENVELOPE"
icon 7 "${A[@]}" -fill '#E53935' -stroke '#8E1B18' \
  -draw "circle 11,11 11,15" -fill '#FFFFFF' -stroke none -draw "rectangle 9,10 13,11"
# 8 person, 9 two people (contact group), 10 contact card, 11 address book
A=()
person 4 '#3D7BD9'
icon 8 "${A[@]}"
A=()
person 7 '#4CA65A'
person 1 '#3D7BD9'
icon 9 "${A[@]}"
icon 10 -fill "$PAPER" -stroke '#4A6A96' -draw "rectangle 0,2 15,13" \
  -fill '#D7E3F4' -stroke none -draw "rectangle 1,3 14,4" \
  -fill "$SKIN" -stroke '#7A5030' -draw "circle 4,7 4,8" \
  -fill '#3D7BD9' -stroke none -draw "rectangle 2,10 6,12" \
  -stroke '#8A8A8A' -draw "line 8,6 13,6" -draw "line 8,8 13,8" -draw "line 8,10 11,10"
icon 11 -fill '#8E5A2E' -stroke '#4E2E10' -draw "rectangle 2,1 12,14" \
  -fill '#F6EBD8' -stroke none -draw "rectangle 4,3 10,12" \
  -fill '#E53935' -draw "rectangle 13,2 14,4" -fill '#43A047' -draw "rectangle 13,6 14,8" \
  -fill '#1E88E5' -draw "rectangle 13,10 14,12" \
  -fill "$SKIN" -stroke '#7A5030' -draw "circle 7,6 7,7" -fill '#3D7BD9' -stroke none \
  -draw "rectangle 5,9 9,11"
# 12 note (sticky), 13 task (check box), 14 journal, 15 archive box
icon 12 -fill '#FFF176' -stroke '#B59A00' -draw "polygon 1,1 14,1 14,10 10,14 1,14" \
  -fill '#E0CC3A' -draw "polygon 10,14 10,10 14,10" \
  -stroke '#B59A00' -draw "line 3,4 12,4" -draw "line 3,6 12,6" -draw "line 3,8 9,8"
icon 13 -fill "$PAPER" -stroke '#5A5A5A' -draw "rectangle 1,3 11,13" \
  -stroke '#2E7D32' -strokewidth 2 -draw "polyline 3,8 6,11 14,2"
icon 14 -fill '#3F6FB0' -stroke '#1D3B66' -draw "rectangle 2,1 13,14" \
  -fill '#F6F1E4' -stroke none -draw "rectangle 11,2 12,13" \
  -fill '#FFFFFF' -stroke '#1D3B66' -draw "rectangle 4,4 10,7"
icon 15 -fill '#C8A165' -stroke '#6E4F1E' -draw "rectangle 1,2 14,5" \
  -fill '#DDBB80' -draw "rectangle 2,6 13,14" -fill '#6E4F1E' -draw "rectangle 6,8 9,9"
# 16 search, 17 key, 18 globe, 19 clock
icon 16 -fill '#DDEBFA' -stroke '#3C3C3C' -strokewidth 2 -draw "circle 6,6 6,10" \
  -draw "line 9,9 14,14"
icon 17 -fill '#F2C230' -stroke '#8A6A00' -draw "circle 5,5 5,9" -draw "line 8,8 14,14" \
  -draw "line 12,12 10,14" -draw "line 14,14 13,15" -fill "$MAGENTA" -draw "point 4,4"
icon 18 -fill '#6FB1E8' -stroke '#215A96' -draw "circle 7,8 7,14" \
  -fill '#5DAA4C' -stroke none -draw "polygon 4,4 8,4 9,7 6,9 5,12 3,9" \
  -draw "polygon 10,9 12,8 12,12 10,12"
icon 19 -fill "$PAPER" -stroke '#3C3C3C' -draw "circle 7,8 7,14" \
  -stroke '#3C3C3C' -draw "line 7,8 7,4" -draw "line 7,8 10,10" -fill '#C62828' -stroke none \
  -draw "point 7,8"
# 20 calendar page, 21 meeting, 22 recurrence, 23 reminder
icon 20 -fill "$PAPER" -stroke '#5A5A5A' -draw "rectangle 1,2 14,14" \
  -fill '#D84334' -stroke '#8E2A20' -draw "rectangle 1,2 14,5" \
  -stroke '#3C3C3C' -draw "line 4,1 4,3" -draw "line 11,1 11,3" \
  -fill '#9E9E9E' -stroke none -draw "rectangle 3,7 4,8" -draw "rectangle 7,7 8,8" \
  -draw "rectangle 11,7 12,8" -draw "rectangle 3,11 4,12" -draw "rectangle 11,11 12,12" \
  -fill '#D84334' -draw "rectangle 7,11 8,12"
A=()
person 7 '#4CA65A'
icon 21 -fill "$PAPER" -stroke '#5A5A5A' -draw "rectangle 1,2 12,12" \
  -fill '#D84334' -stroke '#8E2A20' -draw "rectangle 1,2 12,4" \
  "${A[@]}"
icon 22 -fill none -stroke '#1E62C8' -strokewidth 2 -draw "arc 2,2 13,13 200,340" \
  -draw "arc 2,2 13,13 20,160" -strokewidth 1 -fill '#1E62C8' \
  -draw "polygon 11,1 14,4 10,5" -draw "polygon 4,14 1,11 5,10"
icon 23 -fill '#F2C230' -stroke '#8A6A00' -draw "path 'M 3,12 L 4,10 L 4,6 Q 4,2 8,2 Q 12,2 12,6 L 12,10 L 13,12 Z'" \
  -fill '#8A6A00' -draw "rectangle 7,13 9,14" -draw "point 8,1"
# 24..30 follow-up flags, 31 follow-up completed
A=()
flag '#E53935' '#8E1B18'
icon 24 "${A[@]}"
A=()
flag '#FB8C00' '#9A5200'
icon 25 "${A[@]}"
A=()
flag '#FDD835' '#9A8200'
icon 26 "${A[@]}"
A=()
flag '#43A047' '#1B5E20'
icon 27 "${A[@]}"
A=()
flag '#1E88E5' '#0D47A1'
icon 28 "${A[@]}"
A=()
flag '#8E24AA' '#4A148C'
icon 29 "${A[@]}"
A=()
flag '#BDBDBD' '#616161'
icon 30 "${A[@]}"
icon 31 -fill '#43A047' -stroke '#1B5E20' -draw "polygon 1,8 3,6 6,9 12,2 14,4 6,13"
# 32..39 category tags
A=()
tag '#E53935' '#8E1B18'
icon 32 "${A[@]}"
A=()
tag '#FB8C00' '#9A5200'
icon 33 "${A[@]}"
A=()
tag '#FDD835' '#9A8200'
icon 34 "${A[@]}"
A=()
tag '#43A047' '#1B5E20'
icon 35 "${A[@]}"
A=()
tag '#1E88E5' '#0D47A1'
icon 36 "${A[@]}"
A=()
tag '#8E24AA' '#4A148C'
icon 37 "${A[@]}"
A=()
tag '#00ACC1' '#006064'
icon 38 "${A[@]}"
A=()
tag '#9E9E9E' '#424242'
icon 39 "${A[@]}"
# 40 star, 41 important, 42 padlock
icon 40 -fill '#FDD835' -stroke '#B08A00' \
  -draw "polygon 8,0 10,5 15,6 11,9 12,15 8,12 4,15 5,9 1,6 6,5"
icon 41 -fill '#E53935' -stroke '#8E1B18' -draw "rectangle 6,1 9,10" -draw "rectangle 6,12 9,15"
icon 42 -fill none -stroke '#616161' -strokewidth 2 -draw "arc 4,1 11,11 180,360" \
  -strokewidth 1 -fill '#F2C230' -stroke '#8A6A00' -draw "rectangle 2,7 13,14" \
  -fill '#5A4400' -stroke none -draw "rectangle 7,9 8,12"
# 43 document, 44 picture, 45 compressed file, 46 web page, 47 text file
A=()
page "$PAPER"
icon 43 "${A[@]}"
A=()
page "$PAPER"
icon 44 "${A[@]}" -fill '#8FC8F0' -stroke none -draw "rectangle 4,6 12,13" \
  -fill '#4CA65A' -draw "polygon 4,13 7,9 9,11 10,10 12,13" -fill '#FDD835' -draw "point 10,7"
A=()
page '#FFF3C4'
icon 45 "${A[@]}" -fill '#5A5A5A' -stroke none -draw "rectangle 7,2 8,2" \
  -draw "rectangle 8,4 9,4" -draw "rectangle 7,6 8,6" -draw "rectangle 8,8 9,8" \
  -fill '#B08A00' -draw "rectangle 6,10 9,13"
A=()
page "$PAPER"
icon 46 "${A[@]}" -fill '#6FB1E8' -stroke '#215A96' -draw "circle 8,9 8,13" \
  -stroke '#5DAA4C' -draw "line 6,8 9,8" -draw "line 8,10 10,11"
A=()
page "$PAPER"
icon 47 "${A[@]}" -stroke '#8A8A8A' -draw "line 5,5 11,5" -draw "line 5,7 11,7" \
  -draw "line 5,9 11,9" -draw "line 5,11 9,11"
# 48 reply, 49 forward, 50 reply to all
icon 48 -fill '#7B3FB5' -stroke '#47206E' \
  -draw "path 'M 1,7 L 7,2 L 7,5 Q 14,5 14,13 Q 11,9 7,9 L 7,12 Z'"
icon 49 -fill '#1E88E5' -stroke '#0D47A1' \
  -draw "path 'M 14,7 L 8,2 L 8,5 Q 1,5 1,13 Q 4,9 8,9 L 8,12 Z'"
icon 50 -fill '#7B3FB5' -stroke '#47206E' \
  -draw "path 'M 4,7 L 9,3 L 9,5 Q 15,5 15,13 Q 12,9 9,9 L 9,11 Z'" \
  -fill none -draw "polyline 5,3 0,7 5,11"
# 51 closed envelope (unread), 52 open envelope (read)
A=()
envelope_closed "$ENVELOPE"
icon 51 "${A[@]}"
icon 52 -fill '#EFE6C4' -stroke '#6A6040' -draw "polygon 1,7 7,2 8,2 14,7" \
  -fill "$PAPER" -stroke '#9A9A9A' -draw "rectangle 3,4 12,10" \
  -fill "$ENVELOPE" -stroke '#6A6040' -draw "polygon 1,7 1,14 14,14 14,7 8,11 7,11" \
  -draw "line 1,14 6,10" -draw "line 14,14 9,10"
# 53 thin red arrow bent downwards (high priority), 54 thick blue arrow pointing down,
# 55 thick red arrow pointing up, 56 paper clip, 57 envelope with clip,
# 58 thin blue arrow bent downwards (low priority)
icon 53 -fill none -stroke '#D32F2F' -draw "polyline 2,3 9,3 9,10" \
  -fill '#D32F2F' -draw "polygon 6,10 12,10 9,14"
icon 54 -fill '#2F6FD6' -stroke '#143E85' -draw "polygon 6,1 9,1 9,7 13,7 8,13 7,13 2,7 6,7"
icon 55 -fill '#E53935' -stroke '#8E1B18' -draw "polygon 7,2 8,2 13,8 9,8 9,14 6,14 6,8 2,8"
paperclip=(-fill none -stroke '#46505C' -draw "path 'M 10,5 L 10,12 Q 10,14 8,14 Q 6,14 6,12 L 6,3 Q 6,1 8,1 Q 10,1 10,3'" -draw "line 8,4 8,11")
icon 56 "${paperclip[@]}"
A=()
envelope_closed "$ENVELOPE"
icon 57 "${A[@]}" -fill none -stroke '#5F6B78' \
  -draw "path 'M 13,5 L 13,11 Q 13,13 11,13 Q 9,13 9,11 L 9,2 Q 9,0 11,0 Q 13,0 13,2'"
icon 58 -fill none -stroke '#1E62C8' -draw "polyline 2,3 9,3 9,10" \
  -fill '#1E62C8' -draw "polygon 6,10 12,10 9,14"

# Header images: 0 sheet of paper, 1 exclamation mark, 2 paper clip, 3 funnel.
header 0 -fill "$PAPER" -stroke '#5A5A5A' -draw "polygon 1,0 7,0 10,3 10,12 1,12" \
  -fill '#D8D8D8' -draw "polygon 7,0 7,3 10,3"
header 1 -fill '#D32F2F' -stroke '#8E1B18' -draw "rectangle 5,1 6,8" -draw "rectangle 5,10 6,11"
header 2 -fill none -stroke '#5F6B78' \
  -draw "path 'M 8,4 L 8,10 Q 8,12 6,12 Q 4,12 4,10 L 4,2 Q 4,0 6,0 Q 8,0 8,2'" \
  -draw "line 6,3 6,9"
header 3 -fill '#6A8FC4' -stroke '#2F4F7F' -draw "polygon 0,1 11,1 7,6 7,11 4,12 4,6"

rows=()
for i in $(seq 0 58); do rows+=("$work/row_$(printf %02d "$i").png"); done
convert "${rows[@]}" +append +repage -alpha off -define png:color-type=2 "PNG24:$out/grid_row_images.png"
convert "$work"/head_{0,1,2,3}.png +append +repage -alpha off -define png:color-type=2 \
  "PNG24:$out/grid_header_images.png"
identify "$out/grid_row_images.png" "$out/grid_header_images.png"
