#!/usr/bin/env bash
# Installed for the user and for the machine at once, each uninstaller
# started by hand from its folder (no scope on its command line, as a user
# double-clicking it would) removes its own install and leaves the other's.
#   both_scopes_test.sh SETUP
set -uo pipefail
setup=$1
[ -f "$setup" ] || { echo "no $setup: build the windows-package target first" >&2; exit 1; }
source "$(dirname "$0")/lib.sh"
clean_slate

for scope in CurrentUser AllUsers; do
    wine "$setup" /S "/$scope" || fail "the $scope install exited with $?"
done
uninstall_by_hand() {
    wine "${dir[$1]}\\uninstall.exe" /S || fail "the $1 uninstaller exited with $?"
    wait_removed $1
    check_removed $1
}
# With a per-user install present, an administrator's uninstaller takes the
# user's scope by default: started from the machine's folder it must still
# pick the machine's install, and leave the user's.
uninstall_by_hand AllUsers
[ -f "${udir[CurrentUser]}/tovalin.exe" ] || fail "removing the machine's install took the user's program"
[ -f "${lnk[CurrentUser]}" ] || fail "removing the machine's install took the user's shortcut"
key_exists HKCU || fail "removing the machine's install took the user's registration"
uninstall_by_hand CurrentUser
clean_slate
finish "each scope's uninstaller removed its own install only"
