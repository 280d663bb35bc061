#!/usr/bin/env bash
# Draws the images of the main window, the splash and the About box with ImageMagick:
#   bitmap113_panel_icons   48x16   ribbon panel icons: 0 document, 1 mail archive, 2 snapshot disk
#   bitmap115_ribbon_small  160x16  ribbon buttons, small: 0 Open, 1 Stop, 2 refresh, 3 filter,
#                                   4 Export, 5 Log, 6 Load, 7 Save, 8 Help, 9 About
#   png345_ribbon_large     320x32  the same ten pictures, large
#   png316_app_button       42x42   the application button (the product's mark on a round orb)
#   bitmap347_splash        520x300 start-up splash; magenta (255,0,255) is cut out of its shape
#   bitmap348_about_banner  395x85  the About box's banner
#   app_icon16/32/48                the program's icon
#   icon165_output_pane, icon166_output_pane_hc  16x16 output pane icons (plain, high colour)
# Every picture is drawn on a 128x128 canvas and scaled down, so small sizes stay smooth.
set -euo pipefail
out="$(dirname "$0")/../../res/images"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
PNG_OPTS=(-depth 8 -define png:exclude-chunks=date,time -strip)

# draw NAME MVG...: renders the drawing commands on a transparent 128x128 canvas.
draw() {
  local name="$1"
  shift
  convert -size 128x128 xc:none "$@" "$tmp/$name.png"
}

# Open: a manila folder, opened, with a sheet inside.
draw open \
  -fill '#c98f1c' -stroke '#8a5a08' -strokewidth 4 -draw 'polygon 10,30 48,30 56,40 112,40 112,104 10,104' \
  -fill '#ffffff' -stroke '#9aa7b5' -strokewidth 3 -draw 'polygon 26,20 92,20 92,70 26,70' \
  -fill '#f2c04a' -stroke '#8a5a08' -strokewidth 4 -draw 'polygon 4,56 104,56 122,56 108,112 14,112'
# Stop: a red octagon with a white bar.
draw stop \
  -fill '#d32f2f' -stroke '#7f1010' -strokewidth 5 \
  -draw 'polygon 42,8 86,8 120,42 120,86 86,120 42,120 8,86 8,42' \
  -fill white -stroke none -draw 'roundrectangle 28,54 100,74 6,6'
# Refresh: two green arrows in a circle.
draw refresh \
  -fill none -stroke '#2e7d32' -strokewidth 14 -draw 'arc 20,20 108,108 200,340' \
  -draw 'arc 20,20 108,108 20,160' \
  -fill '#2e7d32' -stroke none -draw 'polygon 98,18 118,58 78,52' -draw 'polygon 30,110 10,70 50,76'
# Filter: a funnel.
draw filter \
  -fill '#5c8fd6' -stroke '#1f4f91' -strokewidth 5 -draw 'polygon 10,14 118,14 74,66 74,112 54,100 54,66'
# Export: a web page with a blue globe and a green arrow.
draw export \
  -fill '#ffffff' -stroke '#6b7a8c' -strokewidth 4 -draw 'polygon 16,6 76,6 100,30 100,122 16,122' \
  -fill '#d5dde6' -draw 'polygon 76,6 76,30 100,30' \
  -fill '#3f87d9' -stroke '#1d5ca8' -strokewidth 4 -draw 'circle 52,70 52,40' \
  -fill none -stroke '#cfe6ff' -strokewidth 3 -draw 'ellipse 52,70 12,30 0,360' -draw 'line 22,70 82,70' \
  -fill '#2e9b3e' -stroke '#1b6b27' -strokewidth 3 -draw 'polygon 70,86 96,86 96,74 122,98 96,122 96,110 70,110'
# Log: a lined text sheet with a pencil.
draw log \
  -fill '#ffffff' -stroke '#6b7a8c' -strokewidth 4 -draw 'polygon 18,6 84,6 106,28 106,122 18,122' \
  -fill '#d5dde6' -draw 'polygon 84,6 84,28 106,28' \
  -stroke '#5b7fa8' -strokewidth 5 -draw 'line 32,44 90,44' -draw 'line 32,62 90,62' \
  -draw 'line 32,80 78,80' -draw 'line 32,98 64,98' \
  -fill '#f4b400' -stroke '#8a5a08' -strokewidth 3 -draw 'polygon 112,58 124,70 80,114 66,118 70,104' \
  -fill '#3b3b3b' -stroke none -draw 'polygon 66,118 70,104 80,114'
