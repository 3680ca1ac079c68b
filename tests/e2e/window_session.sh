# Sourced by the tests that meet the calculator in a real X server (under
# Wine too).
#
# windows_titled REGEX: the visible windows whose title matches REGEX, one
# id a line, none if there is none. A window that goes away in the middle of
# xdotool's search (a program that starts itself again, one of Wine's
# short-lived windows) ends the search with an X error (BadWindow) as if
# nothing matched: such a search is made again.
windows_titled() {
    local errors found
    errors=$(mktemp)
    for _ in $(seq 20); do
        found=$(xdotool search --onlyvisible --name "$1" 2>"$errors")
        grep -q 'X Error' "$errors" || break
    done
    rm -f "$errors"
    [ -z "$found" ] || printf '%s\n' "$found"
}

# find_window REGEX [SECONDS]: prints a visible window whose title matches
# REGEX and still does when looked at again, waiting up to SECONDS (120:
# a busy two-core machine's first Wine start is slow) for one to show.
# Fails, printing nothing, if none does.
find_window() {
    local regex=$1 end=$((SECONDS + ${2:-120})) wid
    while [ $SECONDS -lt $end ]; do
        for wid in $(windows_titled "$regex"); do
            if [[ "$(xdotool getwindowname "$wid" 2>/dev/null)" =~ $regex ]]; then
                echo "$wid"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# start_window EXE WORK: starts Xvfb (its files in WORK) and EXE on it, and
# waits for the window by its title. Sets xvfb and app (process ids) and wid
# (the window); the caller's EXIT trap kills "$app" and "$xvfb".
start_window() {
    local exe=$1 work=$2
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
    unset QT_QPA_PLATFORM

    "$exe" &
    app=$!
    wid=$(find_window '^Tovalinv2\.5$') || { echo "window not found"; exit 1; }
}

# capture IMAGE: a screenshot of the window $wid's client area. The Wine
# test has its own: there it asks Windows where the client area is.
capture() { import -window "$wid" "$1"; }

# first_frame IMAGE: waits (up to a minute) until the window has drawn its
# form, that is until 关闭 shows on Button2's face (438, 261, 101 x 15),
# and leaves that screenshot in IMAGE. A window is shown before it draws.
first_frame() {
    local image=$1 end=$((SECONDS + 60)) shapes
    while :; do
        capture "$image" 2>/dev/null &&
            read -r shapes _ < <(hollow_glyphs "$image" 101 15 438 261) && [ "$shapes" -gt 0 ] &&
            return 0
        [ $SECONDS -lt $end ] || { echo "the window drew no form within 60 s"; return 1; }
        sleep 0.1
    done
}

# red_total IMAGE [DPI]: waits (up to a minute) until the window's total box
# (400, 168, 177 x 32 at 96 dpi) holds red text, and leaves that screenshot
# in IMAGE.
red_total() {
    local image=$1 dpi=${2:-96} end=$((SECONDS + 60)) red box
    box="$((177 * dpi / 96))x$((32 * dpi / 96))+$((400 * dpi / 96))+$((168 * dpi / 96))"
    while :; do
        capture "$image"
        red=$(convert "$image" -crop "$box" +repage -depth 8 txt:- |
              awk -F'[(),]' 'NR > 1 && $3 > 180 && $4 < 90 && $5 < 90 { n++ } END { print n + 0 }')
        [ "$red" -le 20 ] && [ $SECONDS -lt $end ] || break
        sleep 0.1
    done
    echo "red pixels in the total box: $red"
    [ "$red" -gt 20 ] || { echo "no total shown"; return 1; }
}

# app_ended: after the window was closed, waits up to a minute for the
# program to end and fails unless it ended with exit code 0.
app_ended() {
    for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then echo "window did not close"; return 1; fi
    local status=0
    wait "$app" || status=$?
    app=
    echo "exit code: $status"
    [ "$status" -eq 0 ]
}

# without_cjk_fonts WORK: points fontconfig (FONTCONFIG_FILE) at a
# configuration of its own, in WORK, that knows this machine's font
# directories except those holding a font with Chinese: a desktop without
# any CJK font. Fails if fontconfig still finds one.
without_cjk_fonts() {
    local work=$1 dir
    local conf=$work/fonts.conf
    local cjk
    cjk=$(fc-list :lang=zh --format '%{file}\n' | xargs -r -d '\n' dirname | sort -u)
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        fc-list --format '%{file}\n' | xargs -r -d '\n' dirname | sort -u |
            while read -r dir; do
                grep -qxF "$dir" <<<"$cjk" || echo "  <dir>$dir</dir>"
            done
        echo "  <cachedir>$work/fontconfig</cachedir>"
        # The usual rendering rules (antialiasing, hinting) stay.
        echo '  <include ignore_missing="yes">/etc/fonts/conf.d</include>'
        echo '</fontconfig>'
    } >"$conf"
    export FONTCONFIG_FILE=$conf
    if [ -n "$(fc-list :lang=zh)" ]; then
        echo "fontconfig still finds a CJK font:"; fc-list :lang=zh; exit 1
    fi
    [ -n "$(fc-list)" ] || { echo "fontconfig finds no font at all"; exit 1; }
}

# hollow_glyphs IMAGE WIDTH HEIGHT LEFT TOP: for the dark text in that region
# of IMAGE (in its pixels), prints how many ink shapes it has and how many of
# them are hollow boxes. A font without a character draws it as such a box
# (the missing glyph): ink on the edge of its bounding box and none inside.
# Real glyphs have strokes inside theirs (门 of 闭 holds 才), but 口 is a
# real glyph that is a box.
hollow_glyphs() {
    local image=$1 ink total=0 hollow=0 w h x y inside
    ink=$(mktemp --suffix=.png)
    convert "$image" -crop "${2}x${3}+${4}+${5}" +repage -colorspace gray -threshold 75% \
        -negate "$ink"
    while read -r w h x y; do
        total=$((total + 1))
        [ "$w" -ge 4 ] && [ "$h" -ge 6 ] || continue  # dots and single strokes
        inside=$(convert "$ink" -crop "$((w - 2))x$((h - 2))+$((x + 1))+$((y + 1))" +repage \
            -format '%[fx:mean > 0]' info:)
        [ "$inside" -eq 1 ] || hollow=$((hollow + 1))
    done < <(convert "$ink" -define connected-components:verbose=true -connected-components 8 null: |
             awk '$NF == "gray(255)" { split($2, g, /[x+]/); print g[1], g[2], g[3], g[4] }')
    rm -f "$ink"
    echo "$total $hollow"
}

# captions_are_glyphs IMAGE [DPI]: fails unless three captions of the window
# in IMAGE (its client area, at DPI, 96 by default) are drawn as glyphs, not
# as missing-glyph boxes: 主件 (bold), 显卡, and 关闭 on Button2's face,
# captions without a 口.
captions_are_glyphs() {
    local image=$1 dpi=${2:-96} region name w h x y shapes hollow
    for region in "主件 40 15 16 7" "显卡 31 15 16 79" "关闭 101 15 438 261"; do
        read -r name w h x y <<<"$region"
        read -r shapes hollow < <(hollow_glyphs "$image" $((w * dpi / 96)) $((h * dpi / 96)) \
            $((x * dpi / 96)) $((y * dpi / 96)))
        echo "$name: $shapes ink shapes, $hollow hollow boxes"
        [ "$shapes" -gt 0 ] || { echo "$name is not drawn"; return 1; }
        [ "$hollow" -eq 0 ] || { echo "$name is drawn as boxes: no font has its glyphs"; return 1; }
    done
}
