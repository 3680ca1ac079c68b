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
wid=$(find_window '^Tovalinv2\.5$') || { echo "window not found"; exit 1; }

# Where Windows put the client area. With no window manager on the display
# Wine draws no frame at all and the X window is the client area; asking
# Windows keeps the clicks right with a frame too, and at any dpi.
read -r cx cy cw ch dpi < <("$wine_run" "$probe" where) || { echo "window_probe found no window"; exit 1; }
# The controls are made before the window shows; wait for the last of them
# (关闭, Button2 at 432, 256) to answer, rather than for a time.
end=$((SECONDS + 120))
until [ "$("$wine_run" "$probe" text 488 268 2>/dev/null)" = 关闭 ]; do
    [ $SECONDS -lt $end ] || { echo "关闭 did not show within 120 s"; exit 1; }
    sleep 0.1
done
echo "client area ${cw}x${ch} at $cx,$cy, $dpi dpi; X window: $(xdotool getwindowgeometry "$wid" | tr -s ' \n' ' ')"
# Everything the test clicks and reads must be inside it: the total box and
# the buttons end at 577 across and 281 down.
if [ "$cw" -lt $((577 * dpi / 96)) ] || [ "$ch" -lt $((281 * dpi / 96)) ]; then
    echo "the client area is too small for the form"; exit 1
fi
px() { echo $(($1 * dpi / 96)); }  # form pixels (96 dpi) to screen pixels

click() {  # x y in the form's client coordinates
    xdotool mousemove --sync "$((cx + $(px "$1")))" "$((cy + $(px "$2")))" click 1
}

# expect_total REGEX: waits (up to a minute) until the total box (400, 168,
# 177 x 32) holds a line matching REGEX. The click that makes it is handled
# when Wine gets to it, not at once.
expect_total() {
    local text end=$((SECONDS + 60))
    until text=$("$wine_run" "$probe" text 488 184) && [[ $text =~ $1 ]]; do
        [ $SECONDS -lt $end ] || { echo "total box: $text; expected a total matching $1"; exit 1; }
        sleep 0.1
    done
    echo "total box: $text"
}

# At start only the keyboard and mouse are ticked: 2.5 W. The decimal
# separator is the prefix's regional one.
click 488 228  # 计算总功率, Button1 at (432, 216), 113 x 25
expect_total '^总功率:2[.,]5w!$'
click 26 186   # 光驱's check box at (16, 176): an optical drive, 23 W
click 488 228
expect_total '^总功率:25[.,]5w!$'

# The total box must show it in red, as on Linux. The box holds its line
# before it has drawn it: red_total looks again until it shows.
capture() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$1"
}
shot=$artifacts/window-wine.png
red_total "$shot" "$dpi"
echo "screenshot: $shot"

# The Chinese captions must be glyphs, not the hollow boxes of a font
# without them.
captions_are_glyphs "$shot" "$dpi"

click 488 268  # 关闭, Button2 at (432, 256)
app_ended
