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

# The Chinese captions must be glyphs, not the hollow boxes of a font
# without them.
captions_are_glyphs "$shot" "$dpi"

click 488 268  # 关闭, Button2 at (432, 256)
app_ended