# Load: a snapshot disk with a green arrow coming out of it.
snapshot_disk=(-fill '#3567b7' -stroke '#1c3f7a' -strokewidth 4 -draw 'roundrectangle 8,36 92,120 8,8'
  -fill '#e8eef7' -stroke '#1c3f7a' -strokewidth 3 -draw 'rectangle 22,36 78,66'
  -fill '#1c3f7a' -stroke none -draw 'rectangle 58,42 70,62'
  -fill '#ffffff' -stroke '#9aa7b5' -strokewidth 2 -draw 'rectangle 20,82 80,120')
draw load "${snapshot_disk[@]}" \
  -fill '#2e9b3e' -stroke '#1b6b27' -strokewidth 3 -draw 'polygon 100,70 100,36 86,36 110,6 124,36 118,36 118,70'
draw save "${snapshot_disk[@]}" \
  -fill '#2e9b3e' -stroke '#1b6b27' -strokewidth 3 -draw 'polygon 100,6 118,6 118,40 124,40 110,70 86,40 100,40'
# Help: a blue sphere with a question mark.
draw help \
  -fill '#2f7fd8' -stroke '#174f96' -strokewidth 5 -draw 'circle 64,64 64,6' \
  -fill '#ffffff' -stroke none -font DejaVu-Sans-Bold -pointsize 84 -gravity center -annotate +0+2 '?'
# About: a blue sphere with an "i".
draw about \
  -fill '#2f7fd8' -stroke '#174f96' -strokewidth 5 -draw 'circle 64,64 64,6' \
  -fill '#ffffff' -stroke none -draw 'circle 64,34 64,24' -draw 'roundrectangle 54,50 74,104 5,5'
# Panel icons: a document, a mail archive, a snapshot disk.
draw document \
  -fill '#ffffff' -stroke '#6b7a8c' -strokewidth 6 -draw 'polygon 20,6 84,6 108,30 108,122 20,122' \
  -stroke '#5b7fa8' -strokewidth 8 -draw 'line 36,52 92,52' -draw 'line 36,76 92,76' -draw 'line 36,100 76,100'
draw archive \
  -fill '#8aa9d6' -stroke '#2c4f84' -strokewidth 6 -draw 'roundrectangle 6,52 122,122 8,8' \
  -fill '#ffffff' -stroke '#2c4f84' -strokewidth 6 -draw 'polygon 16,12 112,12 112,74 16,74' \
  -fill none -stroke '#2c4f84' -strokewidth 6 -draw 'polyline 16,12 64,50 112,12' \
  -fill '#2c4f84' -stroke none -draw 'roundrectangle 44,84 84,96 5,5'
draw disk "${snapshot_disk[@]}"

# strip SIZE OUTPUT NAME...: scales each picture to SIZE and puts them side by side.
strip() {
  local size="$1" output="$2"
  shift 2
  local files=()
  for name in "$@"; do
    convert "$tmp/$name.png" -filter Lanczos -resize "${size}x${size}" "$tmp/$name-$size.png"
    files+=("$tmp/$name-$size.png")
  done
  convert -background none "${files[@]}" +append "${PNG_OPTS[@]}" "$output"
}
buttons=(open stop refresh filter export log load save help about)
strip 16 "$out/bitmap115_ribbon_small.png" "${buttons[@]}"
strip 32 "$out/png345_ribbon_large.png" "${buttons[@]}"
strip 16 "$out/bitmap113_panel_icons.png" document archive disk
strip 16 "$out/icon165_output_pane.png" log
strip 16 "$out/icon166_output_pane_hc.png" log

