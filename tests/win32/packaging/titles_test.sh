#!/usr/bin/env bash
# The installer and the uninstaller clicked through page by page, as a user
# does with Enter: every page's window title is the plain "Tovalin Setup"
# (or "Tovalin Uninstall", in the language of the user's Windows), with no
# blank at its end, and the walk installs and then removes the program.
#   titles_test.sh SETUP
set -uo pipefail
setup=$1
[ -f "$setup" ] || { echo "no $setup: build the windows-package target first" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "no X display: run under scripts/wine-ctest" >&2; exit 1; }
source "$(dirname "$0")/lib.sh"
clean_slate
cleanup() {
    wine taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1
    wine taskkill /f /im Au_.exe >/dev/null 2>&1
    clean_slate
}
trap cleanup EXIT

# Reads the title of each page of the wizard whose window shows first. Each
# step is SECONDS:KEY: wait that long for the page, read its title, then
# press KEY (Return for the default button: Next, Install, Uninstall,
# Finish; - for none). The titles go to the array `titles`.
walk() {
    local window step
    titles=()
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tovalin' | head -n 1)
    [ -n "$window" ] || { fail "no window titled Tovalin... within 60 s"; return 1; }
    for step in "$@"; do
        sleep "${step%%:*}"
        titles+=("$(xdotool getwindowname "$window" 2>/dev/null)")
        [ "${step#*:}" = - ] || xdotool key "${step#*:}"
    done
}
plain() {
    local what=$1
    shift
    local first=$1 title
    [[ $first =~ ^Tovalin\ [^[:space:]]+$ ]] || fail "the $what's title is '$first'"
    for title in "$@"; do
        [ "$title" = "$first" ] || fail "a page of the $what is titled '$title', not '$first'"
    done
}

# Welcome, users, folder (its Enter installs), then the finish page the
# files page goes on to by itself. The finish page is left by closing the
# installer: its Enter would start the program.
wine "$setup" &
if walk 2:Return 2:Return 2:Return 6:-; then
    plain installer "${titles[@]}"
    echo "installer pages: $(printf "'%s' " "${titles[@]}")"
fi
installed CurrentUser || fail "the walk through the installer installed nothing"
wine taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1
sleep 1

# Confirm (its Enter uninstalls), then the finish page.
wine "${dir[CurrentUser]}\\uninstall.exe" &
if walk 2:Return 6:Return; then
    plain uninstaller "${titles[@]}"
    echo "uninstaller pages: $(printf "'%s' " "${titles[@]}")"
fi
wait_removed CurrentUser
check_removed CurrentUser

finish "every page titled without a stray blank"
