#!/usr/bin/env bash
# The calculator as a user meets it: the built executable in a real X server,
# on a desktop whose fontconfig knows no CJK font. Finds the window by its
# title, presses 计算总功率 and 关闭 with the mouse, keeps a screenshot, and
# expects the total drawn in red, the Chinese captions drawn as glyphs (the
# program brings its own font) and exit code 0.
set -euo pipefail

exe=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT

. "$(dirname "$0")/window_session.sh"
without_cjk_fonts "$work"
start_window "$exe" "$work"
sleep 1  # let the first frame settle before clicking

click() {  # x y inside the window's client area
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.5
}

click 488 228  # Button1 at (432, 216), 113 x 25
import -window "$wid" "$artifacts/window.png"

# The total box (400, 168, 177 x 32) must now hold red text.
red=$(convert "$artifacts/window.png" -crop 177x32+400+168 +repage -depth 8 txt:- |
      awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
echo "red pixels in the total box: $red"
[ "$red" -gt 20 ] || { echo "no total shown"; exit 1; }

# Captions without a 口: 主件 (bold), 显卡, and 关闭 on Button2's face.
for region in "主件 40 15 16 7" "显卡 31 15 16 79" "关闭 101 15 438 261"; do
    read -r name w h x y <<<"$region"
    read -r shapes hollow < <(hollow_glyphs "$artifacts/window.png" "$w" "$h" "$x" "$y")
    echo "$name: $shapes ink shapes, $hollow hollow boxes"
    [ "$shapes" -gt 0 ] || { echo "$name is not drawn"; exit 1; }
    [ "$hollow" -eq 0 ] || { echo "$name is drawn as boxes: no font with its glyphs"; exit 1; }
done

click 488 268  # Button2 at (432, 256)
app_ended
