#!/usr/bin/env bash
# The portable archive: exactly the program and its read-me in one Tovalin
# folder, the folder the read-me says to delete; the program is the one
# built, and the read-me opens in any Notepad.
#   portable_test.sh ZIP PROGRAM VERSION
set -uo pipefail
zip=$1 program=$2 version=$3
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -f "$zip" ] || { echo "no $zip: build the windows-package target first" >&2; exit 1; }

entries=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$entries" = "Tovalin/ Tovalin/README.txt Tovalin/tovalin.exe " ] ||
    fail "the archive holds '$entries'"

unzip -p "$zip" Tovalin/tovalin.exe | cmp -s - "$program" || fail "its tovalin.exe is not the one built"

readme=$(unzip -p "$zip" Tovalin/README.txt)
[ "$(printf %s "$readme" | head -c 3 | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "README.txt has no UTF-8 byte-order mark"
lines=$(printf '%s\n' "$readme" | wc -l)
crlf=$(printf '%s\n' "$readme" | grep -c $'\r$')
[ "$crlf" -eq "$lines" ] || fail "README.txt has $((lines - crlf)) of $lines lines without CRLF"
printf '%s\n' "$readme" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "README.txt is not UTF-8"
# Chinese first, then English; each says what to run and how to remove it.
for phrase in "Tovalin $version" "Tovalin 文件夹中的 tovalin.exe" "无需安装" "删除 Tovalin 文件夹" \
    "tovalin.exe in the Tovalin folder" "Nothing needs to be installed" \
    "delete the Tovalin folder" "64-bit Windows"; do
    printf '%s\n' "$readme" | grep -qF "$phrase" || fail "README.txt does not say '$phrase'"
done
printf '%s\n' "$readme" | grep -q '@' && fail "README.txt has an unfilled @-name"

[ $failures -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "the archive holds $entries"