# The product's mark: an envelope in front of an archive box, on a glossy blue orb.
draw mark \
  -fill '#f6c453' -stroke '#8a5a08' -strokewidth 4 -draw 'roundrectangle 22,56 106,106 6,6' \
  -fill '#e0a528' -stroke '#8a5a08' -strokewidth 4 -draw 'rectangle 16,44 112,60' \
  -fill '#ffffff' -stroke '#2c4f84' -strokewidth 4 -draw 'polygon 30,18 98,18 98,66 30,66' \
  -fill none -stroke '#2c4f84' -strokewidth 4 -draw 'polyline 30,18 64,46 98,18' \
  -fill '#8a5a08' -stroke none -draw 'roundrectangle 50,74 78,82 3,3'
convert -size 128x128 radial-gradient:'#8cc4ff'-'#1a4a92' \
  \( -size 128x128 xc:none -fill white -draw 'circle 64,64 64,3' \) -alpha off -compose copy_opacity -composite \
  \( -size 128x128 xc:none -fill '#ffffff60' -draw 'ellipse 64,36 44,24 0,360' \) -compose over -composite \
  \( -size 128x128 xc:none -fill none -stroke '#0f2f63' -strokewidth 3 -draw 'circle 64,64 64,4' \) -composite \
  "$tmp/orb.png"
convert "$tmp/orb.png" \( "$tmp/mark.png" -resize 84x84 \) -gravity center -geometry +0+2 -composite \
  -filter Lanczos -resize 42x42 "${PNG_OPTS[@]}" "$out/png316_app_button.png"
for size in 16 32 48; do
  convert -size 128x128 xc:none \
    -fill '#2a62b0' -stroke '#15386e' -strokewidth 4 -draw 'roundrectangle 4,4 124,124 22,22' \
    "$tmp/mark.png" -geometry +0+2 -composite \
    -filter Lanczos -resize "${size}x${size}" "${PNG_OPTS[@]}" "$out/app_icon${size}.png"
done

# Banner: the mark and the product name on a deep blue gradient with soft light bands.
convert -size 395x85 gradient:'#2f6fc4'-'#0d2f66' -rotate 0 \
  \( -size 395x85 xc:none -fill '#ffffff18' -draw 'ellipse 330,-10 160,70 0,360' \
     -fill '#ffffff10' -draw 'ellipse 60,110 200,50 0,360' \) -composite \
  \( "$tmp/mark.png" -resize 64x64 \) -geometry +14+10 -composite \
  -font DejaVu-Sans-Bold -pointsize 24 -fill white -annotate +92+42 'Zelqor Quillon' \
  -font DejaVu-Sans -pointsize 13 -fill '#cfe2ff' -annotate +94+64 'OLM archive converter and viewer' \
  "${PNG_OPTS[@]}" "$out/bitmap348_about_banner.png"

# Splash: a rounded card, drawn whole and then cut out onto magenta (removed by the window shape).
convert -size 520x300 gradient:'#3a7bd5'-'#0b2a5c' \
  \( -size 520x300 xc:none -fill '#ffffff14' -draw 'ellipse 430,20 220,120 0,360' \
     -fill '#ffffff0c' -draw 'ellipse 80,300 300,90 0,360' \) -composite \
  \( "$tmp/mark.png" -resize 120x120 \) -geometry +36+50 -composite \
  -font DejaVu-Sans-Bold -pointsize 34 -fill white -annotate +176+110 'Zelqor Quillon' \
  -font DejaVu-Sans-Bold -pointsize 22 -fill '#ffd36e' -annotate +178+144 'Converter (Demo) v18.0' \
  -font DejaVu-Sans -pointsize 14 -fill '#d6e6ff' -annotate +178+178 'Browse Outlook for Mac archives (.olm)' \
  -fill '#ffffff40' -draw 'rectangle 36,232 484,233' \
  -font DejaVu-Sans -pointsize 13 -fill '#d6e6ff' -annotate +36+262 'Loading...' \
  "$tmp/card.png"
convert "$tmp/card.png" \
  \( -size 520x300 xc:black +antialias -fill white -draw 'roundrectangle 0,0 519,299 24,24' \) \
  -alpha off -compose copy_opacity -composite \
  -background '#ff00ff' -compose over -flatten \
  "${PNG_OPTS[@]}" -define png:color-type=2 "$out/bitmap347_splash.png"
