#!/usr/bin/env bash
# The calculator as a screen reader meets it: the built executable on Xvfb,
# with its own session bus and accessibility bus, driven by an AT-SPI client
# (the interface Orca uses). Everything runs inside dbus-run-session, so the
# buses end with the test.
#
# atspi_test.sh EXE ARTIFACTS
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../e2e/window_session.sh"
if [ "${TOVALIN_IN_SESSION:-}" != 1 ]; then
    export TOVALIN_IN_SESSION=1
    exec dbus-run-session -- "$0" "$@"
fi

exe=$1
artifacts=$2
mkdir -p "$artifacts"
work=$(mktemp -d)
cleanup() {
    for pid in "${app:-}" "${xvfb:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

# The accessibility bus comes up on first request (D-Bus activation of
# at-spi-bus-launcher, which starts the registry daemon in turn) and ends with
# the session bus.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
# Every program on this session is told a screen reader is listening.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
    >/dev/null

# A fixed locale, so that the wattages are written with a decimal point.
LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$exe" >"$artifacts/atspi-app.log" 2>&1 &
app=$!

# Debian's Python has the AT-SPI bindings; a python3 earlier on PATH may not.
status=0
/usr/bin/python3 "$here/atspi_client.py" "$artifacts" || status=$?

# The client closes the window with its own button: the program must end well.
app_ended
[ "$status" -eq 0 ]
