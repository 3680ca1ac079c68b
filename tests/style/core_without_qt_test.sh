#!/usr/bin/env bash
# The core and its tests configure on a machine without Qt or the font
# tools: with TOVALIN_QT off, Qt's package is made unfindable and the font
# tools' paths point nowhere, and the configure must still pass and give the
# core's test programs. With Qt on, a missing font must stop the configure
# with the package to install (asked only where Qt is, the build's own
# TOVALIN_QT being on). Configures only: the core's sources include no
# toolkit (include_rules holds that), so what can break here is the CMake.
#
#   core_without_qt_test.sh CMAKE SOURCE_DIR WORK_DIR GENERATOR WITH_QT
set -euo pipefail
cmake=$1 source=$2 work=$3 generator=$4 with_qt=$5
rm -rf "$work"
fail() { echo "FAIL: $*"; exit 1; }

log=$work/without-qt.log
mkdir -p "$work"
"$cmake" -S "$source" -B "$work/without-qt" -G "$generator" -DTOVALIN_QT=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTOVALIN_PYTHON3=/nonexistent/python3 \
    -DTOVALIN_FONT_SOURCE=/nonexistent/wqy-microhei.ttc >"$log" 2>&1 ||
    { cat "$log"; fail "the configure without Qt failed"; }
targets=$("$cmake" --build "$work/without-qt" --target help)
for target in tovalin_core core_tests model_tests; do
    grep -qw "$target" <<<"$targets" || fail "no $target without Qt"
done
if grep -qw tovalin <<<"$targets"; then
    fail "the Qt program is a target with TOVALIN_QT off"
fi

if [ "$with_qt" != 1 ]; then
    rm -rf "$work"
    echo "the core configures without Qt and the font tools"
    exit 0
fi

log=$work/missing-font.log
if "$cmake" -S "$source" -B "$work/missing-font" -G "$generator" -DTOVALIN_QT=ON \
    -DTOVALIN_FONT_SOURCE=/nonexistent/wqy-microhei.ttc >"$log" 2>&1; then
    fail "the Qt program configured without its font"
fi
grep -q 'install fonts-wqy-microhei' "$log" || { cat "$log"; fail "no word of the font's package"; }

rm -rf "$work"
echo "the core configures without Qt and the font tools; a missing font names its package"
