#!/usr/bin/env bash
# The installer's whole life in one scope, as a user sees it:
#   install_test.sh SETUP CurrentUser|AllUsers PROGRAM ICO VERSION HOMEPAGE WIZARD
# A silent install; the files, the Start-menu shortcut and the "Apps" entry
# where that scope keeps them, and nothing in the other scope; the program
# started from its shortcut, found by its window title on the X display and
# closed; then the uninstall command that "Apps" would run, after which
# nothing of it may remain. PROGRAM is the tovalin.exe the package was made
# from, ICO the icon every executable must show, WIZARD the picture of the
# uninstaller's finish page.
set -uo pipefail
setup=$1 scope=$2 program=$3 ico=$4 version=$5 homepage=$6 wizard=$7
here=$(dirname "$0")
[ -f "$setup" ] || { echo "no $setup: build the windows-package target first" >&2; exit 1; }
source "$here/lib.sh"
source "$here/../../e2e/window_session.sh"
case $scope in
    CurrentUser) other=AllUsers ;;
    AllUsers) other=CurrentUser ;;
    *) echo "unknown scope $scope" >&2; exit 2 ;;
esac
h=${hive[$scope]} d=${dir[$scope]} ud=${udir[$scope]} l=${lnk[$scope]}
clean_slate

# --- install ---
wine "$setup" /S "/$scope"
status=$?
[ $status -eq 0 ] || fail "the installer exited with $status"

actual_files=$(ls -A "$ud" 2>/dev/null | sort | tr '\n' ' ')
[ "$actual_files" = "tovalin.exe uninstall.exe " ] ||
    fail "$d holds '$actual_files', not 'tovalin.exe uninstall.exe '"
cmp -s "$program" "$ud/tovalin.exe" || fail "the installed tovalin.exe is not the one packed"
for exe in tovalin.exe uninstall.exe; do
    [ -f "$ud/$exe" ] && { "$here/pe_resources.py" "$ud/$exe" "$ico" || fail "$exe shows no icon"; }
done
[ -f "$ud/uninstall.exe" ] && { "$here/nsis_picture.py" "$ud/uninstall.exe" "$wizard" || fail "uninstall.exe shows the wrong picture"; }
[ -f "$l" ] || fail "no shortcut ${menu[$scope]}\\Tovalin.lnk"

declare -A expect=(
    [DisplayName]=Tovalin
    [DisplayVersion]=$version
    [Publisher]=Zandry
    [URLInfoAbout]=$homepage
    [DisplayIcon]="$d\\tovalin.exe,0"
    [InstallLocation]=$d
    [UninstallString]="\"$d\\uninstall.exe\" /$scope"
    [QuietUninstallString]="\"$d\\uninstall.exe\" /S /$scope"
    [NoModify]=0x1
    [NoRepair]=0x1
)
for name in "${!expect[@]}"; do
    actual=$(reg_value $h "$name")
    [ "$actual" = "${expect[$name]}" ] || fail "$h $name is '$actual', not '${expect[$name]}'"
done
# "Apps" shows this size in KiB; the files alone make up nearly all of it.
size=$(reg_value $h EstimatedSize)
files_kib=$(($(cat "$ud"/* 2>/dev/null | wc -c) / 1024))
if [ -z "$size" ] || [ $((size)) -lt $files_kib ] || [ $((size)) -gt $((files_kib + 16)) ]; then
    fail "EstimatedSize is '$size' KiB for $files_kib KiB of files"
fi

installed $other && fail "the install wrote to the $other scope too"

# --- start from the Start menu, then close as the user would ---
if [ -f "$l" ]; then
    timeout 120 wine start /unix "$l" || fail "starting the shortcut failed"
    window=$(find_window '^Tovalinv2\.5$')
    if [ -z "$window" ]; then
        fail "no window titled Tovalinv2.5 within 120 s of starting the shortcut"
    else
        pid=$(xdotool getwindowpid "$window")
        # Without a window manager Wine gets no Alt+F4; taskkill without /f
        # sends the window WM_CLOSE, as the close box does.
        timeout 60 wine taskkill /im tovalin.exe >/dev/null
        timeout 60 tail --pid="$pid" -f /dev/null || fail "tovalin.exe still runs 60 s after WM_CLOSE"
        [ -z "$(windows_titled '^Tovalinv2\.5$')" ] ||
            fail "the window is still shown after the program ended"
    fi
fi

# --- uninstall with the command "Apps" runs for a silent removal ---
quiet=$(reg_value $h QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a arguments <<<"${quiet#\"$uninstaller\"}"
if [ -n "$uninstaller" ]; then
    wine "$uninstaller" "${arguments[@]}" || fail "the uninstaller exited with $?"
fi
wait_removed $scope
check_removed $scope

finish "installed for $scope into $d, started, closed and removed"
