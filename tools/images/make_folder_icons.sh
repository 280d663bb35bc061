#!/bin/sh
# Draws the folder-tree icons (bitmap 333): 18 images of 16 x 16 side by side, 288 x 16, with
# transparency; fully transparent pixels carry magenta (255, 0, 255), the strip's key colour.
# Each icon is drawn at 64 x 64 and scaled down, which gives smooth edges at 16 x 16.
#
# Image indexes (chosen by folder name when a scan builds the tree):
#   0 archive root   1 calendar      2 drafts        3 inbox          4 journal
#   5 notes          6 outbox        7 sent items    8 tasks          9 open folder
#  10 folder        11 contacts     12 mail folder  13 favourites    14 junk e-mail
#  15 search        16 deleted      17 RSS feeds
#
# Usage: tools/images/make_folder_icons.sh [output.png]   (needs ImageMagick's convert)
set -eu

out="${1:-$(dirname "$0")/../../res/images/bitmap333_folders.png}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The manila folder every folder icon starts from: back with its tab, then the front.
FOLDER_BACK="fill #D9A236 stroke #9C6F17 stroke-width 3 path 'M 4,14 L 4,54 Q 4,57 7,57 L 57,57 Q 60,57 60,54 L 60,18 Q 60,15 57,15 L 30,15 L 25,9 L 8,9 Q 4,9 4,13 Z'"
FOLDER_FRONT="fill #F6C85A stroke #9C6F17 stroke-width 3 path 'M 4,24 Q 4,21 7,21 L 57,21 Q 60,21 60,24 L 60,54 Q 60,57 57,57 L 7,57 Q 4,57 4,54 Z'"
FOLDER_SHINE="fill none stroke #FBE3A2 stroke-width 2 line 8,25 56,25"

icon() { # name, draw commands...
  name="$1"
  shift
  convert -size 64x64 xc:none -strokewidth 3 "$@" "$work/$name.png"
}

folder() { # name, overlay draw commands...
  name="$1"
  shift
  icon "$name" -draw "$FOLDER_BACK" -draw "$FOLDER_FRONT" -draw "$FOLDER_SHINE" "$@"
}

# 0: the archive: a closed storage box with a label.
icon 00 \
  -draw "fill #8E6B3E stroke #5A4022 stroke-width 3 path 'M 6,18 L 58,18 L 58,56 Q 58,59 55,59 L 9,59 Q 6,59 6,56 Z'" \
  -draw "fill #B78A4E stroke #5A4022 stroke-width 3 path 'M 3,8 Q 3,5 6,5 L 58,5 Q 61,5 61,8 L 61,18 L 3,18 Z'" \
  -draw "fill #F4EBDD stroke #5A4022 stroke-width 2 roundrectangle 20,28 44,42 3,3" \
  -draw "stroke #5A4022 stroke-width 3 line 25,35 39,35"

# 1: calendar: a page with a red header, rings and a grid of days.
icon 01 \
  -draw "fill #FFFFFF stroke #5B6270 stroke-width 3 roundrectangle 6,10 58,58 5,5" \
  -draw "fill #D9453B stroke #A8281F stroke-width 3 path 'M 6,24 L 6,15 Q 6,10 11,10 L 53,10 Q 58,10 58,15 L 58,24 Z'" \
  -draw "fill #5B6270 stroke none roundrectangle 17,4 22,16 2,2 roundrectangle 42,4 47,16 2,2" \
  -draw "fill #5B6270 stroke none rectangle 13,30 21,36 rectangle 28,30 36,36 rectangle 43,30 51,36 rectangle 13,43 21,49 rectangle 28,43 36,49" \
  -draw "fill #D9453B stroke none rectangle 43,43 51,49"

# 2: drafts: a folder with a pencil.
folder 02 \
  -draw "fill #F2A93B stroke #7A4A0E stroke-width 3 path 'M 26,58 L 22,62 L 20,54 L 52,22 L 60,30 L 28,62 Z'" \
  -draw "fill #E8E1D5 stroke #7A4A0E stroke-width 2 path 'M 20,54 L 28,62 L 17,64 Z'" \
  -draw "fill #E77B8A stroke #7A4A0E stroke-width 3 path 'M 52,22 L 56,18 Q 58,16 60,18 L 64,22 Q 66,24 64,26 L 60,30 Z'"

