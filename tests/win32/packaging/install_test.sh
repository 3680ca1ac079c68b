#!/usr/bin/env bash
# The installer's whole life in one scope, as a user sees it:
#   install_test.sh SETUP CurrentUser|AllUsers PROGRAM ICO VERSION HOMEPAGE
# A silent install; the files, the Start-menu shortcut and the "Apps" entry
# where that scope keeps them, and nothing in the other scope; the program
# started from its shortcut, found by its window title on the X display and
# closed; then the uninstall command that "Apps" would run, after which
# nothing of it may remain. PROGRAM is the tovalin.exe the package was made
# from, ICO the icon every executable must show.
set -uo pipefail
setup=$1 scope=$2 program=$3 ico=$4 version=$5 homepage=$6
here=$(dirname "$0")
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -f "$setup" ] || { echo "no $setup: build the windows-package target first" >&2; exit 1; }

# Where Windows puts things, asked of this prefix rather than assumed.
winenv() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { winepath -u "$1" 2>/dev/null; }
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovalin'
user_dir="$(winenv LOCALAPPDATA)\\Programs\\Tovalin"
user_menu="$(winenv APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
machine_dir="$(winenv ProgramFiles)\\Tovalin"
machine_menu="$(winenv ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
case $scope in
    CurrentUser) hive=HKCU other_hive=HKLM
        dir=$user_dir menu=$user_menu other_dir=$machine_dir other_menu=$machine_menu ;;
    AllUsers) hive=HKLM other_hive=HKCU
        dir=$machine_dir menu=$machine_menu other_dir=$user_dir other_menu=$user_menu ;;
    *) echo "unknown scope $scope" >&2; exit 2 ;;
esac
udir=$(unixpath "$dir")
lnk=$(unixpath "$menu\\Tovalin.lnk")
other_udir=$(unixpath "$other_dir")
other_lnk=$(unixpath "$other_menu\\Tovalin.lnk")

# Values of the uninstall key as NAME<TAB>DATA lines; nothing if it is gone.
reg_values() {
    wine reg query "$1\\$uninstall_key" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    REG_[A-Z_]*    \(.*\)$/\1\t\2/p'
}
reg_value() { reg_values "$1" | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
key_exists() { wine reg query "$1\\$uninstall_key" >/dev/null 2>&1; }

# A run that failed half-way leaves its install in the shared prefix; start
# from a clean one so that one fault is reported once.
rm -rf "$udir" "$lnk" "$other_udir" "$other_lnk"
wine reg delete "HKCU\\$uninstall_key" /f >/dev/null 2>&1
wine reg delete "HKLM\\$uninstall_key" /f >/dev/null 2>&1

# --- install ---
wine "$setup" /S "/$scope"
status=$?
[ $status -eq 0 ] || fail "the installer exited with $status"

actual_files=$(ls -A "$udir" 2>/dev/null | sort | tr '\n' ' ')
[ "$actual_files" = "tovalin.exe uninstall.exe " ] ||
    fail "$dir holds '$actual_files', not 'tovalin.exe uninstall.exe '"
cmp -s "$program" "$udir/tovalin.exe" || fail "the installed tovalin.exe is not the one packed"
for exe in tovalin.exe uninstall.exe; do
    [ -f "$udir/$exe" ] && { "$here/pe_resources.py" "$udir/$exe" "$ico" || fail "$exe shows no icon"; }
done
[ -f "$lnk" ] || fail "no shortcut $menu\\Tovalin.lnk"

declare -A expect=(
    [DisplayName]=Tovalin
    [DisplayVersion]=$version
    [Publisher]=Zandry
    [URLInfoAbout]=$homepage
    [DisplayIcon]="$dir\\tovalin.exe,0"
    [InstallLocation]=$dir
    [UninstallString]="\"$dir\\uninstall.exe\" /$scope"
    [QuietUninstallString]="\"$dir\\uninstall.exe\" /S /$scope"
    [NoModify]=0x1
    [NoRepair]=0x1
)
for name in "${!expect[@]}"; do
    actual=$(reg_value $hive "$name")
    [ "$actual" = "${expect[$name]}" ] || fail "$hive $name is '$actual', not '${expect[$name]}'"
done
# "Apps" shows this size in KiB; the files alone make up nearly all of it.
size=$(reg_value $hive EstimatedSize)
files_kib=$(($(cat "$udir"/* 2>/dev/null | wc -c) / 1024))
if [ -z "$size" ] || [ $((size)) -lt $files_kib ] || [ $((size)) -gt $((files_kib + 16)) ]; then
    fail "EstimatedSize is '$size' KiB for $files_kib KiB of files"
fi

key_exists $other_hive && fail "the install wrote to $other_hive too"
[ -e "$other_udir" ] && fail "the install made $other_dir too"
[ -e "$other_lnk" ] && fail "the install made a shortcut in $other_menu too"

# --- start from the Start menu, then close as the user would ---
if [ -f "$lnk" ]; then
    timeout 60 wine start /unix "$lnk" || fail "starting the shortcut failed"
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Tovalinv2\.5$' | head -n 1)
    if [ -z "$window" ]; then
        fail "no window titled Tovalinv2.5 within 60 s of starting the shortcut"
    else
        pid=$(xdotool getwindowpid "$window")
        # Without a window manager Wine gets no Alt+F4; taskkill without /f
        # sends the window WM_CLOSE, as the close box does.
        timeout 30 wine taskkill /im tovalin.exe >/dev/null
        timeout 30 tail --pid="$pid" -f /dev/null || fail "tovalin.exe still runs 30 s after WM_CLOSE"
        xdotool search --onlyvisible --name '^Tovalinv2\.5$' >/dev/null &&
            fail "the window is still shown after the program ended"
    fi
fi

# --- uninstall with the command "Apps" runs for a silent removal ---
quiet=$(reg_value $hive QuietUninstallString)
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a arguments <<<"${quiet#\"$uninstaller\"}"
if [ -n "$uninstaller" ]; then
    wine "$uninstaller" "${arguments[@]}" || fail "the uninstaller exited with $?"
fi
# It copies itself to %TEMP% and returns before it has done anything.
for _ in $(seq 120); do
    [ ! -e "$udir" ] && [ ! -e "$lnk" ] && ! key_exists $hive && break
    sleep 0.5
done
[ -e "$udir" ] && fail "$dir is still there after the uninstall: $(ls -A "$udir" | tr '\n' ' ')"
[ -e "$lnk" ] && fail "the shortcut is still there after the uninstall"
key_exists $hive && fail "the $hive uninstall key is still there after the uninstall"

[ $failures -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "installed for $scope into $dir, started, closed and removed"
