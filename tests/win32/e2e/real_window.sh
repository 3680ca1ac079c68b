#!/usr/bin/env bash
# tovalin.exe as a user meets it under Wine: on the X display of the test run,
# found by its title, clicked with the mouse (计算总功率, a tick on 光驱, again
# 计算总功率, then 关闭). The total is read back twice, as text from the box
# itself and as red pixels on screen; the Chinese captions must be drawn as
# glyphs, not as the hollow boxes of a font without them; and the program must
# end with exit code 0. The screenshot is kept as ARTIFACTS/window-wine.png.
#
#   real_window.sh WINE_RUN TOVALIN.EXE WINDOW_PROBE.EXE ARTIFACTS
set -euo pipefail

wine_run=$1
exe=$2
probe=$3
artifacts=$4
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under scripts/wine-ctest"; exit 1; }
mkdir -p "$artifacts"
work=$(mktemp -d)
finish() {
    kill "${app:-}" 2>/dev/null || true
    # What Wine said, should the program have crashed or failed to start.
    [ -s "$work/wine.log" ] && sed 's/^/wine: /' "$work/wine.log"
    rm -rf "$work"
}
trap finish EXIT
. "$(dirname "$0")/../../e2e/window_session.sh"

# Its output goes to a file: a crash starts Wine's debugger, which would
# otherwise keep the test's output open long after the program is gone.
"$wine_run" "$exe" >"$work/wine.log" 2>&1 &
app=$!
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tovalinv2\.5$' | head -n 1) || true
[ -n "$wid" ] || { echo "window not found"; exit 1; }
sleep 1  # let the first frame settle before looking at it

# Where Windows put the client area. With no window manager on the display
# Wine draws no frame at all and the X window is the client area; asking
# Windows keeps the clicks right with a frame too, and at any dpi.
read -r cx cy cw ch dpi < <("$wine_run" "$probe" where) || { echo "window_probe found no window"; exit 1; }
echo "client area ${cw}x${ch} at $cx,$cy, $dpi dpi; X window: $(xdotool getwindowgeometry "$wid" | tr -s ' \n' ' ')"
# Everything the test clicks and reads must be inside it: the total box and
# the buttons end at 577 across and 281 down.
if [ "$cw" -lt $((577 * dpi / 96)) ] || [ "$ch" -lt $((281 * dpi / 96)) ]; then
    echo "the client area is too small for the form"; exit 1
fi
px() { echo $(($1 * dpi / 96)); }  # form pixels (96 dpi) to screen pixels

click() {  # x y in the form's client coordinates
    xdotool mousemove --sync "$((cx + $(px "$1")))" "$((cy + $(px "$2")))" click 1
    sleep 0.5
}

expect_total() {  # the line the total box (400, 168, 177 x 32) must hold
    local text
    text=$("$wine_run" "$probe" text 488 184)
    echo "total box: $text"
    [[ $text =~ $1 ]] || { echo "expected a total matching $1"; exit 1; }
}

# At start only the keyboard and mouse are ticked: 2.5 W. The decimal
# separator is the prefix's regional one.
click 488 228  # 计算总功率, Button1 at (432, 216), 113 x 25
expect_total '^总功率:2[.,]5w!$'
click 26 186   # 光驱's check box at (16, 176): an optical drive, 23 W
click 488 228
expect_total '^总功率:25[.,]5w!$'

import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$artifacts/window-wine.png"
shot=$artifacts/window-wine.png
echo "screenshot: $shot"

# The total box must show it in red, as on Linux.
red=$(convert "$shot" -crop "$(px 177)x$(px 32)+$(px 400)+$(px 168)" +repage -depth 8 txt:- |
      awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
echo "red pixels in the total box: $red"
[ "$red" -gt 20 ] || { echo "no total shown"; exit 1; }

# A font without Chinese glyphs draws each character as a hollow box: ink on
# the edge of its bounding box and none inside. Real glyphs have strokes
# inside theirs (门 of 闭 holds 才). hollow_glyphs prints, for the text in a
# region, how many ink shapes it has and how many of them are such boxes.
hollow_glyphs() {  # region as form pixels: width height left top
    local ink=$work/ink.png total=0 hollow=0 w h x y inside
    convert "$shot" -crop "$(px "$1")x$(px "$2")+$(px "$3")+$(px "$4")" +repage \
        -colorspace gray -threshold 75% -negate "$ink"
    while read -r w h x y; do
        total=$((total + 1))
        [ "$w" -ge 4 ] && [ "$h" -ge 6 ] || continue  # dots and single strokes
        inside=$(convert "$ink" -crop "$((w - 2))x$((h - 2))+$((x + 1))+$((y + 1))" +repage \
            -format '%[fx:mean > 0]' info:)
        [ "$inside" -eq 1 ] || hollow=$((hollow + 1))
    done < <(convert "$ink" -define connected-components:verbose=true -connected-components 8 null: |
             awk '$NF == "gray(255)" { split($2, g, /[x+]/); print g[1], g[2], g[3], g[4] }')
    echo "$total $hollow"
}
# Captions without a 口 (a real glyph that is a box): 主件 (bold), 显卡,
# and 关闭 inside Button2's face.
for region in "主件 40 15 16 7" "显卡 31 15 16 79" "关闭 101 15 438 261"; do
    read -r name w h x y <<<"$region"
    read -r shapes hollow < <(hollow_glyphs "$w" "$h" "$x" "$y")
    echo "$name: $shapes ink shapes, $hollow hollow boxes"
    [ "$shapes" -gt 0 ] || { echo "$name is not drawn"; exit 1; }
    [ "$hollow" -eq 0 ] || { echo "$name is drawn as boxes: the font has no Chinese glyphs"; exit 1; }
done

click 488 268  # 关闭, Button2 at (432, 256)
app_ended
