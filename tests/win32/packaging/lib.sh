# Shared by the installer tests: where Windows keeps an install in each
# scope, asked of the test prefix rather than assumed, and the uninstall
# registration. Sourced, not run.
# winemenubuilder off: each install's Start-menu shortcut would otherwise
# become a menu entry and icons in the user's ~/.local/share and ~/.config.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    [ $failures -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
    echo "$*"
}

winenv() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unixpath() { winepath -u "$1" 2>/dev/null; }

uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Tovalin'
# Per scope: the hive of its registration, its folder and its shortcut, as
# Windows paths and as paths in the prefix.
declare -A hive=([CurrentUser]=HKCU [AllUsers]=HKLM)
declare -A dir menu udir lnk
dir[CurrentUser]="$(winenv LOCALAPPDATA)\\Programs\\Tovalin"
menu[CurrentUser]="$(winenv APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
dir[AllUsers]="$(winenv ProgramFiles)\\Tovalin"
menu[AllUsers]="$(winenv ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
for s in CurrentUser AllUsers; do
    udir[$s]=$(unixpath "${dir[$s]}")
    lnk[$s]=$(unixpath "${menu[$s]}\\Tovalin.lnk")
done

# Values of a hive's uninstall key as NAME<TAB>DATA lines; nothing if gone.
reg_values() {
    wine reg query "$1\\$uninstall_key" 2>/dev/null | tr -d '\r' |
        sed -n 's/^    \([^ ]*\)    REG_[A-Z_]*    \(.*\)$/\1\t\2/p'
}
reg_value() { reg_values "$1" | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }
key_exists() { wine reg query "$1\\$uninstall_key" >/dev/null 2>&1; }

installed() { [ -e "${udir[$1]}" ] || [ -e "${lnk[$1]}" ] || key_exists "${hive[$1]}"; }

# A run that failed half-way leaves its install in the shared prefix; start
# from a clean one so that one fault is reported once.
clean_slate() {
    for s in CurrentUser AllUsers; do
        rm -rf "${udir[$s]}" "${lnk[$s]}"
        wine reg delete "${hive[$s]}\\$uninstall_key" /f >/dev/null 2>&1
    done
}

# The uninstaller copies itself to %TEMP% and returns before it has done
# anything: wait up to a minute for the scope's install to be gone.
wait_removed() {
    for _ in $(seq 120); do
        installed "$1" || return 0
        sleep 0.5
    done
}

# Everything of a scope's install is gone, or each leftover is reported.
check_removed() {
    local s=$1
    [ -e "${udir[$s]}" ] && fail "${dir[$s]} is still there: $(ls -A "${udir[$s]}" | tr '\n' ' ')"
    [ -e "${lnk[$s]}" ] && fail "the $s shortcut is still there"
    key_exists "${hive[$s]}" && fail "the ${hive[$s]} uninstall key is still there"
}
