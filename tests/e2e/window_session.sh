# Sourced by the tests that meet the calculator in a real X server.
#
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
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tovalinv2\.5$' | head -n 1) || true
    [ -n "$wid" ] || { echo "window not found"; exit 1; }
}