# 3: inbox: a blue tray with an arrow coming down into it.
icon 03 \
  -draw "fill #2F7FD1 stroke #1B4F86 stroke-width 3 path 'M 4,36 L 18,36 L 22,44 L 42,44 L 46,36 L 60,36 L 60,56 Q 60,59 57,59 L 7,59 Q 4,59 4,56 Z'" \
  -draw "fill #9CC8F2 stroke #1B4F86 stroke-width 3 path 'M 4,36 L 12,22 L 52,22 L 60,36 L 46,36 L 42,44 L 22,44 L 18,36 Z'" \
  -draw "fill #3BA55C stroke #1F6B37 stroke-width 3 path 'M 26,4 L 38,4 L 38,20 L 46,20 L 32,36 L 18,20 L 26,20 Z'"

# 4: journal: a bound book with a bookmark.
icon 04 \
  -draw "fill #7A5CC0 stroke #46327A stroke-width 3 roundrectangle 10,4 56,60 4,4" \
  -draw "fill #5A3F9A stroke #46327A stroke-width 3 rectangle 10,4 18,60" \
  -draw "fill #F4F0FB stroke #46327A stroke-width 2 rectangle 24,14 48,26" \
  -draw "fill #E9B23A stroke #9A6D0C stroke-width 2 path 'M 42,4 L 50,4 L 50,22 L 46,18 L 42,22 Z'"

# 5: notes: a yellow sticky note with a folded corner and lines.
icon 05 \
  -draw "fill #FFE16B stroke #B08C14 stroke-width 3 path 'M 6,6 L 58,6 L 58,44 L 44,58 L 6,58 Z'" \
  -draw "fill #E6C43A stroke #B08C14 stroke-width 3 path 'M 58,44 L 44,44 L 44,58 Z'" \
  -draw "stroke #B08C14 stroke-width 3 line 14,20 50,20 line 14,30 50,30 line 14,40 36,40"

# 6: outbox: a tray with an arrow leaving it upward.
icon 06 \
  -draw "fill #2F7FD1 stroke #1B4F86 stroke-width 3 path 'M 4,36 L 18,36 L 22,44 L 42,44 L 46,36 L 60,36 L 60,56 Q 60,59 57,59 L 7,59 Q 4,59 4,56 Z'" \
  -draw "fill #9CC8F2 stroke #1B4F86 stroke-width 3 path 'M 4,36 L 12,22 L 52,22 L 60,36 L 46,36 L 42,44 L 22,44 L 18,36 Z'" \
  -draw "fill #E8853A stroke #9A4E12 stroke-width 3 path 'M 32,2 L 46,18 L 38,18 L 38,34 L 26,34 L 26,18 L 18,18 Z'"

# 7: sent items: an envelope with a green arrow to the right.
icon 07 \
  -draw "fill #FFFFFF stroke #5B6270 stroke-width 3 roundrectangle 3,14 49,50 3,3" \
  -draw "fill none stroke #5B6270 stroke-width 3 polyline 4,16 26,34 48,16" \
  -draw "fill #3BA55C stroke #1F6B37 stroke-width 3 path 'M 30,40 L 46,40 L 46,32 L 62,46 L 46,60 L 46,52 L 30,52 Z'"

# 8: tasks: a clipboard with a check mark.
icon 08 \
  -draw "fill #B98A52 stroke #6B4A22 stroke-width 3 roundrectangle 8,8 56,60 5,5" \
  -draw "fill #FFFFFF stroke #6B4A22 stroke-width 2 rectangle 14,16 50,54" \
  -draw "fill #8A949F stroke #4F5660 stroke-width 2 roundrectangle 22,3 42,14 3,3" \
  -draw "fill none stroke #2E9D4F stroke-width 6 polyline 20,36 29,45 45,25"

