# Sourced by the tests that meet the calculator in a real X server (under
# Wine too).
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

# app_ended: after the window was closed, waits up to ten seconds for the
# program to end and fails unless it ended with exit code 0.
app_ended() {
    for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app" 2>/dev/null; then echo "window did not close"; return 1; fi
    local status=0
    wait "$app" || status=$?
    app=
    echo "exit code: $status"
    [ "$status" -eq 0 ]
}
