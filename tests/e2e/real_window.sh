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
first_frame "$work/first.png"

click() {  # x y inside the window's client area
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

click 488 228  # Button1 at (432, 216), 113 x 25
red_total "$artifacts/window.png"

# The window's own font draws the Chinese captions: no missing-glyph boxes.
captions_are_glyphs "$artifacts/window.png"

click 488 268  # Button2 at (432, 256)
app_ended