# 9: open folder.
icon 09 \
  -draw "$FOLDER_BACK" \
  -draw "fill #FFFFFF stroke #9A9A9A stroke-width 2 rectangle 12,14 50,40" \
  -draw "fill #F6C85A stroke #9C6F17 stroke-width 3 path 'M 4,57 L 12,29 Q 13,27 16,27 L 62,27 Q 64,27 63,30 L 56,55 Q 55,57 52,57 Z'"

# 10: folder.
folder 10

# 11: contacts: an address card with a person.
icon 11 \
  -draw "fill #F3F6FA stroke #4A6C8F stroke-width 3 roundrectangle 3,10 61,54 5,5" \
  -draw "fill #4A90D9 stroke #2B5D93 stroke-width 2 circle 20,26 20,18" \
  -draw "fill #4A90D9 stroke #2B5D93 stroke-width 2 path 'M 8,48 Q 8,36 20,36 Q 32,36 32,48 Z'" \
  -draw "stroke #4A6C8F stroke-width 4 line 38,22 54,22 line 38,32 54,32 line 38,42 50,42"

# 12: mail folder: a folder with an envelope.
folder 12 \
  -draw "fill #FFFFFF stroke #5B6270 stroke-width 3 roundrectangle 22,32 62,60 3,3" \
  -draw "fill none stroke #5B6270 stroke-width 3 polyline 23,34 42,48 61,34"

# 13: favourites: a folder with a star.
folder 13 \
  -draw "fill #FFD23F stroke #B3830A stroke-width 3 polygon 44,26 49,38 62,39 52,47 55,60 44,53 33,60 36,47 26,39 39,38"

# 14: junk e-mail: an envelope with a red prohibition sign.
icon 14 \
  -draw "fill #FFFFFF stroke #5B6270 stroke-width 3 roundrectangle 3,10 51,46 3,3" \
  -draw "fill none stroke #5B6270 stroke-width 3 polyline 4,12 27,30 50,12" \
  -draw "fill #FFFFFF stroke #D33A2C stroke-width 6 circle 44,44 44,28" \
  -draw "stroke #D33A2C stroke-width 6 line 33,33 55,55"

# 15: search folders: a folder with a magnifying glass.
folder 15 \
  -draw "fill #DDEEFF stroke #2F4F6F stroke-width 5 circle 40,40 40,28" \
  -draw "stroke #2F4F6F stroke-width 8 line 49,49 60,60"

# 16: deleted items: a waste bin.
icon 16 \
  -draw "fill #9AA5B1 stroke #4F5A66 stroke-width 3 path 'M 14,18 L 50,18 L 46,59 Q 46,61 43,61 L 21,61 Q 18,61 18,59 Z'" \
  -draw "fill #B9C3CD stroke #4F5A66 stroke-width 3 roundrectangle 8,10 56,18 2,2" \
  -draw "fill none stroke #4F5A66 stroke-width 3 roundrectangle 25,4 39,10 2,2" \
  -draw "stroke #4F5A66 stroke-width 3 line 26,25 27,54 line 32,25 32,54 line 38,25 37,54"

# 17: RSS feeds: the orange feed sign (its arcs as short strokes around (14, 50)).
icon 17 \
  -draw "fill #F39A2B stroke #B8650A stroke-width 3 roundrectangle 4,4 60,60 10,10" \
  -draw "fill #FFFFFF stroke none circle 19,45 19,39" \
  -draw "stroke #FFFFFF stroke-width 7 stroke-linecap round line 14,28 20,29 line 20,29 25,31 line 25,31 30,34 line 30,34 33,39 line 33,39 35,44 line 35,44 36,50" \
  -draw "stroke #FFFFFF stroke-width 7 stroke-linecap round line 14,14 23,15 line 23,15 32,19 line 32,19 39,25 line 39,25 45,32 line 45,32 49,41 line 49,41 50,50"

for i in $(seq -w 0 17); do
  convert "$work/$i.png" -filter Lanczos -resize 16x16 "$work/s$i.png"
done
convert "$work"/s*.png +append -background magenta -alpha background -depth 8 -define png:color-type=6 \
  "$out"
echo "wrote $out"
