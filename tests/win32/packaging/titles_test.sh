#!/usr/bin/env bash
# The installer and the uninstaller clicked through page by page, as a user
# does with Enter: every page's window title is the plain "Tovalin Setup"
# (or "Tovalin Uninstall", in the language of the user's Windows), with no
# blank at its end, and the walk installs and then removes the program.
#   titles_test.sh SETUP WIZARD_PROBE
set -uo pipefail
setup=$1 probe=$2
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

# Walks the wizard that shows next: for each KEY, waits for a new page that
# waits for the user (the probe reads that off the wizard), reads its title,
# then presses KEY (Return for the default button: Next, Install,
# Uninstall, Finish; - for none). The titles go to the array `titles`.
# Each page may take two minutes to come, for a busy machine's sake.
walk() {
    local key page=0 line
    titles=()
    for key in "$@"; do
        line=$(timeout 150 wine "$probe" page "$page" 120) ||
            { fail "page $((${#titles[@]} + 1)) of the wizard did not show within 120 s"; return 1; }
        # Split by hand: `read` would drop the blank at a title's end that
        # this test is looking for.
        page=${line%% *}
        titles+=("${line#* }")
        [ "$key" = - ] || xdotool key "$key"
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
if walk Return Return Return -; then
    plain installer "${titles[@]}"
    echo "installer pages: $(printf "'%s' " "${titles[@]}")"
fi
installed CurrentUser || fail "the walk through the installer installed nothing"
wine taskkill /f /im "$(basename "$setup")" >/dev/null 2>&1
wine "$probe" gone 60 || fail "the installer's window stayed after it was ended"

# Confirm (its Enter uninstalls), then the finish page. The uninstaller
# copies itself and starts again: the probe looks for the wizard afresh at
# every step, whichever process shows it.
wine "${dir[CurrentUser]}\\uninstall.exe" &
if walk Return Return; then
    plain uninstaller "${titles[@]}"
    echo "uninstaller pages: $(printf "'%s' " "${titles[@]}")"
fi
wait_removed CurrentUser
check_removed CurrentUser

finish "every page titled without a stray blank"
